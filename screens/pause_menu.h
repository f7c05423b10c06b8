#pragma once
// The pause of a level: Esc (through the HUD's back key), the gamepad's Start (Pause by name) and
// losing focus in a level stop game time (physics, timed sequences, tweens, countdowns and ad
// timers) and show Resume, Retry, Settings and Home. Regaining focus leaves it paused. Retry
// takes the HUD's replay path and Home its leave path, also in the wait after a won level (that
// path credits the win without its screen). Losing focus on a result screen pauses too, so its
// countdown waits for the player; there Retry and Home are held back, since the screen's own
// controls lead on. The controller's state is never `Paused`: the pause is `isPaused` here.

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"

class GamePlayUI;
class UIManager;
class LevelCompleted;
class LevelFailed;

/// The pause menu of a level.
class PauseMenu : public engine::Component {
  public:
    /// The game is paused (game time stands still).
    bool isPaused = false;
    /// The pause screen (hidden while playing).
    engine::Ref<engine::CanvasGroup> panel;
    /// The HUD whose replay and leave paths Retry and Home take.
    engine::Ref<GamePlayUI> hud;
    /// The menu manager, whose canvases tell that a level is on screen.
    engine::Ref<UIManager> menu;
    /// The result screens: with one open there is no level to pause.
    engine::Ref<LevelCompleted> levelComplete;
    engine::Ref<LevelFailed> levelFailed;
    /// The settings screen the Settings button opens.
    engine::Ref<engine::GameObject> settingsScreen;
    /// Held back while paused over a result screen.
    engine::Ref<engine::Button> retryButton;
    engine::Ref<engine::Button> homeButton;

    /// Whether a level is being played now (so that it may pause).
    bool canPause() const;
    /// Pauses the level in play (nothing outside a level or when already paused).
    void Pause();
    /// Hides the menu and lets game time run again.
    void Resume();
    /// Resumes and restarts the level (the HUD's replay path).
    void Retry();
    /// Opens the settings screen over the pause menu.
    void OpenSettings();
    /// Resumes and leaves to the main menu (the HUD's leave path).
    void Home();
    /// What the back key does while paused: closes the settings screen, else resumes.
    void Back();

    /// Hidden at the start.
    void Start() override;
    /// Losing focus in a level or on its result screens pauses; regaining it does nothing.
    void OnApplicationFocus(bool hasFocus) override;
    /// Keeps the held-back buttons in step with the result screens.
    void LateUpdate() override;
    /// Game time runs again when the menu goes.
    void OnDisable() override;

  private:
    /// A level's screens are up (play, its waits or its result screens), not the menu.
    bool levelOnScreen() const;
    bool resultScreenOpen() const;
    void setPaused(bool paused);
    bool settingsOpen() const;
};
