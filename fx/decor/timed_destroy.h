#pragma once
// Effects that remove themselves: after a wait from each enabling, after a delay from start, and
// an empty marker kept on particle templates.

#include "platform/core/component.h"
#include "platform/core/coroutine.h"

/// Destroys its object `destructionTime` seconds after each enabling.
class VisualEffect : public engine::Component {
  public:
    /// Seconds from enabling to destruction.
    float destructionTime = 0.0f;

    /// Starts the wait.
    void OnEnable() override;

  private:
    /// Waits, then destroys the object.
    engine::Task destroyLater();
};

/// Destroys its object `timeToDestroy` seconds after start.
class destroyThisObject : public engine::Component {
  public:
    /// Seconds from start to destruction.
    float timeToDestroy = 0.0f;

    /// Schedules the destruction.
    void Start() override;
};

/// A marker on timed particle effects; it does nothing.
class PEDestoryTimed : public engine::Component {};
