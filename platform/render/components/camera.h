#pragma once
// The scene's camera object. The camera tagged "MainCamera" is the main camera: each frame the
// world's Camera2D service (the one every screen/world/viewport conversion uses) takes its
// position and size, and the output size of the video device.

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/camera2d.h"

namespace engine {

class World;

/// The tag that makes a camera the main one.
inline constexpr const char* kMainCameraTag = "MainCamera";

/// An orthographic camera placed by its object's transform.
class Camera final : public Component {
  public:
    /// Half the visible world height in units (16 x 9 units at 4.5); a size that is not positive
    /// and finite is drawn at the default.
    float orthographicSize = Camera2D::kDefaultOrthographicSize;
    /// The colour of the view behind everything.
    Color backgroundColor = Color::hex(0x0b0f2a);

    /// The first active, enabled camera tagged "MainCamera" in hierarchy order, or nullptr.
    static Camera* main(const World& world);

    /// This camera's view now: its object's position, its size, and the output and logical size
    /// of the world's Camera2D service (the defaults without one).
    Camera2D view() const;

    /// Screen pixels (z = depth in front of the camera) to a world point.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    /// A world point to screen pixels (z = depth in front of the camera).
    Vector3 WorldToScreenPoint(Vector3 world) const;
    /// A world point to viewport (0..1, origin lower left; z = depth).
    Vector3 WorldToViewportPoint(Vector3 world) const;
    /// Viewport (z = depth in front of the camera) to a world point.
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    /// Screen pixels to viewport.
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    /// The camera ray through a screen point.
    CameraRay ScreenPointToRay(Vector2 screen) const;

    /// Keeps the Camera2D service in step as soon as a main camera appears.
    void OnEnable() override;
};

/// Copies the main camera's position and size into the world's Camera2D service (made when
/// missing). Returns false, leaving the service as it is, when there is no main camera.
bool syncMainCamera(World& world);

}  // namespace engine
