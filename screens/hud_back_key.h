#pragma once
// Esc (the desktop's back key) in a level: with a pause menu it pauses the level (and while
// paused goes back through the pause menu); without one it leaves to the menu through the HUD's
// leave path, as the HUD's leave button does. The wait after a won level counts as the level
// (leaving there credits the win). It does nothing under a full-screen ad, while a result screen
// is open (that screen's back key answers) and on the menu (the menu's back key answers). It acts
// after every Update of the frame, so that the menu it opens does not also take the same press.

#include "platform/core/component.h"
#include "platform/core/object.h"

class GamePlayUI;
class UIManager;
class LevelCompleted;
class LevelFailed;
class PauseMenu;

/// The back key of the in-level HUD.
class HudBackKey : public engine::Component {
  public:
    /// The HUD whose leave path answers.
    engine::Ref<GamePlayUI> hud;
    /// The menu manager, whose gameplay canvas tells that a level is on screen.
    engine::Ref<UIManager> menu;
    /// The level-complete screen.
    engine::Ref<LevelCompleted> levelComplete;
    /// The level-failed screen.
    engine::Ref<LevelFailed> levelFailed;
    /// The pause menu that Esc opens in a level (none: Esc leaves).
    engine::Ref<PauseMenu> pauseMenu;

    /// Answers an Esc press of this frame, after the frame's other back keys.
    void LateUpdate() override;
    /// What one press of back does now (also for scripts and tests).
    void Back();
};
