#include "aiming/gun/gun_shooter.h"

#include <algorithm>
#include <cmath>

#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/data/scene_loader.h"
#include "platform/physics/components/physics_system.h"
#include "platform/render/components/camera.h"
#include "platform/ui/pointer_event.h"
#include "play/hit_feedback.h"
#include "play/reflect_trace.h"

using engine::Quaternion;
using engine::Vector2;

namespace orbitkick {

namespace {
constexpr float kRadToDegrees = 57.29578f;
// The gun's children: its picture first, then the muzzle marker.
constexpr std::size_t kMuzzleChild = 1;
}  // namespace

Quaternion slerpRotation(Quaternion from, Quaternion to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    float cosine = from.x * to.x + from.y * to.y + from.z * to.z + from.w * to.w;
    // q and -q are the same rotation: go the short way.
    if (cosine < 0.0f) {
        to = {-to.x, -to.y, -to.z, -to.w};
        cosine = -cosine;
    }
    float a = 1.0f - t;
    float b = t;
    // Nearly equal rotations: the straight blend is exact enough and avoids dividing by ~0.
    if (cosine < 0.9995f) {
        float angle = std::acos(cosine);
        float sine = std::sin(angle);
        a = std::sin((1.0f - t) * angle) / sine;
        b = std::sin(t * angle) / sine;
    }
    return Quaternion{a * from.x + b * to.x, a * from.y + b * to.y, a * from.z + b * to.z,
                      a * from.w + b * to.w}
        .normalized();
}

void GunShooter::OnEnable() {
    Points.clear();
    lr.reset(armPlayer ? armPlayer->GetComponent<engine::LineRenderer>() : nullptr);
    gunMuzzle.reset();
    canShow = false;
    mats = lr ? lr->sharedMaterials() : std::vector<engine::MaterialRef>{};
}

void GunShooter::DrawLine(bool canVisible, const engine::PointerEventData& eventData) {
    aimAndTrace(canVisible, eventData.position);
}

void GunShooter::DrawLineAt(bool canVisible, float x, float y) {
    aimAndTrace(canVisible, {x, y});
}

void GunShooter::aimAndTrace(bool canVisible, Vector2 pointer) {
    aimPoint = pointer;
    canShow = canVisible;
    if (lr) lr->setEnabled(canVisible);
    // A hidden line leaves the arm and the eased aim where they are.
    if (!canVisible) return;
    if (!armPlayer) throw engine::NullReference("the gun character has no arm");

    Vector2 finger = mainCamera(world()).ScreenToWorldPoint({aimPoint.x, aimPoint.y, 0.0f}).xy();
    engine::Transform& arm = armPlayer->transform();
    Vector2 pivot = arm.position().xy();
    Armdirection = revertAngle ? pivot - finger : finger - pivot;
    AimDirection = finger - pivot;

    float rate = sensitivity * world().time().deltaTime;
    float angle = std::atan2(Armdirection.y, Armdirection.x) * kRadToDegrees;
    arm.setRotation(slerpRotation(arm.rotation(), Quaternion::fromZ(angle), rate));
    lerpDir = lerpDir + (AimDirection - lerpDir) * std::clamp(rate, 0.0f, 1.0f);

    // Before a gun is loaded there is no muzzle to draw from.
    if (!gunMuzzle) return;
    startPoint = gunMuzzle->transform().position().xy();
    // Whatever the first ray meets, the line bounces on: a gun's line has no warning colours,
    // and its bounces run the full ray length, unlike the kicking player's.
    traceBouncingLine(
        engine::physics2D(world()), CollideLayer.value, startPoint, lerpDir.normalized(),
        static_cast<float>(defaultRayDistance), static_cast<float>(Infinity), currentReflections,
        Points,
        [this](Vector2 origin, const engine::RaycastHit2D& hit) { ReflectFurther(origin, hit); });
    if (lr) lr->SetPositions(Points);
}

void GunShooter::ReflectFurther(Vector2 origin, const engine::RaycastHit2D& hit) {
    // A gun's line bounces at the full ray length, unlike the kicking player's.
    const auto length = static_cast<float>(defaultRayDistance);
    traceReflections(engine::physics2D(world()), CollideLayer.value, {length, length},
                     maxReflections, currentReflections, Points, origin, hit);
}

void GunShooter::FireFx() {
    if (!audioSource) return;
    if (audioSource->isPlaying()) audioSource->Stop();
    audioSource->PlayOneShot(FireSound);
}

void GunShooter::spawnGun(const std::string& path) {
    if (!weaponPoint) throw engine::NullReference("the gun character has no weapon point");
    engine::SpawnOptions options;
    options.parent = &weaponPoint->transform();
    // No position: the gun keeps the template's local placement under its new parent.
    engine::GameObject* gun = engine::instantiatePrefab(world(), path, options);
    if (!gun) throw engine::NullReference("no gun template '" + path + "'");
    currentSelectedWeapon.reset(gun);
    engine::Transform* muzzle = gun->transform().GetChild(kMuzzleChild);
    if (!muzzle)
        throw engine::NullReference("gun template '" + path + "' has no second child (muzzle)");
    gunMuzzle.reset(&muzzle->gameObject());
    startPoint = muzzle->position().xy();
}

void GunShooter::takeBullet(const std::string& path, engine::MaterialRef material) {
    currentSelectedBullet = engine::TemplateRef{path};
    if (mats.empty()) mats.resize(1);
    mats[0] = std::move(material);
    if (lr) lr->setMaterials(mats);
}

engine::GameObject& GunShooter::spawnBulletCopy() {
    if (!gunMuzzle) throw engine::NullReference("no gun loaded: there is no muzzle to fire from");
    if (!engine::templateExists(world(), currentSelectedBullet.path))
        throw engine::NullReference("no bullet template '" + currentSelectedBullet.path + "'");
    engine::GameObject* copy =
        engine::spawnTemplate(world(), currentSelectedBullet, gunMuzzle->transform().position());
    if (!copy)
        throw engine::NullReference("no bullet template '" + currentSelectedBullet.path + "'");
    return *copy;
}

}  // namespace orbitkick
