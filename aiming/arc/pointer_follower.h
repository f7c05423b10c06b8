#pragma once
// Keeps its object under the pointer: a marker that other components aim at.

#include "platform/core/component.h"

/// Moves its object to the pointer's world point every frame (its depth stays).
class PointerFollower : public engine::Component {
  public:
    /// Follows the pointer through the main camera (still without a camera or input).
    void Update() override;
};
