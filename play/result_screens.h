#pragma once
// The screens the play hands over to when an attempt ends or the player leaves the level: the two
// result screens and the main menu. They sit above the play loop (they restart and continue it),
// so the HUD reaches them through these interfaces. The scene names the components
// (`GamePlayUI.levelComplete`, `GamePlayUI.levelFailed`, `GameController.uiManager`); a scene
// without one stops the hand-over where it is.

#include <cstdint>

namespace orbitkick {

/// The won-level screen.
class LevelCompletedScreen {
  public:
    /// Opens the screen: the level won, the currency of the attempt, the XP it earned, the XP
    /// held, the XP the next costume needs and the stars earned.
    virtual void setLevelData(std::int32_t currentLevel, std::int32_t earnedJellies,
                              std::int32_t levelXp, std::int32_t playerXpsPoint,
                              std::int32_t nextSkinXp, std::int32_t starEarned) = 0;

  protected:
    ~LevelCompletedScreen() = default;
};

/// The lost-level screen.
class LevelFailedScreen {
  public:
    /// Opens the screen for the lost level with the attempt's currency.
    virtual void setLevelData(std::int32_t currentLevel, std::int32_t earnedJellies) = 0;

  protected:
    ~LevelFailedScreen() = default;
};

/// The main menu.
class MainMenuScreen {
  public:
    /// Shows the main-menu screen.
    virtual void OpenMenu() = 0;

  protected:
    ~MainMenuScreen() = default;
};

}  // namespace orbitkick
