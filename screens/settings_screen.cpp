/*
 * Copies the stored settings into the widgets whenever the screen is enabled, then watches the
 * fullscreen value while it stays open. Data flows only from the settings to the widgets here, and
 * a widget that is not assigned is skipped.
 */
#include "screens/settings_screen.h"

#include "fx/game_settings.h"

void SettingsScreen::OnEnable() {
    ShowPage("General");
    showValues();
}

void SettingsScreen::showValues() {
    const GameSettings* settings = GameSettings::In(world());
    if (!settings) return;
    // Quietly: showing a value must not store it again.
    if (auto* s = musicSlider.get()) s->SetValueWithoutNotify(settings->musicVolume);
    if (auto* s = sfxSlider.get()) s->SetValueWithoutNotify(settings->sfxVolume);
    if (auto* s = uiScaleSlider.get()) s->SetValueWithoutNotify(settings->uiScale);
    if (auto* t = fullscreenToggle.get()) t->SetIsOnWithoutNotify(settings->fullscreen);
    if (auto* t = vsyncToggle.get()) t->SetIsOnWithoutNotify(settings->vsync);
    if (auto* t = highContrastToggle.get()) t->SetIsOnWithoutNotify(settings->highContrastLine);
    if (auto* t = reducedMotionToggle.get()) t->SetIsOnWithoutNotify(settings->reducedMotion);
}

void SettingsScreen::LateUpdate() {
    const GameSettings* settings = GameSettings::In(world());
    engine::Toggle* toggle = fullscreenToggle.get();
    // Compared first, so the toggle is touched only when fullscreen was changed from outside it.
    if (settings && toggle && toggle->isOn() != settings->fullscreen)
        toggle->SetIsOnWithoutNotify(settings->fullscreen);
}

void SettingsScreen::ShowPage(const std::string& page) {
    // Any name other than "Controls" shows the general page, so a misspelt name never leaves both
    // pages hidden.
    if (generalPage) generalPage->SetActive(page != "Controls");
    if (controlsPage) controlsPage->SetActive(page == "Controls");
}

void SettingsScreen::Close() {
    gameObject().SetActive(false);
}
