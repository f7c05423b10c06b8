/*
 * Carries a bullet from launch to its single trigger contact and reports the outcome to the level
 * controller. Fire stores the attempt number, and counts() later compares it with the controller's
 * state, so a late bullet cannot affect a newer attempt. Triggers settle enemies and borders and
 * use the bullet up, while solid collisions only play a sound and leave it flying.
 */
#include "aiming/gun/bullet.h"

#include <string>

#include "aiming/gun/projectile_motion.h"
#include "level/enemy.h"
#include "level/target_type.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/data/layer_mask.h"
#include "platform/physics/components/collider2d.h"
#include "platform/physics/components/collision2d.h"
#include "platform/physics/layers.h"
#include "play/game_controller.h"
#include "play/game_play_ui.h"
#include "play/hit_feedback.h"

using engine::Vector2;
using engine::Vector3;

namespace {}  // namespace

void Bullet::Fire(Vector2 dir) {
    if (GameController* controller = GameController::Instance.get())
        attempt_ = controller->attemptNumber();
    fired_ = true;
    myDirection = dir;
    rb.reset(GetComponent<engine::Rigidbody2D>());
    if (!rb) throw engine::NullReference("bullet '" + gameObject().name() + "' has no body");
    orbitkick::launchProjectile(*this, *rb, dir, {speed, useGravity, destroyTime});
}

bool Bullet::counts() const {
    // A bullet of a finished attempt (or of a scene without a level controller) reports nothing.
    GameController* controller = GameController::Instance.get();
    // fired_ keeps out a bullet that was never launched, whose attempt_ was not set by Fire. A
    // true result also means that the controller exists, which callers rely on when they use
    // Instance directly.
    return controller && fired_ && controller->attemptCounts(attempt_);
}

void Bullet::OnDisable() {
    if (counts()) GameController::Instance->CheckStatusOfGame();
}

void Bullet::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& hitObject = other.gameObject();
    // The collider may sit on a child of the enemy, hence the search through parents; other layers
    // skip it.
    Enemy* target = hitObject.layer() == engine::layerNumber("Enemy")
                        ? hitObject.GetComponentInParent<Enemy>()
                        : nullptr;
    if (target) {
        Vector3 hitPosition = hitObject.transform().position();
        Vector2 spot = orbitkick::hitPopupSpot(world(), hitPosition);
        // When the bullet does not count, controller and hud are both null: score and popups are
        // skipped, yet the enemy still reacts and the splat still plays.
        GameController* controller = counts() ? GameController::Instance.get() : nullptr;
        GamePlayUI* hud = controller ? controller->gamePlayUI.get() : nullptr;
        // Types are compared by name, never by number.
        if (target->getTypeOfEnemy() == StoreManagement::targetTypeName(typeOfBullet)) {
            if (controller) {
                // Drawn once and passed to both calls, so the popup shows the same amount the
                // controller received.
                int reward = orbitkick::drawHitReward(world());
                controller->UpdateTargetKilled(reward);
                if (hud) hud->ShowFxReward(spot, reward);
            }
            target->OnHitted();
        } else {
            // A wrong type earns nothing, but the shot is spent, so the controller checks the
            // game's status here too.
            if (controller) controller->CheckStatusOfGame();
            if (hud) hud->sendAlert(spot);
            target->OnLaugh();
        }
        splatFx();
        engine::spawnTemplate(world(), splatParticleFx, hitPosition);
    } else if (hitObject.layer() == engine::Layers::kDefault &&
               hitObject.CompareTag(engine::Tags::kBorder)) {
        // A border hit is a miss: status is checked, with no popup or splat.
        if (counts()) GameController::Instance->CheckStatusOfGame();
    }
    // Whatever it touched, the bullet is spent: no second contact may reach it this step.
    if (auto* own = GetComponent<engine::Collider2D>()) own->setEnabled(false);
    world().Destroy(gameObject());
}

void Bullet::OnCollisionEnter2D(const engine::Collision2D& collision) {
    engine::GameObject* other = collision.gameObject.get();
    // The sound depends on strikeHurdle accepting the object; other solid contacts pass silently.
    if (other && orbitkick::strikeHurdle(*other)) hitFX();
}

void Bullet::hitFX() {
    orbitkick::playProjectileSound(world(), hitSound);
}

void Bullet::splatFx() {
    orbitkick::playProjectileSound(world(), splatSound);
}
