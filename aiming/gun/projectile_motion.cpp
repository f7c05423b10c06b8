#include "aiming/gun/projectile_motion.h"

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/data/layer_mask.h"
#include "platform/physics/components/physics_enums.h"
#include "platform/physics/components/rigidbody2d.h"

namespace orbitkick {

namespace {
constexpr float kFallenHurdleSec = 2.0f;
}  // namespace

void launchProjectile(engine::Component& bullet, engine::Rigidbody2D& body,
                      engine::Vector2 direction, const LaunchDef& launch) {
    if (!launch.useGravity) body.setGravityScale(0.0f);
    body.AddForce(direction * launch.speed, engine::ForceMode2D::Impulse);
    // Unlike the ball, a bullet has no rolling look of its own: the spin is what shows it turn.
    body.AddTorque(launch.speed, engine::ForceMode2D::Impulse);
    bullet.world().Destroy(bullet.gameObject(), launch.destroyTime);
}

bool strikeHurdle(engine::GameObject& other) {
    if (other.layer() != engine::layerNumber("Hurdle")) return false;
    if (auto* body = other.GetComponent<engine::Rigidbody2D>()) {
        body->setGravityScale(1.0f);
        // Knocked down for good: the hurdle does not come back on a replay.
        other.world().Destroy(other, kFallenHurdleSec);
    }
    return true;
}

}  // namespace orbitkick
