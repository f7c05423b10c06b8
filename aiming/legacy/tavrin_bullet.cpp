/*
 * A bullet launched by Fire that ends at its first trigger contact or when its lifetime runs out.
 * A solid collision does not destroy it, so it can knock a hurdle and carry on.
 */
#include "aiming/legacy/tavrin_bullet.h"

#include "aiming/gun/projectile_motion.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/data/layer_mask.h"
#include "platform/physics/components/collider2d.h"
#include "platform/physics/components/collision2d.h"

namespace Tavrin {

void Bullet::Fire(engine::Vector2 dir) {
    myDirection = dir;
    rb.reset(GetComponent<engine::Rigidbody2D>());
    if (!rb) throw engine::NullReference("bullet '" + gameObject().name() + "' has no body");
    // The impulse scales with the length of dir: speed 5 and (0.6, 0.8) give (3, 4). The spin
    // depends on speed alone.
    orbitkick::launchProjectile(*this, *rb, dir, {speed, useGravity, destroyTime});
}

void Bullet::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& hitObject = other.gameObject();
    if (hitObject.layer() == engine::layerNumber("Enemy")) {
        splatFx();
        engine::spawnTemplate(world(), splatParticleFx, hitObject.transform().position());
    }
    // Outside the layer test, so a non-enemy trigger ends the bullet too, without splat or sound.
    world().Destroy(gameObject());
}

void Bullet::OnCollisionEnter2D(const engine::Collision2D& collision) {
    engine::GameObject* other = collision.gameObject.get();
    if (other && orbitkick::strikeHurdle(*other)) hitFX();
}

void Bullet::hitFX() {
    if (audioSource) audioSource->PlayOneShot(hitSound);
}

void Bullet::splatFx() {
    if (audioSource) audioSource->PlayOneShot(splatSound);
}

}  // namespace Tavrin
