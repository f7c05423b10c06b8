#pragma once
// Keyboard and gamepad play of a level, through the touch area's own pointer path: Space or
// Enter (a pad's A) presses the pointer at the character's foot, Left/Right (A/D, the D-pad) turn
// a virtual finger around the foot (Shift for fine steps; the left stick points it directly), and
// Space or Enter again lets go, which kicks. The character eases its aim toward that finger
// exactly as it does toward a real one. R retries through the HUD's replay path, a pad's Start
// pauses. While the level can be aimed the keys are the level's: menus' focus keys wait.

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

class Controls;

/// Sits beside Controls on the play screen's touch area.
class KeyControls : public engine::Component {
  public:
    /// The touch area's controls the virtual finger works.
    engine::Ref<Controls> controls;
    /// One turn of Left or Right, degrees.
    float turnStepDeg = 2.0f;
    /// One turn with Shift held, degrees.
    float fineStepDeg = 0.25f;
    /// A held turn key repeats after this long, then once per `repeatSec`.
    float repeatDelaySec = 0.3f;
    float repeatSec = 1.0f / 30.0f;
    /// Distance of the virtual finger from the foot, world units.
    float aimRadius = 1.5f;
    /// Stick deflection (0..1) below which the stick does not aim.
    float stickDeadZone = 0.5f;
    /// The virtual finger is held (between the first and the second Space).
    bool aiming = false;
    /// The virtual finger's angle around the foot, degrees counter-clockwise from the right.
    float aimAngleDeg = 0.0f;

    /// Keys and pad, once per frame.
    void Update() override;

  private:
    bool canAimNow() const;
    void startAiming();
    void kick();
    void turn(float deltaTime);
    void placeFinger();
    void retry();
    void pause();
    engine::Vector2 footWorld() const;
    engine::Vector2 toScreen(engine::Vector2 world) const;

    /// Seconds the turn key has been held; negative when none is.
    float turnHeldSec_ = -1.0f;
    float sinceRepeat_ = 0.0f;
    /// A retry waits one frame after letting go, so the release reaches no player.
    bool retryPending_ = false;
};
