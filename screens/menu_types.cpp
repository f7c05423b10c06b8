/*
 * Enters the menu, result, pause and settings components in the engine's global type registry, so
 * that their fields and methods can be reached by name. One function does it all: it returns early
 * if it has run before, calls the registration of the UI, animation, level select and
 * all-levels-done types, then adds its own types one after another. The strings are the names
 * outside callers use, while the member pointers tie them to the code, so a C++ member may be
 * renamed freely but a string may not.
 */
#include "screens/menu_types.h"

#include "ads/ads_types.h"
#include "platform/anim/anim_types.h"
#include "platform/core/reference_fields.h"
#include "platform/core/type_registry.h"
#include "platform/ui/ui_types.h"
#include "play/game_play_ui.h"
#include "screens/all_levels_done.h"
#include "screens/back_key.h"
#include "screens/costume_item.h"
#include "screens/level_completed.h"
#include "screens/level_failed.h"
#include "screens/level_select.h"
#include "screens/panel_switch.h"
#include "screens/pause_menu.h"
#include "screens/settings_screen.h"
#include "screens/toggle_icon.h"
#include "screens/ui_manager.h"
#include "screens/weapon_item.h"

namespace engine {

/// An offer catalogue entry in scene data: {itemName, catName, itemID, boxItemIcon}.
template <>
struct Reflect<LevelCompleted::BoxItem> {
    // Lists the members of a catalogue entry by name. The specialization has to be declared before
    // anything instantiates Reflect for BoxItem, which is why it stands ahead of the registration
    // function.
    static void fields(RecordFields<LevelCompleted::BoxItem>& f) {
        using B = LevelCompleted::BoxItem;
        f.field("itemName", &B::itemName)
            .field("catName", &B::catName)
            .field("itemID", &B::itemID)
            .field("boxItemIcon", &B::boxItemIcon);
    }
};

}  // namespace engine

void registerMenuTypes() {
    engine::TypeRegistry& registry = engine::TypeRegistry::global();
    // UIManager serves as the marker for the whole set. It must not be registered anywhere else on
    // its own, or this function would return here and leave the other types out.
    if (registry.find<UIManager>()) return;
    engine::registerUiTypes();
    engine::registerAnimTypes();
    // Has its own guard on LevelSelect, so it does no harm if the level select types were already
    // registered separately.
    registerLevelSelectTypes();
    registerAllLevelsDoneTypes();
    using C = CostumeItem;
    // The name "setCostume" leads to setCostumeFromPath, so a call by name takes that function's
    // arguments. The other entries carry the names of their members.
    registry.add<C>("CostumeItem")
        .field("icon", &C::icon)
        .field("selectorImg", &C::selectorImg)
        .field("selectBtn", &C::selectBtn)
        .field("costumeID", &C::costumeID)
        .field("Selected", &C::Selected)
        .field("Name", &C::Name)
        .method("getName", &C::getName)
        .method("setCostume", &C::setCostumeFromPath)
        .method("enableCostume", &C::enableCostume)
        .method("selectCostume", &C::selectCostume);
    using W = WeaponItem;
    // Built like the costume entry: "setWeapon" leads to setWeaponFromPath. A change to how one of
    // the two item types is exposed usually belongs in the other as well.
    registry.add<W>("WeaponItem")
        .field("icon", &W::icon)
        .field("selectorImg", &W::selectorImg)
        .field("selectBtn", &W::selectBtn)
        .field("weaponID", &W::weaponID)
        .field("Selected", &W::Selected)
        .field("Name", &W::Name)
        .method("getName", &W::getName)
        .method("setWeapon", &W::setWeaponFromPath)
        .method("enableWeapon", &W::enableWeapon)
        .method("selectWeapon", &W::selectWeapon);

    using U = UIManager;
    // Names are matched as they are spelled, so `notificy`, `videoReaady` and `VideoResut` have to
    // be written exactly so by whoever looks them up. The entries added with readOnly, such as the
    // totals, lockedTiles, rewardReady and currentMenu, are exposed for reading and not for being
    // set by name.
    registry.add<U>("UIManager")
        .field("RateUsPanel", &U::RateUsPanel)
        .field("ExitPanel", &U::ExitPanel)
        .field("MainMenuCanvas", &U::MainMenuCanvas)
        .field("GameplayCanvas", &U::GameplayCanvas)
        .field("MainCanvas", &U::MainCanvas)
        .field("GameplayAnim", &U::GameplayAnim)
        .field("candyTxt", &U::candyTxt)
        .field("levelTxt", &U::levelTxt)
        .field("costumeName", &U::costumeName)
        .field("costumeStyle", &U::costumeStyle)
        .field("CostumeTemplate", &U::CostumeTemplate)
        .field("costumeSlot", &U::costumeSlot)
        .field("CostumeStyles", &U::CostumeStyles)
        .readOnly("totalCostumes", &U::totalCostumes)
        .field("weaponName", &U::weaponName)
        .field("weaponStyle", &U::weaponStyle)
        .field("WeaponTemplate", &U::WeaponTemplate)
        .field("weaponSlot", &U::weaponSlot)
        .field("WeaponStyles", &U::WeaponStyles)
        .readOnly("totalWeapons", &U::totalWeapons)
        .field("LockedTileTemplate", &U::LockedTileTemplate)
        .field("costumeLockedSlot", &U::costumeLockedSlot)
        .field("weaponLockedSlot", &U::weaponLockedSlot)
        .readOnly("lockedTiles", &U::lockedTiles)
        .field("WatchVideoCandyAnim", &U::WatchVideoCandyAnim)
        .field("notificy", &U::notificy)
        .field("watchVideoRewardedTxt", &U::watchVideoRewardedTxt)
        .readOnly("rewardReady", &U::rewardReady)
        .readOnly("videoReaady", &U::videoReaady)
        .field("jellyTemplateFx", &U::jellyTemplateFx)
        .readOnly("canPlayGame", &U::canPlayGame)
        .field("SubMenues", &U::SubMenues)
        .readOnly("currentMenu", &U::currentMenu)
        .method("OpenMenu", &U::OpenMenu)
        .method("OpenGame", &U::OpenGame)
        .method("OpenLevel", &U::OpenLevel)
        .method("OpenSubMenu", &U::OpenSubMenu)
        .method("CloseSubMenu", &U::CloseSubMenu)
        .method("OpenRatePanel", &U::OpenRatePanel)
        .method("RateUS", &U::RateUS)
        .method("OpenExitPanel", &U::OpenExitPanel)
        .method("ExitGame", &U::ExitGame)
        .method("WatchVideoToGetReward", &U::WatchVideoToGetReward)
        .method("UpdateUI", &U::UpdateUI)
        .method("UpdatePlayerSelection", &U::UpdatePlayerSelection)
        .method("UpdateWeaponSelection", &U::UpdateWeaponSelection)
        .method("OnItemAdded", &U::OnItemAdded)
        .method("OnRewardedVideoReady", &U::OnRewardedVideoReady)
        .method("VideoResut", &U::VideoResut);

    using L = LevelCompleted;
    // "Stars" and "stars" are two separate entries that differ only in case, so neither can stand
    // in for the other. The counting values startValue, fillToValue, timeValue and canCountXps are
    // ordinary fields and can be set by name, while canShowBox and myLevel can only be read.
    registry.add<L>("LevelCompleted")
        .field("boxItems", &L::boxItems)
        .field("selectedItemBox", &L::selectedItemBox)
        .field("Stars", &L::Stars)
        .field("playerSuiteStyle", &L::playerSuiteStyle)
        .field("xpFillerObject", &L::xpFillerObject)
        .field("costumeReady", &L::costumeReady)
        .field("otherStats", &L::otherStats)
        .field("xpFillSlider", &L::xpFillSlider)
        .field("isSkinReady", &L::isSkinReady)
        .field("XpsPecentageTxt", &L::XpsPecentageTxt)
        .field("currentXpsTxt", &L::currentXpsTxt)
        .field("jellyTxt", &L::jellyTxt)
        .field("levelTxt", &L::levelTxt)
        .field("purchaseTxt", &L::purchaseTxt)
        .field("stars", &L::stars)
        .field("skinXp", &L::skinXp)
        .field("playerXps", &L::playerXps)
        .field("currentLevelXp", &L::currentLevelXp)
        .field("timeToReach", &L::timeToReach)
        .readOnly("canShowBox", &L::canShowBox)
        .readOnly("myLevel", &L::myLevel)
        .field("startValue", &L::startValue)
        .field("fillToValue", &L::fillToValue)
        .field("timeValue", &L::timeValue)
        .field("canCountXps", &L::canCountXps)
        .field("WatchVideoButton", &L::WatchVideoButton)
        .field("purchaseItem", &L::purchaseItem)
        .method("setLevelData", &L::setLevelData)
        .method("NextLevel", &L::NextLevel)
        .method("GoToMain", &L::GoToMain)
        .method("LoseSkin", &L::LoseSkin)
        .method("getItemByCurrency", &L::getItemByCurrency)
        .method("getItemByVideo", &L::getItemByVideo)
        .method("OnWatchVideo", &L::OnWatchVideo)
        .method("offerPrice", &L::offerPrice);
    using F = LevelFailed;
    // currentPlayLevel, t and OnWatchVideo are private in LevelFailed. Taking their addresses
    // compiles only because the class names registerMenuTypes as a friend, so moving this block
    // into another function means changing that friend declaration too. timerForReplay is a plain
    // field, which lets the length of the skip offer be set without touching the code; its default
    // is 5 seconds.
    registry.add<F>("LevelFailed")
        .field("WatchVideoPanel", &F::WatchVideoPanel)
        .field("otherStats", &F::otherStats)
        .field("skipLevelBtn", &F::skipLevelBtn)
        .field("JellyTxt", &F::JellyTxt)
        .field("LevelTxt", &F::LevelTxt)
        .field("TimerTxt", &F::TimerTxt)
        .field("timerFiller", &F::timerFiller)
        .field("timerForReplay", &F::timerForReplay)
        .field("WatchVideoSkip", &F::WatchVideoSkip)
        .readOnly("currentPlayLevel", &F::currentPlayLevel)
        .readOnly("t", &F::t)
        .method("setLevelData", &F::setLevelData)
        .method("ReplayGame", &F::ReplayGame)
        .method("GoToMain", &F::GoToMain)
        .method("SkipThisLevel", &F::SkipThisLevel)
        .method("OnWatchVideo", &F::OnWatchVideo);

    // Needs no fields, since Show and Hide act on the object the component sits on. Only the two
    // methods have to be found by name, for buttons to call.
    registry.add<PanelSwitch>("PanelSwitch")
        .method("Show", &PanelSwitch::Show)
        .method("Hide", &PanelSwitch::Hide);
    // The four fields are the screens the component refers to, and Back is the one operation
    // callable by name.
    registry.add<BackKey>("BackKey")
        .field("menu", &BackKey::menu)
        .field("levelComplete", &BackKey::levelComplete)
        .field("levelFailed", &BackKey::levelFailed)
        .field("settings", &BackKey::settings)
        .method("Back", &BackKey::Back);
    using P = PauseMenu;
    // isPaused can only be read by name because setPaused has to change it together with the
    // world's pause and the panel. Setting the flag alone would leave game time running while the
    // menu took the level for paused. canPause is not entered: Pause checks it itself, so a call
    // by name outside a level does nothing.
    registry.add<P>("PauseMenu")
        .readOnly("isPaused", &P::isPaused)
        .field("panel", &P::panel)
        .field("hud", &P::hud)
        .field("menu", &P::menu)
        .field("levelComplete", &P::levelComplete)
        .field("levelFailed", &P::levelFailed)
        .field("settingsScreen", &P::settingsScreen)
        .field("retryButton", &P::retryButton)
        .field("homeButton", &P::homeButton)
        .method("Pause", &P::Pause)
        .method("Resume", &P::Resume)
        .method("Retry", &P::Retry)
        .method("OpenSettings", &P::OpenSettings)
        .method("Home", &P::Home)
        .method("Back", &P::Back);
    using S = SettingsScreen;
    // The sliders, toggles and the two pages are entered as fields to be bound by name. Of the
    // operations only ShowPage and Close are entered, so a button can switch pages or close the
    // screen but reach nothing else here.
    registry.add<S>("SettingsScreen")
        .field("musicSlider", &S::musicSlider)
        .field("sfxSlider", &S::sfxSlider)
        .field("uiScaleSlider", &S::uiScaleSlider)
        .field("fullscreenToggle", &S::fullscreenToggle)
        .field("vsyncToggle", &S::vsyncToggle)
        .field("highContrastToggle", &S::highContrastToggle)
        .field("reducedMotionToggle", &S::reducedMotionToggle)
        .field("generalPage", &S::generalPage)
        .field("controlsPage", &S::controlsPage)
        .method("ShowPage", &S::ShowPage)
        .method("Close", &S::Close);
    // Has fields only: the toggle, the image and the two sprites are bound by name, and there is
    // no operation to call.
    registry.add<ToggleIcon>("ToggleIcon")
        .field("toggle", &ToggleIcon::toggle)
        .field("image", &ToggleIcon::image)
        .field("onSprite", &ToggleIcon::onSprite)
        .field("offSprite", &ToggleIcon::offSprite);
}
