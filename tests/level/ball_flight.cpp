/*
 * Traces a kicked ball through a level by sweeping a disc along straight lines and reflecting it
 * at surfaces. flyBall cuts the flight into time steps, asks firstHit for the nearest contact
 * within the rest of the step, moves the ball there, and either ends the flight or bounces on.
 * firstHit relies on castDisc, which treats the ball as a point and grows the shape by the ball's
 * radius instead. Broken panes and used switches are kept in the result, so one bounce changes
 * what the next cast can meet. winningWindows repeats the flight around the circle of aim angles.
 */
#include "level/ball_flight.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "level/glass_gate_lint.h"
#include "level/piece_motion.h"

namespace levels::testing {
namespace {

// The game's physics step; moving parts are taken as still within one.
constexpr float kMoverStepSec = 0.02f;
// Bounces in a narrow gap use up almost no flight time, so the time limit alone could take very
// long to end them.
constexpr int kMaxBounces = 200;
// How far the ball is lifted off a surface after a bounce, so that the next cast does not start in
// contact with it.
constexpr float kSkin = 1e-4f;

// Zero for parallel vectors, positive when b lies counter-clockwise of a.
float cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

/// The first contact of a moving disc with something, along its path.
struct Contact {
    float distance = std::numeric_limits<float>::max();
    Vector2 normal{};
};

// On a tie the contact found first stays.
void keepNearer(std::optional<Contact>& best, float t, Vector2 normal) {
    if (!best || t < best->distance) best = Contact{t, normal};
}

// A ray from `origin` meeting the circle of `radius` around `centre`; a start inside counts as
// an immediate contact when the ray heads further in.
void rayCircle(Vector2 origin, Vector2 dir, float maxDist, Vector2 centre, float radius,
               std::optional<Contact>& best) {
    // With dir of length 1, the distance t to the circle solves t*t + 2*b*t + c = 0. From (0, 0)
    // along (1, 0) to a circle of radius 1 around (5, 0): b = -5, c = 24, disc = 1, so t = 4, the
    // nearer of the two crossings.
    const Vector2 m = origin - centre;
    const float c = m.sqrMagnitude() - radius * radius;
    const float b = Vector2::dot(m, dir);
    if (c <= 0.0f) {
        if (b < 0.0f) keepNearer(best, 0.0f, m.normalized());
        return;
    }
    const float disc = b * b - c;
    // A b of zero or more means the ray is not closing in on the centre; a negative disc means it
    // passes the circle by.
    if (b >= 0.0f || disc < 0.0f) return;
    const float t = -b - std::sqrt(disc);
    if (t <= maxDist) keepNearer(best, t, (origin + dir * t - centre).normalized());
}

// The disc against one segment: its two faces pushed out by the radius, and its end caps.
void raySegmentCapsule(Vector2 origin, Vector2 dir, float maxDist, Vector2 a, Vector2 b,
                       float radius, std::optional<Contact>& best) {
    const Vector2 edge = b - a;
    // The edge turned a quarter counter-clockwise. An edge of no length makes denom zero below, so
    // only its end caps count.
    const Vector2 n = Vector2{-edge.y, edge.x}.normalized();
    for (float side : {1.0f, -1.0f}) {
        const Vector2 ns = n * side;
        // Only the face the disc is moving towards can stop it, so a ball leaving a surface is not
        // caught again.
        if (Vector2::dot(dir, ns) >= 0.0f) continue;
        const Vector2 a2 = a + ns * radius;
        const float denom = cross(dir, edge);
        if (std::fabs(denom) < 1e-9f) continue;
        // Solves origin + dir * t = a2 + edge * u, where u from 0 to 1 lies on the face. From (1,
        // 3) along (0, -1) to the edge (0, 0)-(2, 0) with radius 0.5: a2 = (0, 0.5), denom = 2, t
        // = 5 / 2 = 2.5 and u = 1 / 2 = 0.5.
        const Vector2 toA = a2 - origin;
        const float t = cross(toA, edge) / denom;
        const float u = cross(toA, dir) / denom;
        // Behind the face but within the radius: already touching.
        const float depth = Vector2::dot(origin - a2, ns);
        // A negative t still counts while the centre is between the pushed-out face and the
        // segment itself; the distance is then raised to 0. Once the centre is past the segment,
        // this face no longer holds it.
        if (u >= 0.0f && u <= 1.0f && t <= maxDist && (t >= 0.0f || depth > -radius)) {
            keepNearer(best, std::max(t, 0.0f), ns);
        }
    }
    rayCircle(origin, dir, maxDist, a, radius, best);
    rayCircle(origin, dir, maxDist, b, radius, best);
}

// Tests a shape's outline only: the inside of a polygon is not solid to a disc that is already in
// it. dir must have length 1, or the distances come out wrong.
std::optional<Contact> castDisc(const LevelShape& shape, Vector2 origin, Vector2 dir, float maxDist,
                                float radius) {
    std::optional<Contact> best;
    if (shape.kind == ShapeKind::Circle) {
        rayCircle(origin, dir, maxDist, shape.centre, shape.radius + radius, best);
        return best;
    }
    const auto& p = shape.points;
    if (p.size() < 2) return best;
    const bool closed = shape.kind == ShapeKind::Polygon || shape.loop;
    // Four points make four edges when closed and three when open; the modulo below joins the last
    // point to the first.
    const std::size_t edges = closed ? p.size() : p.size() - 1;
    for (std::size_t i = 0; i < edges; ++i) {
        raySegmentCapsule(origin, dir, maxDist, p[i], p[(i + 1) % p.size()], radius, best);
    }
    return best;
}

LevelShape movedShape(const LevelShape& shape, const std::optional<Mover>& mover, float t) {
    if (!mover) return shape;
    LevelShape moved = shape;
    const Vector2 offset = moverOffset(*mover, t);
    // Points and centre both move, because the kind of shape decides which of them castDisc reads.
    for (Vector2& p : moved.points) p += offset;
    moved.centre += offset;
    return moved;
}

// Bounce is the one kind after which the flight goes on.
enum class HitKind { Bounce, Target, Enemy, Border };

/// A glass pane or a switch a bounce came off, by index.
struct PieceHit {
    // Both stay -1 for a surface that keeps no record of being hit, such as a wall.
    int glass = -1;
    int sw = -1;
};

struct Hit {
    Contact contact;
    HitKind kind = HitKind::Bounce;
    int target = -1;
    /// The surface's speed where the ball touches it.
    Vector2 surfaceVelocity{};
    PieceHit piece{};
};

/// Whether the gate is open now: its starting state, flipped by each hit switch that works it.
bool gateOpen(const LevelDescription& level, const GateDescription& gate, const PieceState& state) {
    bool open = gate.startsOpen;
    // Switches count by parity: two used ones on the same gate put it back to its starting state.
    // The gate is matched by address, so callers must pass the element of the level's own list and
    // not a copy.
    for (std::size_t s = 0; s < level.switches.size(); ++s)
        if (state.used(s) && gateOf(level, level.switches[s]) == &gate) open = !open;
    return open;
}

// Keeps the better of two hits whichever comes first. With a bounce and a target both at 2.0, the
// target replaces the bounce, or stays if it was there already. Between two ending contacts at the
// same distance, the earlier one offered stays.
void consider(std::optional<Hit>& best, std::optional<Contact> contact, HitKind kind, int target,
              Vector2 surfaceVelocity, PieceHit piece = {}) {
    if (!contact) return;
    // At equal distance an ending contact wins over a bounce, as the ball's trigger reports it.
    if (!best || contact->distance < best->contact.distance - 1e-6f ||
        (contact->distance <= best->contact.distance + 1e-6f && best->kind == HitKind::Bounce &&
         kind != HitKind::Bounce)) {
        best = Hit{*contact, kind, target, surfaceVelocity, piece};
    }
}

// Finds the nearest contact with everything held still at time t. The order of the lists settles
// ties between ending contacts: borders come before enemies, and enemies before targets.
std::optional<Hit> firstHit(const LevelDescription& level, Vector2 pos, Vector2 dir, float maxDist,
                            float radius, float t, const PieceState& state) {
    std::optional<Hit> best;
    auto solids = [&](const std::vector<SolidDescription>& list, HitKind kind) {
        for (const auto& s : list) {
            const auto contact = castDisc(solidShapeAt(s, t), pos, dir, maxDist, radius);
            if (!contact) continue;
            // A turning surface moves faster the farther out it is touched.
            const Vector2 touch = pos + dir * contact->distance - contact->normal * radius;
            consider(best, contact, kind, -1, solidVelocityAt(s, touch, t));
        }
    };
    solids(level.walls, HitKind::Bounce);
    solids(level.hurdles, HitKind::Bounce);
    solids(level.borders, HitKind::Border);
    for (std::size_t i = 0; i < level.glass.size(); ++i) {
        if (state.broken(i)) continue;
        consider(best, castDisc(level.glass[i].shape, pos, dir, maxDist, radius), HitKind::Bounce,
                 -1, {}, {static_cast<int>(i), -1});
    }
    for (const auto& gate : level.gates) {
        // An open gate is left out of the cast, so the ball passes through it.
        if (gateOpen(level, gate, state)) continue;
        consider(best, castDisc(gate.solid.shape, pos, dir, maxDist, radius), HitKind::Bounce, -1,
                 {});
    }
    for (std::size_t i = 0; i < level.switches.size(); ++i) {
        // A used switch is still solid and goes on bouncing the ball.
        consider(best, castDisc(level.switches[i].solid.shape, pos, dir, maxDist, radius),
                 HitKind::Bounce, -1, {}, {-1, static_cast<int>(i)});
    }
    for (const auto& e : level.enemies) {
        consider(best, castDisc(movedShape(e.shape, e.mover, t), pos, dir, maxDist, radius),
                 HitKind::Enemy, -1, {});
    }
    for (std::size_t i = 0; i < level.targets.size(); ++i) {
        LevelShape disc;
        disc.kind = ShapeKind::Circle;
        disc.centre = targetPositionAt(level.targets[i], t);
        disc.radius = level.targets[i].radius;
        consider(best, castDisc(disc, pos, dir, maxDist, radius), HitKind::Target,
                 static_cast<int>(i), {});
    }
    return best;
}

}  // namespace

Vector2 kickStart(const LevelDescription& level, const FlightSettings& settings) {
    Vector2 offset = settings.kickOffset;
    // Only x is mirrored: an offset of (0.6, -0.25) becomes (-0.6, -0.25). Without a player the
    // ball starts at the unmirrored offset from the origin.
    if (level.player && level.player->facing == PlayerFacing::Left) offset.x = -offset.x;
    return (level.player ? level.player->position : Vector2{}) + offset;
}

FlightResult flyBall(const LevelDescription& level, float aimDeg, const FlightSettings& settings) {
    FlightResult result;
    // The flight works on its own copy, so the caller's settings can serve for many kicks.
    result.pieces = settings.pieces;
    const float a = aimDeg * engine::kDegToRad;
    Vector2 pos = kickStart(level, settings);
    Vector2 vel = Vector2{std::cos(a), std::sin(a)} * settings.speed;
    // Without moving parts the whole flight is one sweep, bounce to bounce.
    const float step = hasMotion(level) ? kMoverStepSec : settings.lifetimeSec;
    float elapsed = 0.0f;
    while (elapsed < settings.lifetimeSec - 1e-6f) {
        const float stepEnd = std::min(elapsed + step, settings.lifetimeSec);
        // Moving parts stand where they are at the start of the step, even for a second bounce
        // within it.
        const float clock = settings.kickTimeSec + elapsed;
        float left = stepEnd - elapsed;
        while (left > 1e-7f) {
            const float speed = vel.magnitude();
            // A ball at rest has no direction to cast along; the outer loop still runs the clock
            // on.
            if (speed < 1e-6f) break;
            const Vector2 dir = vel / speed;
            auto hit =
                firstHit(level, pos, dir, speed * left, settings.ballRadius, clock, result.pieces);
            if (!hit) {
                pos += vel * left;
                break;
            }
            pos += dir * hit->contact.distance;
            // At speed 9 a step of 0.02 s reaches 0.18; a contact at 0.09 leaves 0.01 s for the
            // flight after the bounce.
            left -= hit->contact.distance / speed;
            switch (hit->kind) {
                case HitKind::Target:
                    result.end = FlightEnd::Target;
                    result.target = hit->target;
                    return result;
                case HitKind::Enemy:
                    result.end = FlightEnd::Enemy;
                    return result;
                case HitKind::Border:
                    result.end = FlightEnd::Border;
                    return result;
                case HitKind::Bounce:
                    break;
            }
            // The pane breaks and the switch flips its gate after this bounce.
            if (hit->piece.glass >= 0) {
                // The list may be shorter than the level's, even empty; the added entries are
                // false, meaning whole.
                result.pieces.glassBroken.resize(level.glass.size());
                result.pieces.glassBroken[static_cast<std::size_t>(hit->piece.glass)] = true;
            }
            if (hit->piece.sw >= 0) {
                result.pieces.switchUsed.resize(level.switches.size());
                result.pieces.switchUsed[static_cast<std::size_t>(hit->piece.sw)] = true;
            }
            // Going over the limit returns with end still at its default, Lifetime.
            if (++result.bounces > kMaxBounces) return result;
            // Restitution 1 in the frame of the surface; a moving wall hands on its speed.
            const Vector2 n = hit->contact.normal;
            // Example: a ball at (9, 0) meets a wall moving at (-1, 0) with normal (-1, 0). The
            // relative velocity is (10, 0) and into is -10, so the ball leaves at (-11, 0). If
            // into is not negative the two are already parting, and the velocity is kept.
            const Vector2 relative = vel - hit->surfaceVelocity;
            const float into = Vector2::dot(relative, n);
            if (into < 0.0f) vel = relative - n * (2.0f * into) + hit->surfaceVelocity;
            pos += n * kSkin;
        }
        elapsed = stepEnd;
    }
    return result;
}

// Flies one ball per angle and joins neighbouring wins into windows. The edges are the outermost
// winning samples, so a single win gives a window of width 0.
std::vector<AimWindow> winningWindows(const LevelDescription& level, int target,
                                      const FlightSettings& settings, float stepDeg) {
    std::vector<AimWindow> windows;
    const int steps = static_cast<int>(std::lround(360.0f / stepDeg));
    std::vector<bool> wins(static_cast<std::size_t>(steps));
    for (int i = 0; i < steps; ++i) {
        // The samples start at -180 and stop one step short of 180, which would be the same aim
        // again.
        const FlightResult r = flyBall(level, -180.0f + stepDeg * static_cast<float>(i), settings);
        wins[static_cast<std::size_t>(i)] = r.end == FlightEnd::Target && r.target == target;
    }
    // Start the scan at a miss so that a window across -180/180 degrees stays whole.
    int start = 0;
    while (start < steps && wins[static_cast<std::size_t>(start)]) ++start;
    // With no miss to start from, the whole circle is one window.
    if (start == steps) return {AimWindow{-180.0f, 180.0f}};
    std::optional<int> open;
    // The last k comes back to the miss at start, which closes a window still open. The index is
    // not wrapped for the angles: with steps of 90 degrees and wins at 90 and -180, start is 1 and
    // the window runs from 90 to 180.
    for (int k = 1; k <= steps; ++k) {
        const int i = start + k;
        const bool win = wins[static_cast<std::size_t>(i % steps)];
        if (win && !open) open = i;
        if (!win && open) {
            windows.push_back({-180.0f + stepDeg * static_cast<float>(*open),
                               -180.0f + stepDeg * static_cast<float>(i - 1)});
            open.reset();
        }
    }
    return windows;
}

// Among equally wide windows the first is returned. The empty case goes first because max_element
// would then give an end iterator, which must not be dereferenced.
std::optional<AimWindow> widest(const std::vector<AimWindow>& windows) {
    if (windows.empty()) return std::nullopt;
    return *std::max_element(
        windows.begin(), windows.end(),
        [](const AimWindow& x, const AimWindow& y) { return x.width() < y.width(); });
}

}  // namespace levels::testing
