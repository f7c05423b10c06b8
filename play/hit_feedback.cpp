/*
 * Stateless helpers shared by projectile hits: each call looks up the camera or the audio
 * controller in the world afresh. One camera lookup throws when there is none, the other falls
 * back to a zero point, and a missing audio controller just means silence.
 */
#include "play/hit_feedback.h"

#include "fx/fx_controller.h"
#include "platform/core/world.h"
#include "platform/render/components/camera.h"

namespace orbitkick {

namespace {
// Rewards are drawn from 5 to 15 with 15 left out.
constexpr int kRewardMin = 5;
constexpr int kRewardEnd = 15;
constexpr float kPopupAboveHit = 0.1f;
}  // namespace

engine::Camera& mainCamera(const engine::World& world) {
    engine::Camera* camera = engine::Camera::main(world);
    if (!camera) throw engine::NullReference("no main camera in the scene");
    return *camera;
}

engine::Vector2 hitPopupSpot(const engine::World& world, engine::Vector3 hitPosition) {
    const engine::Camera* camera = engine::Camera::main(world);
    if (!camera) return {};
    // Viewport height runs from 0 to 1, so the offset is a tenth of the screen: a hit at (0.5,
    // 0.4) gives (0.5, 0.5).
    return camera->WorldToViewportPoint(hitPosition).xy() + engine::Vector2{0.0f, kPopupAboveHit};
}

int drawHitReward(engine::World& world) {
    return world.random().rangeInt(kRewardMin, kRewardEnd);
}

void playProjectileSound(const engine::World& world, const engine::AudioClipRef& clip) {
    if (FxController* fx = FxController::In(world)) fx->bulletFx(clip);
}

}  // namespace orbitkick
