// Level design checks. They run over every shipped level in the tests, so a level that cannot be
// played as drawn (no way out of the field, a player stuck in a wall, impossible figures) is
// caught before anyone kicks a ball at it.

#include "level/level_lint.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "level/glass_gate_lint.h"
#include "level/hud_clearance.h"
#include "level/piece_motion.h"

namespace levels {
namespace {

// One small slack for several float tests: near-parallel rays, a hit on a segment's very end, the
// map size, and an outline whose doubled area is too small to count.
constexpr float kEpsilon = 1e-6f;
// Shapes may touch the map's edge; rounding of pixel positions must not count as leaving it.
constexpr float kMapEdgeTolerance = 0.01f;
// Times per period at which a moving part is checked against the player's clear area.
constexpr int kMoverSamples = 32;
// Every ball scores at most one hit and a level grants three.
constexpr int kShotsPerLevel = 3;

// Its sign gives the turn from a to b: positive for counter-clockwise, negative for clockwise,
// zero when parallel. (1,0) with (0,1) gives 1.
float cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

/// Edges of a shape's outline as point pairs (none for a circle).
std::vector<std::pair<Vector2, Vector2>> edgesOf(const LevelShape& shape) {
    std::vector<std::pair<Vector2, Vector2>> edges;
    const auto& p = shape.points;
    if (shape.kind == ShapeKind::Circle || p.size() < 2) return edges;
    const bool closed = shape.kind == ShapeKind::Polygon || shape.loop;
    // A closed outline has an edge from the last point back to the first, so four points give four
    // edges in a polygon but three in an open chain. The modulo below makes that wrap.
    const std::size_t count = closed ? p.size() : p.size() - 1;
    for (std::size_t i = 0; i < count; ++i) edges.emplace_back(p[i], p[(i + 1) % p.size()]);
    return edges;
}

// Solves origin + t * dir = a + u * edge and returns t, which is a distance only when dir has
// length one. From (0,0) along (1,0) to the segment (2,-1)-(2,1), denom is 2, t is 4 / 2 = 2 and u
// is 1 / 2, the middle of the segment.
std::optional<float> raySegment(Vector2 origin, Vector2 dir, Vector2 a, Vector2 b) {
    const Vector2 edge = b - a;
    const float denom = cross(dir, edge);
    // Parallel lines have no single crossing, and a zero-length segment also gives 0 here, so both
    // leave before the divisions.
    if (std::fabs(denom) < kEpsilon) return std::nullopt;
    const Vector2 toA = a - origin;
    const float t = cross(toA, edge) / denom;
    const float u = cross(toA, dir) / denom;
    // The slack on u keeps a ray aimed at a shared vertex from slipping between two neighbouring
    // edges through rounding. Negative t lies behind the origin.
    if (t < 0.0f || u < -kEpsilon || u > 1.0f + kEpsilon) return std::nullopt;
    return t;
}

// Projects p onto the line and clamps the foot to the segment, so a point beyond an end is
// measured to that end. A zero-length segment takes t = 0 and becomes the point a.
float distanceToSegment(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float len2 = ab.sqrMagnitude();
    float t = len2 > 0.0f ? Vector2::dot(p - a, ab) / len2 : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    return Vector2::distance(p, a + ab * t);
}

// Two segments cross properly when the ends of each lie on opposite sides of the other. The rest
// of the function also counts a mere touch or a collinear overlap as crossing.
bool segmentsCross(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    auto orient = [](Vector2 p, Vector2 q, Vector2 r) { return cross(q - p, r - p); };
    const float d1 = orient(c, d, a);
    const float d2 = orient(c, d, b);
    const float d3 = orient(a, b, c);
    const float d4 = orient(a, b, d);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) {
        return true;
    }
    auto onSegment = [](Vector2 p, Vector2 q, Vector2 r) {
        return std::min(p.x, q.x) - kEpsilon <= r.x && r.x <= std::max(p.x, q.x) + kEpsilon &&
               std::min(p.y, q.y) - kEpsilon <= r.y && r.y <= std::max(p.y, q.y) + kEpsilon;
    };
    // An orientation of about zero says only that the point is on the endless line; onSegment then
    // checks that it falls between the two ends.
    const float tiny = 1e-9f;
    return (std::fabs(d1) < tiny && onSegment(c, d, a)) ||
           (std::fabs(d2) < tiny && onSegment(c, d, b)) ||
           (std::fabs(d3) < tiny && onSegment(a, b, c)) ||
           (std::fabs(d4) < tiny && onSegment(a, b, d));
}

/// How deep `point` lies inside the shape (0 outside or on its outline).
float depthInside(const LevelShape& shape, Vector2 point) {
    // The edge distances below carry no sign, so containment has to be settled first. An open
    // chain contains nothing and therefore has depth 0 everywhere.
    if (!shapeContains(shape, point)) return 0.0f;
    if (shape.kind == ShapeKind::Circle)
        return shape.radius - Vector2::distance(point, shape.centre);
    float nearest = std::numeric_limits<float>::max();
    for (const auto& [a, b] : edgesOf(shape))
        nearest = std::min(nearest, distanceToSegment(point, a, b));
    return nearest;
}

/// Points every 0.05 units along the outline (a circle's rim at 32 points).
std::vector<Vector2> outlinePoints(const LevelShape& shape) {
    std::vector<Vector2> out;
    if (shape.kind == ShapeKind::Circle) {
        for (int i = 0; i < 32; ++i) {
            const float a = 2.0f * engine::kPi * static_cast<float>(i) / 32.0f;
            out.push_back(shape.centre + Vector2{std::cos(a), std::sin(a)} * shape.radius);
        }
        return out;
    }
    for (const auto& [a, b] : edgesOf(shape)) {
        // Rounding the count up keeps the spacing at 0.05 or less: an edge of 0.12 gets 3 steps,
        // at 0, 0.04 and 0.08. An edge's end is left out because on a closed outline the next edge
        // starts there, and a zero-length edge still yields one point.
        const int steps = std::max(1, static_cast<int>(std::ceil(Vector2::distance(a, b) / 0.05f)));
        for (int s = 0; s < steps; ++s)
            out.push_back(a + (b - a) * (static_cast<float>(s) / steps));
    }
    return out;
}

/// True when the shapes overlap by more than a touch (sliding flush along a face is fine).
bool shapesOverlap(const LevelShape& a, const LevelShape& b) {
    constexpr float kTouch = 0.01f;
    auto into = [&](const LevelShape& from, const LevelShape& to) {
        const auto points = outlinePoints(from);
        return std::any_of(points.begin(), points.end(),
                           [&](Vector2 p) { return depthInside(to, p) > kTouch; });
    };
    // Both directions are needed: when a small shape lies wholly within a large one, only the
    // small one's outline has points inside the other.
    return into(a, b) || into(b, a);
}

// The text starts with the file name and a colon, the same start that whereLevel gives its
// callers. Level loading strips exactly that prefix, so the two must stay in step.
std::string where(const LevelDescription& level, const SourceObject& object) {
    const std::string file =
        level.file.empty() ? std::string("(level)") : level.file.filename().string();
    return fmt::format("{}: object {} \"{}\" ({})", file, object.id, object.name, object.kind);
}

std::string whereLevel(const LevelDescription& level) {
    return level.file.empty() ? std::string("(level)") : level.file.filename().string();
}

/// A shape with its owner, for the checks that treat all solid pieces alike.
struct Piece {
    // The pointers refer into the level description, or to a shared empty mover, so a Piece must
    // not outlive the level it was taken from.
    const SourceObject* source;
    const LevelShape* shape;
    // Points to an optional, so one star asks whether the piece moves and two stars reach the
    // Mover. It is set for every piece.
    const std::optional<Mover>* mover;
    bool isBorder;
    // Null for kinds that have no spin at all, so test the pointer first and the optional second.
    const std::optional<Spin>* spin = nullptr;
};

std::vector<Piece> piecesOf(const LevelDescription& level) {
    // Pieces that cannot move all point at this empty mover. It is static because the pieces are
    // used after this function has returned.
    static const std::optional<Mover> still;
    std::vector<Piece> pieces;
    for (const auto& w : level.walls)
        pieces.push_back({&w.source, &w.shape, &w.mover, false, &w.spin});
    for (const auto& h : level.hurdles)
        pieces.push_back({&h.source, &h.shape, &h.mover, false, &h.spin});
    for (const auto& b : level.borders) pieces.push_back({&b.source, &b.shape, &still, true});
    for (const auto& e : level.enemies) pieces.push_back({&e.source, &e.shape, &e.mover, false});
    for (const auto& g : level.glass) pieces.push_back({&g.source, &g.shape, &still, false});
    for (const auto& g : level.gates)
        pieces.push_back({&g.solid.source, &g.solid.shape, &still, false});
    for (const auto& s : level.switches)
        pieces.push_back({&s.solid.source, &s.solid.shape, &still, false});
    return pieces;
}

// Holds one level and gathers the problems its checks find. Made for a single run, since run hands
// its list away at the end.
class Linter {
  public:
    explicit Linter(const LevelDescription& level) : level_(level), pieces_(piecesOf(level)) {}

    // The order of the checks is the order of the report, and loadCheckedLevel quotes only the
    // first line, so level-wide figures take precedence over faults of single objects.
    std::vector<std::string> run() {
        checkFigures();
        checkMapSize();
        checkObjectCount();
        for (const Piece& piece : pieces_) checkPiece(piece);
        checkTargets();
        checkPlayer();
        for (std::string& p : lintSwitchesAndGates(level_)) problems_.push_back(std::move(p));
        for (std::string& p : hudClearanceProblems(level_)) problems_.push_back(std::move(p));
        return std::move(problems_);
    }

  private:
    // Tying the format string to the argument types lets fmt match placeholders against the
    // arguments. Checks report and carry on, so one run can list many problems.
    template <typename... Args>
    void problem(fmt::format_string<Args...> format, Args&&... args) {
        problems_.push_back(fmt::format(format, std::forward<Args>(args)...));
    }

    // The three figures limit one another: hits needed, targets to hit, and the par in shots. With
    // 2 hits needed, a par of 2 or 3 passes and a par of 1 is reported.
    void checkFigures() {
        const LevelFigures& f = level_.figures;
        const std::string file = whereLevel(level_);
        const int targets = static_cast<int>(level_.targets.size());
        if (targets == 0) problem("{}: no target (an object of class \"Target/<Planet>\")", file);
        if (f.totalTargets < 1) {
            problem("{}: totalTargets is {}; a level needs at least one hit to win", file,
                    f.totalTargets);
        } else if (f.totalTargets > targets * 3) {
            problem("{}: totalTargets {} is more than 3 hits for each of its {} targets", file,
                    f.totalTargets, targets);
        }
        // Together the two tests also cap totalTargets at 3. Two targets would allow 4 hits by the
        // check above, but no par from 1 to 3 reaches 4.
        if (f.possibleShot < 1 || f.possibleShot > kShotsPerLevel) {
            problem("{}: possibleShot is {}; the par must be 1 to {} shots", file, f.possibleShot,
                    kShotsPerLevel);
        } else if (f.possibleShot < f.totalTargets) {
            problem("{}: possibleShot {} is below totalTargets {}; a ball scores at most one hit",
                    file, f.possibleShot, f.totalTargets);
        }
        if (f.levelXpPoints <= 0)
            problem("{}: levelXpPoints is {}; it must be above 0", file, f.levelXpPoints);
    }

    void checkMapSize() {
        if (std::fabs(level_.sizeUnits.x - kViewSizeUnits.x) > kEpsilon ||
            std::fabs(level_.sizeUnits.y - kViewSizeUnits.y) > kEpsilon) {
            problem("{}: the map is {} x {} units; the camera shows {} x {} (a 16 x 9 tile map)",
                    whereLevel(level_), level_.sizeUnits.x, level_.sizeUnits.y, kViewSizeUnits.x,
                    kViewSizeUnits.y);
        }
    }

    // Pieces cover glass, gates and switches as well as walls, hurdles, borders and enemies.
    // Targets and the player are not pieces and are added here.
    void checkObjectCount() {
        const std::size_t count = pieces_.size() + level_.targets.size() + (level_.player ? 1 : 0);
        if (count > kMaxMapObjects) {
            problem("{}: {} objects; a map may hold at most {}", whereLevel(level_), count,
                    kMaxMapObjects);
        }
    }

    // Map coordinates have their origin in the middle, so each axis runs from minus half to plus
    // half the size. A width of 16 units accepts x up to 8.01 either way.
    bool insideMap(Vector2 p) const {
        const Vector2 half = level_.sizeUnits * 0.5f;
        return std::fabs(p.x) <= half.x + kMapEdgeTolerance &&
               std::fabs(p.y) <= half.y + kMapEdgeTolerance;
    }

    bool shapeInsideMap(const LevelShape& shape) const {
        if (shape.kind == ShapeKind::Circle) {
            // The two opposite corners of the circle's bounding square are enough to test all four
            // sides of the map.
            const Vector2 r{shape.radius, shape.radius};
            return insideMap(shape.centre + r) && insideMap(shape.centre - r);
        }
        // The map is a rectangle, so a straight edge between two points inside it cannot leave it;
        // testing the vertices is enough.
        return std::all_of(shape.points.begin(), shape.points.end(),
                           [&](Vector2 p) { return insideMap(p); });
    }

    void checkShape(const SourceObject& source, const LevelShape& shape) {
        const auto& p = shape.points;
        if (p.size() > kMaxShapePoints) {
            problem("{}: {} points; a shape may have at most {}", where(level_, source), p.size(),
                    kMaxShapePoints);
            // An outline with too many points gets this one line and skips the remaining shape
            // checks.
            return;
        }
        switch (shape.kind) {
            case ShapeKind::Polygon:
                if (p.size() < 3 || p.size() > 8) {
                    problem(
                        "{}: a polygon of {} vertices; polygons have 3 to 8, larger outlines must "
                        "be chains",
                        where(level_, source), p.size());
                } else if (!isConvexOutline(p)) {
                    problem("{}: the polygon is not convex; concave outlines must be chains",
                            where(level_, source));
                }
                break;
            case ShapeKind::Chain:
                // A closed chain needs three points to enclose anything, an open one two points
                // for a single segment.
                if (p.size() < (shape.loop ? 3u : 2u)) {
                    problem("{}: a chain of {} vertices is too short", where(level_, source),
                            p.size());
                }
                // For a loop this includes the closing edge, so repeating the first point at the
                // end is reported as a zero-length segment. The inner break stops at the first
                // such edge, which keeps it to one line per chain.
                for (const auto& [a, b] : edgesOf(shape)) {
                    if (Vector2::distance(a, b) < 0.005f) {
                        problem("{}: the chain has a zero-length segment", where(level_, source));
                        break;
                    }
                }
                break;
            case ShapeKind::Circle:
                // Written as a negated comparison so that a NaN radius is reported too; a plain
                // test for zero or less would let it pass.
                if (!(shape.radius > 0.0f))
                    problem("{}: the circle's radius {} must be above 0", where(level_, source),
                            shape.radius);
                break;
        }
        if (!shapeInsideMap(shape))
            problem("{}: the shape reaches outside the map", where(level_, source));
    }

    // Looks only at the far end, because checkShape has already tested the drawn position and a
    // straight trip between two places inside a rectangle stays inside it.
    void checkMover(const SourceObject& source, const LevelShape& shape, const Mover& mover) {
        if (!(mover.periodSec > 0.0f))
            problem("{}: a moving part's period {} must be above 0 s", where(level_, source),
                    mover.periodSec);
        if (mover.travel == Vector2{})
            problem("{}: a moving part that does not move", where(level_, source));
        if (!shapeInsideMap(translatedShape(shape, mover.travel))) {
            problem("{}: the moving part travels outside the map", where(level_, source));
        }
    }

    // The shape is tested for every piece, motion only for those that have it. The double
    // dereference of mover and spin is valid only behind these tests.
    void checkPiece(const Piece& piece) {
        checkShape(*piece.source, *piece.shape);
        if (*piece.mover) {
            checkMover(*piece.source, *piece.shape, **piece.mover);
            checkMoverPassesNothing(piece);
        }
        if (piece.spin && *piece.spin) checkSpin(*piece.source, *piece.shape, **piece.spin);
    }

    /// A spinner's whole turn is the disc its farthest point sweeps.
    static LevelShape sweptDisc(const LevelShape& shape, const Spin& spin) {
        // Testing against the whole disc covers every angle at once, so spinners need no sampling
        // over time and their speed does not matter.
        LevelShape disc;
        disc.kind = ShapeKind::Circle;
        disc.centre = spin.pivot;
        disc.radius = sweptRadius(shape, spin.pivot);
        return disc;
    }

    void checkSpin(const SourceObject& source, const LevelShape& shape, const Spin& spin) {
        // Either direction of turning is allowed, hence the absolute value. The negated comparison
        // reports NaN along with zero.
        if (!(std::fabs(spin.degPerSec) > 0.0f) || std::fabs(spin.degPerSec) > kMaxSpinDegPerSec) {
            problem(
                "{}: a spinner's degreesPerSecond {} must be non-zero and at most {} either way",
                where(level_, source), spin.degPerSec, kMaxSpinDegPerSec);
        }
        if (!shapeInsideMap(sweptDisc(shape, spin)))
            problem("{}: the spinning part sweeps outside the map", where(level_, source));
    }

    /// A moving target over its whole trip: inside the field, out of every solid piece and out
    /// of every spinner's sweep.
    void checkTargetTrip(const TargetDescription& t) {
        if (!t.mover) return;
        if (!(t.mover->periodSec > 0.0f))
            problem("{}: a moving target's period {} must be above 0 s", where(level_, t.source),
                    t.mover->periodSec);
        if (t.mover->travel == Vector2{})
            problem("{}: a moving target that does not move", where(level_, t.source));
        const Vector2 farEnd = t.position + t.mover->travel;
        if (!insideMap(farEnd)) {
            problem("{}: the moving target travels outside the map", where(level_, t.source));
            // From outside the map the later tests would only repeat the same cause in other
            // words.
            return;
        }
        // Only the far end is cast from here; checkTargets has done the same for the starting
        // position.
        if (auto dir = openDirection(farEnd)) {
            problem("{}: the moving target leaves the play field (no border toward {} degrees)",
                    where(level_, t.source), *dir);
        }
        // Walks the straight line in 16 equal steps and starts at 1, since the start is tested by
        // checkTargets. A travel of 4 units is probed every 0.25 units, whatever the period.
        for (int i = 1; i <= kMoverSamples / 2; ++i) {
            const Vector2 p =
                t.position +
                t.mover->travel * (static_cast<float>(i) / static_cast<float>(kMoverSamples / 2));
            if (const Piece* inside = pieceContaining(p)) {
                problem("{}: the moving target runs into object {} \"{}\"", where(level_, t.source),
                        inside->source->id, inside->source->name);
                break;
            }
        }
    }

    /// No target, anywhere on its trip, within a spinner's sweep: the spinner would pass through
    /// it.
    void checkTargetClearOfSpinners(const TargetDescription& t) {
        for (const Piece& piece : pieces_) {
            if (!piece.spin || !*piece.spin) continue;
            const LevelShape disc = sweptDisc(*piece.shape, **piece.spin);
            // A still target is looked at once, at time 0; a moving one at 32 moments spread
            // evenly over its period.
            const int samples = t.mover ? kMoverSamples : 1;
            for (int i = 0; i < samples; ++i) {
                const float when =
                    t.mover ? t.mover->periodSec * static_cast<float>(i) / samples : 0.0f;
                // The distance runs from the disc's rim to the target's centre, so anything below
                // the target's radius is an overlap. With a disc of radius 1, a centre 1.3 from
                // the pivot and a target radius of 0.4, 0.3 is below 0.4 and is reported.
                if (distanceToShape(disc, targetPositionAt(t, when)) < t.radius) {
                    problem("{}: the target is within the sweep of spinning object {} \"{}\"",
                            where(level_, t.source), piece.source->id, piece.source->name);
                    return;
                }
            }
        }
    }

    /// A moving part slides past the still walls and hurdles, never through them: a gate that
    /// sinks into its own column looks broken and hides where its edge is.
    void checkMoverPassesNothing(const Piece& moving) {
        for (const Piece& still : pieces_) {
            // Leaving out everything that moves also leaves out the moving part itself, which
            // would otherwise overlap itself at once. The rfind call with position 0 tests whether
            // the kind starts with "Enemy".
            if (*still.mover || still.isBorder || still.source->kind.rfind("Enemy", 0) == 0)
                continue;
            for (int i = 0; i < kMoverSamples; ++i) {
                // Samples are even in time, not in distance: a period of 4 s is looked at every
                // 0.125 s.
                const float t = (*moving.mover)->periodSec * static_cast<float>(i) / kMoverSamples;
                const LevelShape moved =
                    translatedShape(*moving.shape, moverOffset(**moving.mover, t));
                if (shapesOverlap(moved, *still.shape)) {
                    problem("{}: the moving part passes through object {} \"{}\"",
                            where(level_, *moving.source), still.source->id, still.source->name);
                    // Ends the sampling for this still piece only, so each piece passed through is
                    // named once.
                    break;
                }
            }
        }
    }

    /// True when rays from `spot` in every test direction meet a border inside the map.
    std::optional<float> openDirection(Vector2 spot) const {
        // Longer than the map's diagonal, so a ray from a spot inside the map cannot stop short of
        // a border inside it. The result is empty for an enclosed spot, else the first open
        // direction in degrees.
        const float reach = level_.sizeUnits.magnitude() + 1.0f;
        for (int i = 0; i < kFieldRayDirections; ++i) {
            // With 16 directions the rays stand 22.5 degrees apart, starting along positive x; i =
            // 4 looks toward 90 degrees.
            const float angle = 2.0f * engine::kPi * static_cast<float>(i) / kFieldRayDirections;
            const Vector2 dir{std::cos(angle), std::sin(angle)};
            std::optional<float> nearest;
            for (const auto& border : level_.borders) {
                auto hit = rayCastShape(border.shape, spot, dir, reach);
                if (hit && (!nearest || *hit < *nearest)) nearest = hit;
            }
            // A border met only beyond the map's edge does not close the field, because play would
            // leave the map before reaching it.
            if (!nearest || !insideMap(spot + dir * *nearest)) return angle * engine::kRadToDeg;
        }
        return std::nullopt;
    }

    // Returns the first match in piecesOf order, with moving pieces taken where they are drawn.
    // Open chains contain nothing and cannot match.
    const Piece* pieceContaining(Vector2 p) const {
        for (const Piece& piece : pieces_) {
            if (shapeContains(*piece.shape, p)) return &piece;
        }
        return nullptr;
    }

    void checkTargets() {
        for (const auto& t : level_.targets) {
            if (!(t.radius > 0.0f))
                problem("{}: the radius {} must be above 0", where(level_, t.source), t.radius);
            // Equal values pass and mean a fixed delay. A negative upper value needs no test of
            // its own: it is below any lower value that got past the first test.
            if (t.startingDelay.x < 0.0f || t.startingDelay.y < t.startingDelay.x) {
                problem("{}: the starting delay {},{} is not a range from shortest to longest",
                        where(level_, t.source), t.startingDelay.x, t.startingDelay.y);
            }
            if (!insideMap(t.position)) {
                problem("{}: the target lies outside the map", where(level_, t.source));
                // The remaining tests assume a position inside the map. checkTargetTrip in turn
                // relies on the start having been tested here.
                continue;
            }
            if (auto dir = openDirection(t.position)) {
                problem("{}: the target is outside the play field (no border toward {} degrees)",
                        where(level_, t.source), *dir);
            }
            if (const Piece* inside = pieceContaining(t.position)) {
                problem("{}: the target sits inside object {} \"{}\"", where(level_, t.source),
                        inside->source->id, inside->source->name);
            }
            checkTargetTrip(t);
            checkTargetClearOfSpinners(t);
        }
    }

    void checkPlayer() {
        if (!level_.player) {
            problem("{}: no Player (a point of class \"Player\")", whereLevel(level_));
            return;
        }
        const PlayerSpot& spot = *level_.player;
        // Only zero is refused; a negative scale passes.
        if (spot.scale == 0.0f) problem("{}: the scale must not be 0", where(level_, spot.source));
        if (!insideMap(spot.position)) {
            problem("{}: the player's spot lies outside the map", where(level_, spot.source));
            return;
        }
        // Without borders every ray fails, so this reports 0 degrees, and the test after it adds
        // the plain cause.
        if (auto dir = openDirection(spot.position)) {
            problem(
                "{}: the play field is not closed by borders (no border toward {} degrees from the "
                "player)",
                where(level_, spot.source), *dir);
        }
        if (level_.borders.empty())
            problem("{}: no Border objects frame the play field", whereLevel(level_));
        for (const Piece& piece : pieces_) {
            float nearest = std::numeric_limits<float>::max();
            // Keeps the smallest distance over the piece's whole motion. A still piece needs one
            // sample, with no offset.
            const int samples = *piece.mover ? kMoverSamples : 1;
            for (int i = 0; i < samples; ++i) {
                Vector2 offset{};
                if (*piece.mover) {
                    const float t = (*piece.mover)->periodSec * static_cast<float>(i) / samples;
                    offset = moverOffset(**piece.mover, t);
                }
                nearest = std::min(
                    nearest, distanceToShape(translatedShape(*piece.shape, offset), spot.position));
            }
            // The swept disc stands for every angle of the turn, so the clearance holds while the
            // piece spins and not just as drawn.
            if (piece.spin && *piece.spin)
                nearest = std::min(
                    nearest, distanceToShape(sweptDisc(*piece.shape, **piece.spin), spot.position));
            // distanceToShape gives 0 for any point inside, so zero separates being stuck in a
            // piece from being too close to it.
            if (nearest <= 0.0f) {
                problem("{}: the player's spot is inside object {} \"{}\"",
                        where(level_, spot.source), piece.source->id, piece.source->name);
            } else if (nearest < kPlayerClearance) {
                problem(
                    "{}: object {} \"{}\" comes within {:.2f} units of the player's spot (keep {} "
                    "clear)",
                    where(level_, spot.source), piece.source->id, piece.source->name, nearest,
                    kPlayerClearance);
            }
        }
        for (const auto& t : level_.targets) {
            // Measured to the target's rim, so it turns negative when the player stands inside the
            // target. A centre 1.3 away with radius 0.4 leaves a gap of 0.9, which is under the
            // clearance of 1.
            float gap = Vector2::distance(t.position, spot.position) - t.radius;
            const int samples = t.mover ? kMoverSamples : 1;
            // Starts at 1 because the drawn position is already counted. For a still target
            // samples is 1, so the loop does not run and the empty mover is never dereferenced.
            for (int i = 1; i < samples; ++i) {
                const float when = t.mover->periodSec * static_cast<float>(i) / samples;
                gap = std::min(
                    gap, Vector2::distance(targetPositionAt(t, when), spot.position) - t.radius);
            }
            if (gap < kPlayerClearance) {
                problem(
                    "{}: target {} \"{}\" is within {:.2f} units of the player's spot (keep {} "
                    "clear)",
                    where(level_, spot.source), t.source.id, t.source.name, gap, kPlayerClearance);
            }
        }
    }

    // Held by reference, and pieces_ points into the same object, so the level must outlive the
    // Linter.
    const LevelDescription& level_;
    std::vector<Piece> pieces_;
    std::vector<std::string> problems_;
};

}  // namespace

// Sums the cross products of neighbouring points, wrapping at the end. The unit square (0,0),
// (1,0), (1,1), (0,1) adds 0 + 1 + 1 + 0 = 2, twice its area; in clockwise order it gives -2. An
// empty list gives 0.
float twiceSignedArea(const std::vector<Vector2>& points) {
    float sum = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i)
        sum += cross(points[i], points[(i + 1) % points.size()]);
    return sum;
}

bool isConvexOutline(const std::vector<Vector2>& points) {
    const std::size_t n = points.size();
    if (n < 3) return false;
    const float area = twiceSignedArea(points);
    if (std::fabs(area) < kEpsilon) return false;
    // Folding the winding into the sign lets one comparison serve clockwise and counter-clockwise
    // outlines alike.
    const float winding = area > 0.0f ? 1.0f : -1.0f;
    // Every vertex on the inner side of every edge; this also rejects outlines that cross.
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 a = points[i];
        const Vector2 edge = points[(i + 1) % n] - a;
        for (std::size_t j = 0; j < n; ++j) {
            // The edge's own two ends lie on its line and say nothing about convexity.
            if (j == i || j == (i + 1) % n) continue;
            const Vector2 d = points[j] - a;
            // Scaling by both lengths turns the limit into one on the sine of the angle, so it
            // means the same for tiny and large outlines and lets nearly collinear vertices pass.
            if (winding * cross(edge, d) < -1e-5f * edge.magnitude() * d.magnitude()) return false;
        }
    }
    return true;
}

// Compares each pair of edges once and skips neighbours, including the last edge with the first.
// In a triangle all edges are neighbours, so it always passes; a quadrilateral has two pairs to
// test.
bool isSimpleOutline(const std::vector<Vector2>& points) {
    const std::size_t n = points.size();
    if (n < 3) return false;
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 a = points[i];
        const Vector2 b = points[(i + 1) % n];
        for (std::size_t j = i + 1; j < n; ++j) {
            // Neighbouring edges share a vertex by design.
            if (j == i + 1 || (i == 0 && j == n - 1)) continue;
            if (segmentsCross(a, b, points[j], points[(j + 1) % n])) return false;
        }
    }
    return true;
}

std::optional<float> rayCastShape(const LevelShape& shape, Vector2 origin, Vector2 direction,
                                  float maxDistance) {
    std::optional<float> nearest;
    if (shape.kind == ShapeKind::Circle) {
        // With a unit direction the hit solves t * t + 2 * b * t + c = 0. From (-3,0) along (1,0)
        // to a circle of radius 1 at the origin, b = -3 and c = 8, so disc = 1 and t = 3 - 1 = 2.
        // A direction of another length would break the formula.
        const Vector2 m = origin - shape.centre;
        const float b = Vector2::dot(m, direction);
        const float c = m.sqrMagnitude() - shape.radius * shape.radius;
        const float disc = b * b - c;
        if (disc < 0.0f) return std::nullopt;
        const float root = std::sqrt(disc);
        float t = -b - root;
        // A negative near root means the origin is inside the circle or past it. From inside, the
        // far root is the way out; past it, that root is negative too and nothing is hit.
        if (t < 0.0f) t = -b + root;
        if (t >= 0.0f && t <= maxDistance) nearest = t;
        return nearest;
    }
    for (const auto& [a, b] : edgesOf(shape)) {
        auto t = raySegment(origin, direction, a, b);
        if (t && *t <= maxDistance && (!nearest || *t < *nearest)) nearest = t;
    }
    return nearest;
}

bool shapeContains(const LevelShape& shape, Vector2 point) {
    // The strict comparison puts the rim itself outside.
    if (shape.kind == ShapeKind::Circle)
        return Vector2::distance(point, shape.centre) < shape.radius;
    if (shape.kind == ShapeKind::Chain && !shape.loop) return false;
    // Counts the edges crossed by a ray toward positive x; an odd count means inside. From the
    // middle of a unit square only the right-hand edge is crossed, so the flag flips once.
    bool inside = false;
    const auto& p = shape.points;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        // An edge counts only when its ends lie on different sides of the point's height. That
        // leaves out level edges, which would divide by zero in the second half, and counts a
        // vertex shared by a rising pair of edges once.
        if ((p[i].y > point.y) != (p[j].y > point.y) &&
            point.x < (p[j].x - p[i].x) * (point.y - p[i].y) / (p[j].y - p[i].y) + p[i].x) {
            inside = !inside;
        }
    }
    return inside;
}

float distanceToShape(const LevelShape& shape, Vector2 point) {
    if (shape.kind == ShapeKind::Circle)
        return std::max(0.0f, Vector2::distance(point, shape.centre) - shape.radius);
    if (!shape.points.empty() && shapeContains(shape, point)) return 0.0f;
    // A shape without any points keeps this huge value and so reads as far away from everything.
    float nearest = std::numeric_limits<float>::max();
    for (const auto& [a, b] : edgesOf(shape))
        nearest = std::min(nearest, distanceToSegment(point, a, b));
    // A single point has no edges, so the loop above never measures it.
    if (shape.points.size() == 1) nearest = Vector2::distance(point, shape.points.front());
    return nearest;
}

LevelShape translatedShape(const LevelShape& shape, Vector2 offset) {
    LevelShape moved = shape;
    // Points and centre both move, so the result is right for every kind without asking which one
    // it is. The original stays as it was.
    for (Vector2& p : moved.points) p += offset;
    moved.centre += offset;
    return moved;
}

std::vector<std::string> lintLevel(const LevelDescription& level) {
    // A new Linter for each call, because run moves its list of problems out.
    return Linter(level).run();
}

}  // namespace levels
