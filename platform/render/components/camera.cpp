/*
 * Finds the scene's main camera and answers conversions for any Camera component. view builds a
 * fresh Camera2D from the shared service's output and logical sizes plus this camera's own
 * position and size, and the conversion methods work on that copy. syncMainCamera goes the other
 * way, writing the main camera's placement into the shared service.
 */
#include "platform/render/components/camera.h"

#include <cmath>

#include "platform/core/world.h"

namespace engine {

namespace {
// A zero, negative or non-finite size (bad scene data, a script) would make every conversion
// divide by zero; the view then keeps the default size instead.
float usableSize(float size) {
    return std::isfinite(size) && size > 1e-4f ? size : Camera2D::kDefaultOrthographicSize;
}
}  // namespace

Camera* Camera::main(const World& world) {
    for (GameObject* root : world.roots()) {
        Camera* found = nullptr;
        root->visit(false, [&](const GameObject& go) {
            if (go.CompareTag(kMainCameraTag))
                for (Camera* c : go.GetComponents<Camera>())
                    if (c->enabled()) {
                        // The break leaves only the component loop; the lambda's result then tells
                        // visit that the search is over.
                        found = c;
                        break;
                    }
            return found == nullptr;
        });
        if (found) return found;
    }
    return nullptr;
}

Camera2D Camera::view() const {
    Camera2D out;
    // Copied first for its output and logical sizes; the position and size are then replaced,
    // leaving the service untouched.
    if (const Camera2D* service = world().service<Camera2D>()) out = *service;
    out.position = transform().position();
    out.orthographicSize = usableSize(orthographicSize);
    return out;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return view().screenToWorldPoint(screen);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return view().worldToScreenPoint(world);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    return view().worldToViewportPoint(world);
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    Camera2D v = view();
    Vector2 p = v.viewportToWorld(viewport.xy());
    // Depth is relative to the camera, so its own z is added back.
    return {p.x, p.y, v.position.z + viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    Vector2 p = view().screenToViewport(screen.xy());
    return {p.x, p.y, screen.z};
}

CameraRay Camera::ScreenPointToRay(Vector2 screen) const {
    return view().screenPointToRay(screen);
}

void Camera::OnEnable() {
    // Other cameras being enabled must not overwrite the main one's view.
    if (Camera::main(world()) == this) syncMainCamera(world());
}

bool syncMainCamera(World& world) {
    Camera* main = Camera::main(world);
    if (!main) return false;
    Camera2D* service = world.service<Camera2D>();
    if (!service) service = &world.emplaceService<Camera2D>();
    // Only position and size are written, so the output and logical sizes already set survive.
    service->position = main->transform().position();
    service->orthographicSize = usableSize(main->orthographicSize);
    return true;
}

}  // namespace engine
