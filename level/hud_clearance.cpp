// Keeps the play out from under the HUD and the title banner: a target behind the extra-ball
// button or a ceiling whose face hides behind the top panels is a level nobody can read.

#include "level/hud_clearance.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <fmt/format.h>

#include "level/level_lint.h"
#include "level/level_set.h"

namespace levels {
namespace {

// Edges are walked in steps this long; the thinnest overlay is far wider.
constexpr float kEdgeStep = 0.05f;
// An edge point this close to another solid is flush against it: no ball gets between.
constexpr float kFlushDistance = 0.02f;
// Times per period at which a moving part is checked.
constexpr int kMoverSamples = 32;

struct Box {
    Vector2 min;
    Vector2 max;
};

Box boxOf(const ScreenOverlay& overlay, float grow) {
    return {overlay.min - Vector2{grow, grow}, overlay.max + Vector2{grow, grow}};
}

bool boxContains(const Box& box, Vector2 p) {
    return p.x > box.min.x && p.x < box.max.x && p.y > box.min.y && p.y < box.max.y;
}

float distanceToBox(const Box& box, Vector2 p) {
    const float dx = std::max({box.min.x - p.x, 0.0f, p.x - box.max.x});
    const float dy = std::max({box.min.y - p.y, 0.0f, p.y - box.max.y});
    return std::sqrt(dx * dx + dy * dy);
}

/// Points along every edge of the outline, its corners included, at most kEdgeStep apart.
std::vector<Vector2> edgePoints(const LevelShape& shape) {
    std::vector<Vector2> out;
    const auto& p = shape.points;
    if (shape.kind == ShapeKind::Circle || p.empty()) return out;
    if (p.size() == 1) return {p.front()};
    const bool closed = shape.kind == ShapeKind::Polygon || shape.loop;
    const std::size_t edges = closed ? p.size() : p.size() - 1;
    for (std::size_t i = 0; i < edges; ++i) {
        const Vector2 a = p[i];
        const Vector2 b = p[(i + 1) % p.size()];
        const int steps =
            std::max(1, static_cast<int>(std::ceil(Vector2::distance(a, b) / kEdgeStep)));
        for (int s = 0; s <= steps; ++s)
            out.push_back(a + (b - a) * (static_cast<float>(s) / steps));
    }
    return out;
}

bool shapeOverlapsBox(const LevelShape& shape, const Box& box) {
    if (shape.kind == ShapeKind::Circle) return distanceToBox(box, shape.centre) < shape.radius;
    for (Vector2 p : edgePoints(shape))
        if (boxContains(box, p)) return true;
    // A shape may also cover the box whole.
    const Vector2 centre = (box.min + box.max) * 0.5f;
    return shapeContains(shape, centre);
}

/// The offsets of a moving part over one period (just no offset for a still one).
std::vector<Vector2> travelOffsets(const std::optional<Mover>& mover) {
    if (!mover) return {Vector2{}};
    std::vector<Vector2> out;
    for (int i = 0; i < kMoverSamples; ++i)
        out.push_back(
            moverOffset(*mover, mover->periodSec * static_cast<float>(i) / kMoverSamples));
    return out;
}

std::string_view shortName(const ScreenOverlay& overlay) {
    const auto slash = overlay.scenePath.rfind('/');
    return slash == std::string_view::npos ? overlay.scenePath
                                           : overlay.scenePath.substr(slash + 1);
}

std::string where(const LevelDescription& level, const SourceObject& object) {
    const std::string file =
        level.file.empty() ? std::string("(level)") : level.file.filename().string();
    return fmt::format("{}: object {} \"{}\" ({})", file, object.id, object.name, object.kind);
}

class ClearanceCheck {
  public:
    explicit ClearanceCheck(const LevelDescription& level)
        : level_(level), overlays_(overlaysOverLevel(levelNumberOf(level.file))) {
        // Only what stays put covers an edge: not glass, gates or anything that moves or turns.
        for (const auto* list : {&level.walls, &level.hurdles, &level.borders})
            for (const auto& solid : *list)
                if (!solid.mover && !solid.spin) still_.push_back(&solid);
    }

    std::vector<std::string> run() {
        // Glass breaks and gates open, but until then a ball banks off them as off a wall.
        for (const auto* list : {&level_.walls, &level_.hurdles, &level_.glass}) {
            for (const auto& solid : *list) checkSolid(solid);
        }
        for (const auto& gate : level_.gates) checkSolid(gate.solid);
        // A switch is aimed at, as a target is: none of it may hide.
        for (const auto& sw : level_.switches)
            checkMoving(sw.solid.source, sw.solid.shape, sw.solid.mover, 0.0f);
        for (const auto& enemy : level_.enemies)
            checkMoving(enemy.source, enemy.shape, enemy.mover, 0.0f);
        for (const auto& target : level_.targets) {
            for (const auto& overlay : overlays_) {
                const Box box = boxOf(overlay, 0.0f);
                for (Vector2 offset : travelOffsets(target.mover)) {
                    if (distanceToBox(box, target.position + offset) < target.radius) {
                        problems_.push_back(fmt::format(
                            "{}: the target {} under the {}", where(level_, target.source),
                            target.mover ? "moves" : "lies", shortName(overlay)));
                        break;
                    }
                }
            }
        }
        if (level_.player) {
            for (const auto& overlay : overlays_) {
                if (distanceToBox(boxOf(overlay, 0.0f), level_.player->position) <
                    kPlayerClearance) {
                    problems_.push_back(
                        fmt::format("{}: the player's spot is within {} unit of the {}",
                                    where(level_, level_.player->source), kPlayerClearance,
                                    shortName(overlay)));
                }
            }
        }
        return std::move(problems_);
    }

  private:
    void checkSolid(const SolidDescription& solid) {
        if (solid.spin)
            checkSpinning(solid);
        else if (solid.mover)
            checkMoving(solid.source, solid.shape, solid.mover, kOverlayEdgeMargin);
        else
            checkStillEdges(solid);
    }

    /// A spinning piece sweeps the disc its farthest point turns on.
    void checkSpinning(const SolidDescription& solid) {
        float reach = 0.0f;
        for (Vector2 p : solid.shape.points)
            reach = std::max(reach, Vector2::distance(p, solid.spin->pivot));
        LevelShape swept;
        swept.kind = ShapeKind::Circle;
        swept.centre = solid.spin->pivot;
        swept.radius = reach + kOverlayEdgeMargin;
        for (const auto& overlay : overlays_) {
            if (shapeOverlapsBox(swept, boxOf(overlay, 0.0f)))
                problems_.push_back(fmt::format("{}: it turns under the {}",
                                                where(level_, solid.source), shortName(overlay)));
        }
    }

    void checkMoving(const SourceObject& source, const LevelShape& shape,
                     const std::optional<Mover>& mover, float grow) {
        for (const auto& overlay : overlays_) {
            const Box box = boxOf(overlay, grow);
            for (Vector2 offset : travelOffsets(mover)) {
                if (shapeOverlapsBox(translatedShape(shape, offset), box)) {
                    problems_.push_back(fmt::format("{}: {} under the {}", where(level_, source),
                                                    mover ? "it moves" : "it lies",
                                                    shortName(overlay)));
                    break;
                }
            }
        }
    }

    bool flushAgainstAnother(const SolidDescription& self, Vector2 p) const {
        return std::any_of(still_.begin(), still_.end(), [&](const SolidDescription* other) {
            return other != &self && distanceToShape(other->shape, p) <= kFlushDistance;
        });
    }

    void checkStillEdges(const SolidDescription& solid) {
        const auto points = edgePoints(solid.shape);
        for (const auto& overlay : overlays_) {
            const Box box = boxOf(overlay, kOverlayEdgeMargin);
            const auto hidden = std::find_if(points.begin(), points.end(), [&](Vector2 p) {
                return boxContains(box, p) && !flushAgainstAnother(solid, p);
            });
            if (hidden != points.end()) {
                problems_.push_back(fmt::format(
                    "{}: its edge at ({:.2f}, {:.2f}) is within {} unit of the {}; keep the "
                    "faces a ball banks off in view",
                    where(level_, solid.source), hidden->x, hidden->y, kOverlayEdgeMargin,
                    shortName(overlay)));
            }
        }
    }

    const LevelDescription& level_;
    std::vector<ScreenOverlay> overlays_;
    std::vector<const SolidDescription*> still_;
    std::vector<std::string> problems_;
};

}  // namespace

std::vector<ScreenOverlay> overlaysOverLevel(int number) {
    std::vector<ScreenOverlay> out;
    for (const auto& overlay : kScreenOverlays)
        if (!overlay.firstLevelOnly || number == 1) out.push_back(overlay);
    return out;
}

std::vector<std::string> hudClearanceProblems(const LevelDescription& level) {
    return ClearanceCheck(level).run();
}

}  // namespace levels
