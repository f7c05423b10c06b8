/*
 * Runs a target's life as a cycle of delayed self-calls, with `isDead` marking the stretch between
 * a hit and its reset. Start keeps the animator off until OnSetup fires. OnHitted moves the child
 * objects to `ignoredLayer`, swaps the pictures and schedules resetEnemy, which undoes the hit
 * state and deactivates the object. Activate makes the object active again for a replay.
 */
#include "level/enemy.h"

#include "level/target_type.h"
#include "platform/core/game_object.h"
#include "platform/core/reference_fields.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"

namespace {

constexpr float kHiddenAfterHitSec = 3.0f;

}  // namespace

std::string Enemy::getTypeOfEnemy() const {
    return std::string(StoreManagement::targetTypeName(typeOfEnemy));
}

void Enemy::Start() {
    _animator = GetComponent<engine::Animator>();
    // Off until OnSetup runs, so nothing animates during the random delay.
    if (_animator) _animator->setEnabled(false);
    // Each target waits its own delay, so targets do not animate in step.
    Invoke("OnSetup", world().random().rangeFloat(startingDelay.x, startingDelay.y));
    _audiosFx = GetComponent<engine::AudioSource>();
    // Must be read before any hit: resetEnemy and Activate put the children on this layer, which
    // is the target's own and not one remembered per child.
    defualtLayer = gameObject().layer();
    isDead = false;
    showBones(false);
}

void Enemy::OnSetup() {
    if (_animator) _animator->setEnabled(true);
    CancelInvoke("OnSetup");
}

void Enemy::OnHitted() {
    // Further hits before the reset are ignored, so the defeat is neither triggered nor scheduled
    // twice.
    if (isDead) return;
    setChildLayers(ignoredLayer);
    if (_animator) _animator->SetTrigger("OnDead");
    isDead = true;
    showBones(true);
    Invoke("resetEnemy", kHiddenAfterHitSec);
}

void Enemy::resetEnemy() {
    CancelInvoke("resetEnemy");
    isDead = false;
    // A trigger the animator has not consumed yet would otherwise stay set and could play the
    // defeat later.
    if (_animator) _animator->ResetTrigger("OnDead");
    setChildLayers(defualtLayer);
    showBones(false);
    gameObject().SetActive(false);
}

void Enemy::Activate() {
    // With no name given, this drops both pending calls, so a resetEnemy left from an earlier hit
    // cannot hide the target again after the replay has begun.
    CancelInvoke();
    setChildLayers(defualtLayer);
    if (_animator) _animator->Rebind();
    gameObject().SetActive(true);
    showBones(false);
}

void Enemy::OnLaugh() {
    if (_animator) _animator->SetTrigger("OnLaugh");
    world().log().write("Laughed");
}

void Enemy::KissEffect() {
}

void Enemy::CoughEffect() {
    const auto index = world().random().pickIndex(Infected.size());
    // The pick can come back empty, so it is tested before it is used as an index; a target
    // without an audio source stays silent.
    if (!index || !_audiosFx) return;
    _audiosFx->PlayOneShot(Infected[*index]);
}

void Enemy::setChildLayers(int layer) {
    // Only direct children change layer; deeper descendants and the target's own object keep
    // theirs.
    for (engine::Transform* child : transform().children()) child->gameObject().setLayer(layer);
}

void Enemy::showBones(bool normal) {
    for (Bones& bone : BodyBones)
        if (bone.mainBone) bone.mainBone->sprite = normal ? bone.normal : bone.infected;
}

namespace engine {

void Reflect<Enemy::Bones>::fields(RecordFields<Enemy::Bones>& f) {
    f.field("boneName", &Enemy::Bones::boneName)
        .field("mainBone", &Enemy::Bones::mainBone)
        .field("normal", &Enemy::Bones::normal)
        .field("infected", &Enemy::Bones::infected);
}

}  // namespace engine

void registerEnemy(engine::TypeRegistry& registry) {
    registry.add<Enemy>("Enemy")
        .field("typeOfEnemy", &Enemy::typeOfEnemy)
        .field("_animator", &Enemy::_animator)
        .field("startingDelay", &Enemy::startingDelay)
        .field("animateSpeed", &Enemy::animateSpeed)
        .field("ignoredLayer", &Enemy::ignoredLayer)
        .field("defualtLayer", &Enemy::defualtLayer)
        .field("_audiosFx", &Enemy::_audiosFx)
        .field("Infected", &Enemy::Infected)
        .field("isDead", &Enemy::isDead)
        .field("BodyBones", &Enemy::BodyBones)
        .method("getTypeOfEnemy", &Enemy::getTypeOfEnemy)
        .method("Activate", &Enemy::Activate)
        .method("OnHitted", &Enemy::OnHitted)
        .method("OnLaugh", &Enemy::OnLaugh)
        .method("KissEffect", &Enemy::KissEffect)
        .method("CoughEffect", &Enemy::CoughEffect)
        .method("OnSetup", &Enemy::OnSetup)
        .method("resetEnemy", &Enemy::resetEnemy);
}
