#pragma once
// A reflecting guide line from a fixed origin toward a marker object, rebuilt every frame without
// any touch: the bare form of the player's aim line (no smoothing, no colours, every ray full
// length).

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/data/layer_mask.h"
#include "platform/physics/components/raycast_hit2d.h"
#include "platform/render/components/line_renderer.h"

/// Draws the bouncing line from where `modelTransform` stood at start toward `toDirection`.
class ReflectRays : public engine::Component {
  public:
    /// Length of the line when the first ray meets nothing.
    std::int32_t Infinity = 999;
    /// Bound on the bounces drawn: at most maxReflections + 1 hit points.
    std::int32_t maxReflections = 100;
    /// Bounces drawn so far in the current line.
    std::int32_t currentReflections = 0;
    /// World origin of the line, fixed at start.
    engine::Vector2 startPoint{};
    /// From `startPoint` to the marker, unnormalised; recomputed every frame.
    engine::Vector2 direction{};
    /// The line's vertices (z = 0), rebuilt every frame.
    std::vector<engine::Vector3> Points;
    /// Length of every ray cast.
    std::int32_t defaultRayDistance = 100;
    /// The line, taken from `modelTransform` at start.
    engine::Ref<engine::LineRenderer> lr;
    /// The layers the rays can hit.
    engine::LayerMask CollideLayer;
    /// The line is shown.
    bool canShow = false;
    /// The marker the line aims at.
    engine::Ref<engine::GameObject> toDirection;
    /// Carries the line renderer; its position at start is the origin.
    engine::Ref<engine::GameObject> modelTransform;

    /// Shows or hides the line; `dir` is not used.
    void OnVisible(bool canVisible, engine::Vector2 dir);
    /// The same with `dir` as two numbers, for calls by name.
    void OnVisibleAt(bool canVisible, float dirX, float dirY);

    /// Takes the line renderer and fixes the origin.
    void Start() override;
    /// Rebuilds the line toward the marker, shown or not.
    void Update() override;

  private:
    /// One bounce at `hit` of a ray that came from `origin`.
    void ReflectFurther(engine::Vector2 origin, const engine::RaycastHit2D& hit);
};
