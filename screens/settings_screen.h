#pragma once
// The Settings screen, opened from the main menu and from the pause menu: sliders for the music
// and effects volume and the HUD and menu size, switches for fullscreen, vsync, the colour-blind
// guide line and reduced motion, and a Controls page listing every key and button. The widgets
// call the game's settings directly; opening the screen shows the values in force.

#include <string>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"

/// The settings screen's two pages and the widgets it fills in.
class SettingsScreen : public engine::Component {
  public:
    engine::Ref<engine::Slider> musicSlider;
    engine::Ref<engine::Slider> sfxSlider;
    engine::Ref<engine::Slider> uiScaleSlider;
    engine::Ref<engine::Toggle> fullscreenToggle;
    engine::Ref<engine::Toggle> vsyncToggle;
    engine::Ref<engine::Toggle> highContrastToggle;
    engine::Ref<engine::Toggle> reducedMotionToggle;
    /// The page of sliders and switches, and the page of controls.
    engine::Ref<engine::GameObject> generalPage;
    engine::Ref<engine::GameObject> controlsPage;

    /// Shows the values in force, on the first page.
    void OnEnable() override;
    /// Keeps fullscreen in step with F11 while the screen is open.
    void LateUpdate() override;
    /// Shows the page named "General" or "Controls".
    void ShowPage(const std::string& page);
    /// Hides the screen.
    void Close();

  private:
    void showValues();
};
