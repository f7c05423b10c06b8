#pragma once
// Whether the player asked for reduced motion. The settings keep the animation system's flag in
// step, so the decorations read it there and need not know the settings.

#include "platform/anim/animation_system.h"
#include "platform/core/world.h"

namespace orbitkick {

/// True when `world`'s animation system holds decorations still.
inline bool reducedMotionIn(const engine::World& world) {
    const auto* animation = world.service<engine::AnimationSystem>();
    return animation && animation->reducedMotion();
}

}  // namespace orbitkick
