#pragma once
// A side-view runner: the "Horizontal" axis sets its horizontal speed, Space makes it jump (in
// the air too), and running right over a "Surface" trigger leaves a splat decal there.

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/data/template_ref.h"
#include "platform/physics/components/rigidbody2d.h"

/// Moves its 2D body from the keyboard and splats surfaces it runs right across.
class PlayerController : public engine::Component {
  public:
    /// The decal template (a prefab with a Splatter), by resource path.
    engine::TemplateRef splatter;
    /// The character's body, taken at start.
    engine::Ref<engine::Rigidbody2D> myBody;
    /// Horizontal units per second at full axis input.
    float speed = 5.0f;
    /// Upward units per second set by a jump.
    float jumpForce = 12.0f;
    /// The latest axis input was to the right (above 0.01).
    bool moving = false;

    /// `myBody` <- the 2D body on this object.
    void Start() override;
    /// Movement, then the jump.
    void FixedUpdate() override;
    /// Keeps a Space press of a frame without a physics step for the next step.
    void Update() override;
    /// A decal on a "Surface" touched while running right.
    void OnTriggerEnter2D(engine::Collider2D& other) override;

  private:
    /// A press seen after this frame's physics steps, waiting for the next step.
    bool jumpPending_ = false;
    /// The frame whose press has already made a jump.
    std::uint64_t jumpFrame_ = 0;
};
