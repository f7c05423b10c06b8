#pragma once
// The animation module's part in the frame: after every Update it advances the animators, the
// tweens and the particle emitters of its world. It also keeps the parsed animation data and
// draws the particles.

#include <map>
#include <set>
#include <string>

#include "platform/anim/animation_library.h"
#include "platform/anim/tween.h"
#include "platform/core/world.h"

namespace engine {

class Renderer2D;
class ParticleEmitter;
class Texture;

/// Animators, tweens and particles of one world: a WorldSystem and a world service.
class AnimationSystem final : public WorldSystem {
  public:
    /// Works on `world`, which must outlive it (it is normally one of the world's services).
    explicit AnimationSystem(World& world);

    /// Advances animators (in hierarchy order), then tweens, then particle emitters.
    void afterUpdate(float dtSec) override;

    /// Parsed controllers and clips, shared by the world's animators.
    AnimationLibrary& library() { return library_; }
    /// The world's tweens.
    TweenRunner& tweens() { return tweens_; }
    /// The player asked for reduced motion: decorative animators, and animators in a decorative
    /// state, hold their first pose (transitions on parameters still leave such a state).
    void setReducedMotion(bool on) { reducedMotion_ = on; }
    bool reducedMotion() const { return reducedMotion_; }

    /// Draws every active emitter's particles in world space, lowest sortingOrder first.
    void drawParticles(Renderer2D& renderer);

  private:
    World& world_;
    AnimationLibrary library_;
    TweenRunner tweens_;
    std::set<std::string> reported_;
    std::map<std::string, std::string, std::less<>> textureFiles_;
    bool reducedMotion_ = false;
};

/// Draws `emitter`'s particles: `texture` sprites, or round dots when it is null.
void drawParticles(Renderer2D& renderer, const ParticleEmitter& emitter, const Texture* texture);

/// Makes an AnimationSystem the world's service and adds it to the frame at `order`.
AnimationSystem& installAnimation(World& world, int order = 0);

}  // namespace engine
