#pragma once
// An orbiting decoration: it circles a target about the world z axis, or spins in place.

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"

/// Orbits `target` (or turns about its own `Offset` axis when `rotateSelf`).
class RotateAroundObject : public engine::Component {
  public:
    /// The object circled; with none the orbit stands still.
    engine::Ref<engine::GameObject> target;
    /// Degrees per second.
    float speed = 30.0f;
    /// Turn about the own local axis `Offset` instead of orbiting.
    bool rotateSelf = false;
    /// Local axis of the self-rotation.
    engine::Vector3 Offset{};

    /// One frame's turn.
    void Update() override;
};
