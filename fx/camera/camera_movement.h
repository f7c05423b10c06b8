#pragma once
// A scrolling camera (or any object): it eases toward a point that advances at a fixed speed
// along the axis the scene's SpaceManager names, starting from the object's own position.

#include "platform/core/component.h"

/// Moves its object steadily in the scene's scroll direction.
class CameraMovement : public engine::Component {
  public:
    /// World units per second of the advancing point.
    float cameraSpeed = 8.0f;
    /// The advancing point over `cameraSpeed`, in seconds.
    float currentScrollPosition = 0.0f;

    /// Starts the count from the object's position along the scroll axis.
    void Start() override;
    /// Advances the point and closes a frame-time share of the gap to it.
    void Update() override;
};
