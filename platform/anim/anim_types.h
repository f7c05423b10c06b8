#pragma once

namespace engine {

/// Registers the animation component types (Animator, ParticleEmitter) with the core's in the
/// global registry; idempotent.
void registerAnimTypes();

}  // namespace engine
