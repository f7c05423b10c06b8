/*
 * Steps animators, tweens and particle emitters once per frame, and draws the emitters' particles
 * on request. Both jobs start from a fresh search of the world, so no list of components is kept
 * between frames. What does persist is the parsed animation data, the tweens, the table of
 * resolved texture files and the set of messages already logged. installAnimation() ties the
 * system to a world.
 */
#include "platform/anim/animation_system.h"

#include <algorithm>

#include "platform/anim/animator.h"
#include "platform/anim/particle_emitter.h"
#include "platform/data/resources.h"
#include "platform/render/renderer2d.h"

namespace engine {

AnimationSystem::AnimationSystem(World& world) : world_(world), tweens_(&world) {
}

void AnimationSystem::afterUpdate(float dtSec) {
    // Refs: an animation event may destroy or hide other animators.
    std::vector<Ref<Animator>> animators;
    for (Animator* a : world_.FindObjectsOfType<Animator>()) animators.emplace_back(a);
    for (const Ref<Animator>& ref : animators) {
        Animator* a = ref.get();
        if (!a || !a->isActiveAndEnabled()) continue;
        // Restarting the state at 0 and advancing by 0 writes the first pose and still tests
        // transitions. Time never builds up here, so a transition with an exit time above 0 does
        // not fire while the state is held.
        if (reducedMotion_ && a->isInitialized() && a->holdsStillForReducedMotion()) {
            world_.guarded("Animator", [&] {
                a->PlayAt(a->currentStateName(), 0.0f);
                a->advance(0.0f);
            });
            continue;
        }
        world_.guarded("Animator", [&] { a->advance(dtSec); });
    }
    tweens_.update(dtSec);
    // Collected only now, after events and tweens have run, so the list does not predate their
    // changes.
    std::vector<Ref<ParticleEmitter>> emitters;
    for (ParticleEmitter* e : world_.FindObjectsOfType<ParticleEmitter>()) emitters.emplace_back(e);
    for (const Ref<ParticleEmitter>& ref : emitters)
        if (ParticleEmitter* e = ref.get(); e && e->isActiveAndEnabled()) e->simulate(dtSec);
}

void drawParticles(Renderer2D& renderer, const ParticleEmitter& emitter, const Texture* texture) {
    for (const Particle& p : emitter.particles()) {
        const Color c = emitter.colorOf(p);
        const float size = emitter.sizeOf(p);
        if (c.a <= 0.0f || size <= 0.0f) continue;
        if (texture) {
            SpriteDraw d;
            d.texture = texture;
            d.center = p.position;
            d.size = {size, size};
            d.rotationDeg = p.rotationDeg;
            d.tint = c;
            d.space = Space::World;
            renderer.drawSprite(d);
        } else {
            // A particle's size is its width, so the dot takes half as radius: size 0.4 gives
            // radius 0.2.
            renderer.fillCircle(p.position, size * 0.5f, c, Space::World);
        }
    }
}

void AnimationSystem::drawParticles(Renderer2D& renderer) {
    std::vector<ParticleEmitter*> emitters;
    for (ParticleEmitter* e : world_.FindObjectsOfType<ParticleEmitter>())
        if (e->enabled() && !e->particles().empty()) emitters.push_back(e);
    // The stable sort keeps emitters of equal sortingOrder in the order the search returned them,
    // so they do not swap places between frames.
    std::stable_sort(emitters.begin(), emitters.end(), [](const auto* a, const auto* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    Resources* resources = world_.service<Resources>();
    TextureCache& cache = renderer.textures();
    for (ParticleEmitter* e : emitters) {
        const Texture* texture = nullptr;
        const std::string& path = e->texture;
        if (!path.empty()) {
            // Textures made in memory are found under their key; files through the asset folders.
            if (cache.contains(path)) {
                if (auto t = cache.load(path)) texture = t->get();
            } else {
                // The result of the search is remembered, failure included: an empty string marks
                // a path that was not found, so the asset folders are searched once per path and
                // not every frame.
                auto known = textureFiles_.find(path);
                if (known == textureFiles_.end()) {
                    std::string file;
                    if (resources)
                        if (auto found = resources->find(path)) file = found->string();
                    known = textureFiles_.emplace(path, file).first;
                }
                auto loaded = known->second.empty()
                                  ? tl::expected<TextureHandle, std::string>(tl::unexpected(
                                        "anim: no texture '" + path + "' in the asset folders"))
                                  : cache.load(known->second);
                if (loaded) {
                    // On failure the texture stays null and the particles are drawn as dots. Each
                    // distinct message is logged once, since this runs on every draw.
                    texture = loaded->get();
                } else if (reported_.insert(loaded.error()).second) {
                    world_.log().write(loaded.error());
                }
            }
        }
        engine::drawParticles(renderer, *e, texture);
    }
}

// The one object is registered twice: as a system it gets its turn in the frame, and as a service
// it lets Animator::loadController() find the shared library.
AnimationSystem& installAnimation(World& world, int order) {
    auto& system = world.emplaceService<AnimationSystem>(world);
    world.addSystem(system, order);
    return system;
}

}  // namespace engine
