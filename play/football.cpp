#include "play/football.h"

#include <cmath>
#include <string>

#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/data/layer_mask.h"
#include "platform/physics/components/collider2d.h"
#include "platform/physics/components/collision2d.h"
#include "platform/physics/components/physics_enums.h"
#include "platform/physics/layers.h"
#include "play/anim_indicator.h"
#include "play/game_controller.h"
#include "play/game_play_ui.h"
#include "play/hit_feedback.h"

using engine::Vector2;
using engine::Vector3;

namespace {
constexpr float kTargetRestSec = 0.5f;
}  // namespace

void football::OnEnable() {
    rb.reset(GetComponent<engine::Rigidbody2D>());
}

void football::OnDisable() {
    if (!counts()) return;
    GameController::Instance->CheckStatusOfGame();
}

bool football::counts() const {
    // A ball of a finished attempt (left, replayed, won or lost meanwhile) reports nothing.
    GameController* controller = GameController::Instance.get();
    return controller && kicked_ && controller->attemptCounts(attempt_);
}

void football::Kick(Vector2 dir) {
    if (GameController* controller = GameController::Instance.get())
        attempt_ = controller->attemptNumber();
    kicked_ = true;
    myDirection = dir;
    if (!useGravity) rb->setGravityScale(0.0f);
    rb->AddForce(dir * speed, engine::ForceMode2D::Impulse);
    c = ballRadius * 6.2831855f;
    world().Destroy(gameObject(), destroyTime);
}

void football::Update() {
    if (!rb) return;
    Vector2 v = rb->velocity();
    axis = Vector3::cross({v.x, v.y, 0.0f}, {0.0f, 0.0f, 1.0f});
    angle = c > 0.0f ? v.magnitude() * 360.0f / c : 0.0f;
    // A ball at rest (or not yet kicked) has no axis to turn about.
    if (Vector3::dot(axis, axis) < 1e-12f || !std::isfinite(angle)) return;
    transform().RotateAround(axis, angle * world().time().deltaTime);
}

void football::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& hitObject = other.gameObject();
    Vector3 hitPosition = hitObject.transform().position();
    Vector2 spot = orbitkick::hitPopupSpot(world(), hitPosition);

    if (auto* indicator = hitObject.GetComponentInParent<AnimIndicator>()) indicator->KickIt();

    // A layer decides before the tag: a target tagged "Border" still counts as a target.
    if (hitObject.layer() == engine::layerNumber("Target")) {
        if (counts()) {
            int reward = orbitkick::drawHitReward(world());
            GameController& controller = *GameController::Instance;
            controller.UpdateTargetKilled(reward);
            controller.gamePlayUI->ShowFxReward(spot, reward);
        }
        engine::spawnTemplate(world(), saveFx, hitPosition);
        transform().setPosition(hitPosition);
        rb->setVelocity({0.0f, 0.0f});
        // Resting means resting: the target's own collider must not push the ball back out.
        rb->setBodyType(engine::RigidbodyType2D::Kinematic);
        // The lifetime's destruction stays scheduled; this earlier end is the ball's own timed
        // sequence, and whichever comes first takes the ball.
        StartCoroutine(endAfter(kTargetRestSec));
    } else if (hitObject.layer() == engine::layerNumber("Enemy")) {
        if (counts()) GameController::Instance->CheckStatusOfGame();
        engine::spawnTemplate(world(), explosionFx, transform().position());
        world().Destroy(gameObject());
    } else if (hitObject.CompareTag(engine::Tags::kBorder)) {
        if (counts()) GameController::Instance->CheckStatusOfGame();
        world().Destroy(gameObject());
    }
}

engine::Task football::endAfter(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    world().Destroy(gameObject());
}

void football::OnCollisionEnter2D(const engine::Collision2D& collision) {
    engine::GameObject* other = collision.gameObject.get();
    if (other && other->layer() == engine::layerNumber("Hurdle")) hitFX();
}

void football::hitFX() {
    orbitkick::playProjectileSound(world(), hitSound);
}
