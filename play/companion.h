#pragma once
// A character that plays its kick animation when an AnimIndicator below it is touched.

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {
class Animator;
}

/// Plays "Kick" on its animator.
class Companion : public engine::Component {
  public:
    /// The animator to trigger (set in the scene).
    engine::Ref<engine::Animator> anim;

    /// Animator trigger "Kick" on `anim`.
    void Kick();
};
