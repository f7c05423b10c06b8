/*
 * Converts points between screen, viewport, world and canvas. Every mapping starts from the
 * letterboxed rectangle that viewportRect derives from the output and logical sizes. Screen and
 * world points meet in viewport coordinates, while canvas points scale straight to and from the
 * rectangle. Nothing is cached, so a changed position or size counts from the next call.
 */
#include "platform/render/camera2d.h"

#include <cmath>

namespace engine {

void Camera2D::setOutputSize(Vector2 pixels) {
    // The floor of 1 keeps the aspect division in viewportRect away from zero.
    output_ = {std::max(pixels.x, 1.0f), std::max(pixels.y, 1.0f)};
}

void Camera2D::setLogicalSize(Vector2 size) {
    // Both sides must be positive, so {1280, 0} changes nothing.
    if (size.x > 0.0f && size.y > 0.0f) logical_ = size;
}

Rect Camera2D::viewportRect() const {
    const float aspect = logical_.x / logical_.y;
    // Whole pixels keep the bars crisp; the fitted side is rounded, the offset split evenly.
    if (output_.x / output_.y > aspect) {
        // A 1000x500 output at 16:9 gives a width of 889 and a left bar of floor(55.5) = 55,
        // leaving 56 on the right.
        float width = std::min(std::round(output_.y * aspect), output_.x);
        return {std::floor((output_.x - width) * 0.5f), 0.0f, width, output_.y};
    }
    float height = std::min(std::round(output_.x / aspect), output_.y);
    return {0.0f, std::floor((output_.y - height) * 0.5f), output_.x, height};
}

float Camera2D::pixelsPerUnit() const {
    // A view 720 pixels high at size 4.5 gives 720 / 9 = 80.
    return viewportRect().height / (2.0f * orthographicSize);
}

float Camera2D::canvasScale() const {
    return viewportRect().height / logical_.y;
}

Vector2 Camera2D::worldViewSize() const {
    Rect view = viewportRect();
    // Uses the rounded rectangle's shape, not the logical one, so a unit spans equally many pixels
    // across and up.
    return {2.0f * orthographicSize * view.width / view.height, 2.0f * orthographicSize};
}

Vector2 Camera2D::screenToViewport(Vector2 screen) const {
    Rect view = viewportRect();
    // Screen y grows downward and viewport y upward, hence the flip. Points on the bars land
    // outside 0..1.
    return {(screen.x - view.x) / view.width, 1.0f - (screen.y - view.y) / view.height};
}

Vector2 Camera2D::viewportToScreen(Vector2 viewport) const {
    Rect view = viewportRect();
    return {view.x + viewport.x * view.width, view.y + (1.0f - viewport.y) * view.height};
}

Vector2 Camera2D::viewportToWorld(Vector2 viewport) const {
    Vector2 size = worldViewSize();
    return {position.x + (viewport.x - 0.5f) * size.x, position.y + (viewport.y - 0.5f) * size.y};
}

Vector2 Camera2D::worldToViewport(Vector2 world) const {
    Vector2 size = worldViewSize();
    return {(world.x - position.x) / size.x + 0.5f, (world.y - position.y) / size.y + 0.5f};
}

Vector2 Camera2D::screenToWorld(Vector2 screen) const {
    return viewportToWorld(screenToViewport(screen));
}

Vector2 Camera2D::worldToScreen(Vector2 world) const {
    return viewportToScreen(worldToViewport(world));
}

Vector2 Camera2D::canvasToScreen(Vector2 canvas) const {
    Rect view = viewportRect();
    return {view.x + canvas.x * view.width / logical_.x,
            view.y + canvas.y * view.height / logical_.y};
}

Vector2 Camera2D::screenToCanvas(Vector2 screen) const {
    Rect view = viewportRect();
    return {(screen.x - view.x) * logical_.x / view.width,
            (screen.y - view.y) * logical_.y / view.height};
}

Vector3 Camera2D::screenToWorldPoint(Vector3 screen) const {
    Vector2 w = screenToWorld(screen.xy());
    // Depth counts from the camera: at z -10, a depth of 10 lands on z 0.
    return {w.x, w.y, position.z + screen.z};
}

Vector3 Camera2D::worldToScreenPoint(Vector3 world) const {
    Vector2 s = worldToScreen(world.xy());
    return {s.x, s.y, world.z - position.z};
}

Vector3 Camera2D::worldToViewportPoint(Vector3 world) const {
    Vector2 v = worldToViewport(world.xy());
    return {v.x, v.y, world.z - position.z};
}

CameraRay Camera2D::screenPointToRay(Vector2 screen) const {
    Vector2 w = screenToWorld(screen);
    return {{w.x, w.y, position.z}, {0.0f, 0.0f, 1.0f}};
}

}  // namespace engine
