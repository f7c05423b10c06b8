#pragma once
// Esc (the desktop's back key) on the menu and the result screens: it closes the settings
// screen, the quit or rate panel, then an open sub-menu, and on the bare main menu asks whether to
// quit; on a result screen it declines an open item offer and otherwise goes home once the controls
// are shown. In a level the HUD's back key answers it; a full-screen ad takes it first (it closes).

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

class UIManager;
class LevelCompleted;
class LevelFailed;

/// The back key of the menu and the result screens.
class BackKey : public engine::Component {
  public:
    /// The menu manager whose panels and sub-menus close.
    engine::Ref<UIManager> menu;
    /// The level-complete screen.
    engine::Ref<LevelCompleted> levelComplete;
    /// The level-failed screen.
    engine::Ref<LevelFailed> levelFailed;
    /// The settings screen, when opened from the menu.
    engine::Ref<engine::GameObject> settings;

    /// Answers an Esc press of this frame.
    void Update() override;
    /// What one press of back does now (also for scripts and tests).
    void Back();
};
