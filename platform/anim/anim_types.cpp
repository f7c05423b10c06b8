/*
 * Publishes the members of the two animation components under text names in the global type
 * registry, where code that knows a type just by name can look them up. The core types go in
 * first, then a lookup of Animator decides whether the rest has already been done. Stored members
 * are registered as fields, values computed on demand as properties with a getter, and operations
 * as methods. The quoted names are what lookups match, so renaming one breaks data that uses the
 * old name.
 */
#include "platform/anim/anim_types.h"

#include "platform/anim/animator.h"
#include "platform/anim/particle_emitter.h"
#include "platform/core/core_types.h"
#include "platform/core/type_registry.h"

namespace engine {

void registerAnimTypes() {
    registerCoreTypes();
    auto& registry = TypeRegistry::global();
    // Animator stands in for both types here: they are added together, so finding it means neither
    // is added again. A type registered above this line would be added on every call.
    if (registry.find<Animator>()) return;
    // The two properties are given a getter and no setter, so they report playback state. The text
    // name may differ from the member: "currentState" calls currentStateName().
    registry.add<Animator>("Animator")
        .field("controller", &Animator::controller)
        .field("speed", &Animator::speed)
        .field("keepAnimatorStateOnDisable", &Animator::keepAnimatorStateOnDisable)
        .field("decorative", &Animator::decorative)
        .property<std::string>("currentState",
                               [](const Animator& a) { return a.currentStateName(); })
        .property<float>("normalizedTime", [](const Animator& a) { return a.normalizedTime(); })
        .method("SetBool", &Animator::SetBool)
        .method("SetTrigger", &Animator::SetTrigger)
        .method("ResetTrigger", &Animator::ResetTrigger)
        .method("SetFloat", &Animator::SetFloat)
        .method("SetInteger", &Animator::SetInteger)
        .method("Play", &Animator::Play)
        .method("PlayAt", &Animator::PlayAt)
        .method("Rebind", &Animator::Rebind);
    // "particleCount" is derived from the live particle list, with the size cast to the int that
    // the property declares.
    registry.add<ParticleEmitter>("ParticleEmitter")
        .field("playOnAwake", &ParticleEmitter::playOnAwake)
        .field("duration", &ParticleEmitter::duration)
        .field("loop", &ParticleEmitter::loop)
        .field("burstCount", &ParticleEmitter::burstCount)
        .field("rateOverTime", &ParticleEmitter::rateOverTime)
        .field("lifetime", &ParticleEmitter::lifetime)
        .field("speed", &ParticleEmitter::speed)
        .field("startSize", &ParticleEmitter::startSize)
        .field("spin", &ParticleEmitter::spin)
        .field("endSizeScale", &ParticleEmitter::endSizeScale)
        .field("startColor", &ParticleEmitter::startColor)
        .field("endColor", &ParticleEmitter::endColor)
        .field("direction", &ParticleEmitter::direction)
        .field("spread", &ParticleEmitter::spread)
        .field("shapeRadius", &ParticleEmitter::shapeRadius)
        .field("gravity", &ParticleEmitter::gravity)
        .field("drag", &ParticleEmitter::drag)
        .field("texture", &ParticleEmitter::texture)
        .field("maxParticles", &ParticleEmitter::maxParticles)
        .field("sortingOrder", &ParticleEmitter::sortingOrder)
        .field("destroyOnFinish", &ParticleEmitter::destroyOnFinish)
        .property<bool>("isPlaying", [](const ParticleEmitter& e) { return e.isPlaying(); })
        .property<int>(
            "particleCount",
            [](const ParticleEmitter& e) { return static_cast<int>(e.particles().size()); })
        .method("Play", &ParticleEmitter::Play)
        .method("Stop", &ParticleEmitter::Stop)
        .method("Clear", &ParticleEmitter::Clear)
        .method("Emit", &ParticleEmitter::Emit);
}

}  // namespace engine
