#pragma once
// A target character: a planet drawn from sprite parts that show their `infected` picture while
// it waits to be hit and their `normal` picture once hit. It starts animating after a random
// delay, coughs and laughs through its animator, and after a right hit plays its defeat, leaves
// the hit layers and is hidden three seconds later.

#include <cstdint>
#include <string>
#include <vector>

#include "level/target_type.h"
#include "platform/anim/animator.h"
#include "platform/audio/components/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/type_registry.h"
#include "platform/render/components/sprite_renderer.h"
#include "platform/ui/sprite.h"

/// A target character of a level, on layer "Target".
class Enemy : public engine::Component {
  public:
    /// One sprite part that changes picture with the target's state.
    struct Bones {
        /// A label for the designer; nothing reads it.
        std::string boneName = "Bone";
        /// The part's sprite renderer.
        engine::Ref<engine::SpriteRenderer> mainBone;
        /// Shown once the target has been hit.
        engine::Sprite normal;
        /// Shown while the target waits to be hit.
        engine::Sprite infected;
    };

    /// The planet kind of this target.
    StoreManagement::TargetType typeOfEnemy = StoreManagement::TargetType::Mercury;
    /// The target's own animator, looked up at start.
    engine::Ref<engine::Animator> _animator;
    /// Shortest (x) and longest (y) delay in seconds before the animator starts.
    engine::Vector2 startingDelay{};
    /// Kept for the scene; nothing reads it.
    engine::Vector2 animateSpeed{};
    /// The layer given to the direct children when hit: the mask's raw value is the layer number.
    std::int32_t ignoredLayer = 0;
    /// The layer of the target's object, recorded at start and restored on reset.
    std::int32_t defualtLayer = 0;
    /// The target's own audio source, looked up at start.
    engine::Ref<engine::AudioSource> _audiosFx;
    /// Cough sounds.
    std::vector<engine::AudioClipRef> Infected;
    /// Hit and not yet reset.
    bool isDead = false;
    /// The sprite parts that change picture.
    std::vector<Bones> BodyBones;

    /// The name of `typeOfEnemy` ("Mercury" ... "Pluto").
    std::string getTypeOfEnemy() const;
    /// Restores the target for a replay: cancels its delayed calls, puts its parts back on
    /// their layer, rebinds the animator and shows it infected.
    void Activate();
    /// A right hit: out of the hit layers, defeat animation, normal pictures, hidden in 3 s.
    void OnHitted();
    /// A wrong hit: the laugh animation.
    void OnLaugh();
    /// Animation event; does nothing.
    void KissEffect();
    /// Animation event: plays one cough sound picked at random, once.
    void CoughEffect();

    /// Switches the animator off and schedules its start after a random delay.
    void Start() override;

  private:
    friend void registerEnemy(engine::TypeRegistry& registry);

    /// Delayed self-call: starts the animator.
    void OnSetup();
    /// Delayed self-call: takes the hit target off the stage.
    void resetEnemy();

    /// Moves every direct child object to `layer`.
    void setChildLayers(int layer);
    /// Every bone shows its `normal` (true) or `infected` (false) picture.
    void showBones(bool normal);
};

/// Registers Enemy (and its Bones record) with `registry`.
void registerEnemy(engine::TypeRegistry& registry);

namespace engine {

/// The fields of one bone, in declaration order.
template <>
struct Reflect<Enemy::Bones> {
    static void fields(RecordFields<Enemy::Bones>& f);
};

}  // namespace engine
