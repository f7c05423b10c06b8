#include "platform/render/components/planet_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/transform.h"
#include "platform/render/components/scene_draw_context.h"
#include "platform/render/renderer2d.h"

namespace engine {

std::string PlanetRenderer::sheetPath() const {
    return sheet.empty() ? "art/planets/" + planet + "_roll.png" : sheet.texture;
}

int PlanetRenderer::currentFrame() const {
    const int frames = std::max(frameCount, 1);
    if (!std::isfinite(rollPhase)) return 0;
    float turn = rollPhase - std::floor(rollPhase);
    return std::clamp(static_cast<int>(turn * static_cast<float>(frames)), 0, frames - 1);
}

void PlanetRenderer::roll(float distance, float angleDeg) {
    const float r = std::max(std::fabs(radius), 1e-4f);
    rollPhase += distance / (2.0f * kPi * r);
    // Keep the phase small so float steps stay fine over a long run.
    rollPhase -= std::floor(rollPhase);
    rollAngle = angleDeg;
}

void PlanetRenderer::OnEnable() {
    lastPosition_ = transform().position().xy();
}

void PlanetRenderer::LateUpdate() {
    Vector2 now = transform().position().xy();
    Vector2 moved = now - lastPosition_;
    lastPosition_ = now;
    if (!followMotion) return;
    float distance = moved.magnitude();
    if (distance < 1e-6f || !std::isfinite(distance)) return;
    // The roll shows on the world-size ball, so a scaled-up ball turns slower.
    Vector3 scale = transform().lossyScale();
    float worldScale = std::max(std::fabs(scale.x), std::fabs(scale.y));
    roll(worldScale > 1e-6f ? distance / worldScale : distance,
         std::atan2(moved.y, moved.x) * kRadToDeg);
}

void PlanetRenderer::render(SceneDrawContext& context) {
    TextureHandle texture = context.texture(sheetPath(), *this);
    if (!texture) return;
    const int frames = std::max(frameCount, 1);
    const float frameWidth = static_cast<float>(texture->width()) / static_cast<float>(frames);
    Vector3 scale = transform().lossyScale();
    SpriteDraw draw;
    draw.texture = texture.get();
    draw.source = {frameWidth * static_cast<float>(currentFrame()), 0.0f, frameWidth,
                   static_cast<float>(texture->height())};
    draw.center = transform().position().xy();
    draw.size = Vector2{std::fabs(scale.x), std::fabs(scale.y)} * (2.0f * std::fabs(radius));
    // The sheet's light falls from above; rolling leftwards shows the mirrored sheet turned less
    // than a quarter, so the light never ends up underneath.
    float angle = std::isfinite(rollAngle) ? std::remainder(rollAngle, 360.0f) : 0.0f;
    if (angle > 90.0f || angle < -90.0f) {
        draw.flipX = true;
        angle = std::remainder(angle + 180.0f, 360.0f);
    }
    draw.rotationDeg = angle;
    draw.tint = color * materialTint();
    context.renderer().drawSprite(draw);
}

}  // namespace engine
