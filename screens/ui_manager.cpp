/*
 * Runs the main menu: it switches canvases, builds the costume and weapon tiles from the store's
 * data, starts levels and pays candies for a rewarded video. Store events drive the tiles: a data
 * sync rebuilds the lists and unlocks play, later events add a tile or move the selection. The
 * video offer passes through three steps that share rewardReady and videoReaady: the ready
 * notification sets the amount, the button requests the video through the claim, and the result
 * handler pays. Store and ads handlers are bound to this object, so they must be removed when it
 * is disabled.
 */
#include "screens/ui_manager.h"

#include "ads/ads_manager.h"
#include "fx/fx_controller.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/data/scene_loader.h"
#include "platform/services/analytics.h"
#include "platform/services/application.h"
#include "platform/services/preferences.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "play/game_controller.h"
#include "play/game_play_ui.h"
#include "play/screen_exit.h"
#include "screens/screen_access.h"
#include "store/game_store.h"
#include "store/game_store_event_handler.h"

using Brindle::GooglesAdsMediation::AdsManager;
using Brindle::GooglesAdsMediation::OnRewardedVideo;
using Brindle::GooglesAdsMediation::OnRewardedVideoClosed;
using Brindle::GooglesAdsMediation::OnRewardedVideoLoaded;
using Brindle::GooglesAdsMediation::RewardedVideoResult;
using Brindle::GooglesAdsMediation::RewardType;
using StoreManagement::GameStoreEventHandler;

namespace {

constexpr std::int32_t kCandyVideoValue = 1;
constexpr int kFewestCandies = 10;
// The upper bound is itself left out, so an offer lies between 10 and 49 candies.
constexpr int kMostCandiesExcluded = 50;

/// A shown copy of `templ` as the last child of `parent`.
engine::GameObject& spawnUnder(engine::GameObject& templ, engine::GameObject& parent) {
    engine::SpawnOptions options;
    options.parent = &parent.transform();
    engine::GameObject& copy = engine::Instantiate(templ, options);
    // Activated explicitly, so a template kept hidden in the scene still yields a visible copy.
    copy.SetActive(true);
    return copy;
}

void show(const engine::Ref<engine::CanvasGroup>& group, bool shown) {
    group->setShown(shown);
}

}  // namespace

// Both handlers point at this object, so the claim must be dropped before the object goes away;
// OnDisable does that.
UIManager::UIManager()
    : videoClaim_(OnRewardedVideo::bind<&UIManager::VideoResut>(*this),
                  OnRewardedVideoClosed::bind<&UIManager::onVideoClosed>(*this)) {
}

void UIManager::OnEnable() {
    // Play stays locked until UpdateUI has run on the store's data; OpenGame and OpenLevel do
    // nothing before then.
    canPlayGame = false;
    totalCostumes.clear();
    totalWeapons.clear();
    subscribe();
}

void UIManager::OnDisable() {
    unsubscribe();
    videoClaim_.drop();
}

void UIManager::subscribe() {
    // Guards against a second enable, which would otherwise subscribe the handlers twice and add
    // two tiles for one new item.
    if (subscribed_) return;
    subscribed_ = true;
    GameStoreEventHandler::OnDataSyncEvt.subscribe(
        GameStoreEventHandler::OnDataSync::bind<&UIManager::UpdateUI>(*this));
    GameStoreEventHandler::OnPlayerSelectedEvt.subscribe(
        GameStoreEventHandler::OnPlayerSelected::bind<&UIManager::UpdatePlayerSelection>(*this));
    GameStoreEventHandler::OnWeaponSelectedEvt.subscribe(
        GameStoreEventHandler::OnWeaponSelected::bind<&UIManager::UpdateWeaponSelection>(*this));
    GameStoreEventHandler::OnAddingItemEvt.subscribe(
        GameStoreEventHandler::OnItemAdded::bind<&UIManager::OnItemAdded>(*this));
    AdsManager::rewardAdsReadyCallBack.subscribe(
        OnRewardedVideoLoaded::bind<&UIManager::OnRewardedVideoReady>(*this));
}

void UIManager::unsubscribe() {
    if (!subscribed_) return;
    subscribed_ = false;
    // Each binding must name the same method and object as in subscribe, or its handler would stay
    // in the list; a handler added there needs its line here too.
    GameStoreEventHandler::OnDataSyncEvt.unsubscribe(
        GameStoreEventHandler::OnDataSync::bind<&UIManager::UpdateUI>(*this));
    GameStoreEventHandler::OnPlayerSelectedEvt.unsubscribe(
        GameStoreEventHandler::OnPlayerSelected::bind<&UIManager::UpdatePlayerSelection>(*this));
    GameStoreEventHandler::OnWeaponSelectedEvt.unsubscribe(
        GameStoreEventHandler::OnWeaponSelected::bind<&UIManager::UpdateWeaponSelection>(*this));
    GameStoreEventHandler::OnAddingItemEvt.unsubscribe(
        GameStoreEventHandler::OnItemAdded::bind<&UIManager::OnItemAdded>(*this));
    AdsManager::rewardAdsReadyCallBack.unsubscribe(
        OnRewardedVideoLoaded::bind<&UIManager::OnRewardedVideoReady>(*this));
}

void UIManager::Start() {
    OpenMenu();
    engine::Preferences& preferences = orbitkick::preferencesOf(world());
    // First values only: later starts keep whatever the game last wrote.
    const std::pair<const char*, int> firstValues[] = {
        {orbitkick::kLevelPlayedKey, orbitkick::kWinsPerGameOverVideo},
        {orbitkick::kMainScreenKey, orbitkick::kExitsPerInterstitial},
        {orbitkick::kRateUsKey, 1}};
    for (const auto& [key, value] : firstValues)
        if (!preferences.HasKey(key)) preferences.SetInt(key, value);
}

void UIManager::showProgress() {
    const StoreManagement::GameStore& store = orbitkick::storeOf(world());
    orbitkick::setText(levelTxt, orbitkick::spaceLabel(store.getCurrentLevel()));
    orbitkick::setText(candyTxt, std::to_string(store.getTotalCurrency()));
}

void UIManager::OpenMenu() {
    show(MainMenuCanvas, true);
    show(GameplayCanvas, false);
    showProgress();
    if (FxController* fx = FxController::In(world())) fx->PlayBG(true);
}

void UIManager::OpenGame() {
    if (!canPlayGame) return;
    // Play is always the saved level, whatever was replayed from the level select before.
    GameController& controller = orbitkick::levelController();
    if (controller.replayLevel != 0) controller.PreLoadLevel();
    startChosenLevel();
}

bool UIManager::OpenLevel(std::int32_t number) {
    if (!canPlayGame) return false;
    // Asked before anything changes on screen, so a refused number leaves the menu open and its
    // video claim in place.
    if (!orbitkick::levelController().chooseLevelNumber(number)) return false;
    startChosenLevel();
    return true;
}

void UIManager::startChosenLevel() {
    // Leaving the menu leaves its offer: a video it asked for pays nothing later.
    videoClaim_.drop();
    show(GameplayCanvas, true);
    show(MainMenuCanvas, false);
    // Loads what the controller currently has chosen, so OpenGame and OpenLevel must settle the
    // level before calling this.
    orbitkick::levelController().loadLevel();
    if (FxController* fx = FxController::In(world())) fx->PlayBG(false);
}

void UIManager::OpenSubMenu(const std::string& menuName) {
    show(MainCanvas, false);
    for (const engine::Ref<engine::CanvasGroup>& group : SubMenues) {
        // Pages are found by the name of their game object, so renaming one in the scene breaks
        // the button that opens it. The first match wins and is remembered for CloseSubMenu.
        if (group && group->gameObject().name() == menuName) {
            currentMenu = group;
            show(group, true);
            return;
        }
    }
}

void UIManager::CloseSubMenu() {
    show(MainCanvas, true);
    if (currentMenu) show(currentMenu, false);
    // Level and candy count are read again, as they may have changed while the page covered the
    // menu.
    showProgress();
}

void UIManager::OpenRatePanel() {
    orbitkick::setShown(RateUsPanel, true);
    if (auto* ads = orbitkick::adsOf(world())) ads->ShowInterstitial();
}

void UIManager::RateUS() {
    world().requireService<engine::Application>().OpenURL(rateStoreUrl());
}

void UIManager::OpenExitPanel() {
    orbitkick::setShown(ExitPanel, true);
    if (auto* ads = orbitkick::adsOf(world())) ads->ShowInterstitial();
}

// Uses Instance rather than storeOf, which throws: a scene without a store must still be able to
// quit.
void UIManager::ExitGame() {
    // Progress first: the quit must never cost the player anything.
    if (auto* store = StoreManagement::GameStore::Instance(world())) store->Save();
    world().requireService<engine::Application>().Quit();
}

// Rebuilds the tile lists from the store in one pass over its categories, then draws the
// silhouettes and applies the selection. The silhouettes have to wait until the loop ends, because
// showLockedTiles counts the owned tiles.
void UIManager::UpdateUI() {
    canPlayGame = true;
    totalCostumes.clear();
    totalWeapons.clear();
    // Stays 0 when no owned item is marked selected; the owned tile with ID 0, if there is one, is
    // then shown as chosen, while the store's selected ID is left alone. If several are marked,
    // the last one wins.
    std::int32_t playerID = 0;
    std::int32_t weaponID = 0;
    StoreManagement::GameStore& store = orbitkick::storeOf(world());
    for (const StoreManagement::Category& category : store.storeData.totalCategories) {
        const bool costumes = category.Name == StoreManagement::kCostumes;
        const bool weapons = category.Name == StoreManagement::kWeapons;
        if (!costumes && !weapons) continue;
        for (const StoreManagement::Item& item : category.totalItems) {
            // Items not yet owned get no tile here; showLockedTiles draws them.
            if (!item.isPurchased) continue;
            if (costumes) {
                CostumeItem& tile = addCostumeTile(item.ID, item.Name);
                if (item.isSelected) {
                    playerID = item.ID;
                    store.storeData.selectedPlayer = item.ID;
                }
                tile.enableCostume(item.isSelected);
            } else {
                WeaponItem& tile = addWeaponTile(item.ID, item.Name);
                if (item.isSelected) {
                    weaponID = item.ID;
                    store.storeData.selectedWeapon = item.ID;
                }
                tile.enableWeapon(item.isSelected);
            }
        }
    }
    showLockedTiles();
    showProgress();
    // Also fills in the name and the large picture, and switches off tiles whose ID is not the
    // final one.
    UpdatePlayerSelection(playerID);
    UpdateWeaponSelection(weaponID);
}

CostumeItem& UIManager::addCostumeTile(std::int32_t id, const std::string& name) {
    engine::GameObject& copy = spawnUnder(CostumeTemplate->gameObject(), *costumeSlot);
    auto* tile = copy.GetComponent<CostumeItem>();
    tile->setCostume(pictureFor(CostumeStyles, id, "CostumeStyles"), id, name);
    // Kept in the list so that later selection changes reach this tile and the silhouettes start
    // after it.
    totalCostumes.emplace_back(tile);
    return *tile;
}

WeaponItem& UIManager::addWeaponTile(std::int32_t id, const std::string& name) {
    engine::GameObject& copy = spawnUnder(WeaponTemplate->gameObject(), *weaponSlot);
    auto* tile = copy.GetComponent<WeaponItem>();
    tile->setWeapon(pictureFor(WeaponStyles, id, "WeaponStyles"), id, name);
    totalWeapons.emplace_back(tile);
    return *tile;
}

engine::Sprite UIManager::pictureFor(const std::vector<engine::Sprite>& pictures, std::int32_t id,
                                     const char* arrayName) {
    // The sign is tested before the cast, since a negative ID would turn into a huge index. With 5
    // pictures, IDs 0 to 4 pass, while -1 and 5 are logged and get an empty sprite.
    if (id >= 0 && static_cast<std::size_t>(id) < pictures.size())
        return pictures[static_cast<std::size_t>(id)];
    // A new item without its picture still gets its tile, named, so it can be chosen.
    world().log().write(std::string("UIManager: ") + arrayName + " has no picture for item " +
                        std::to_string(id));
    return {};
}

// Visits every tile instead of stopping at the match, since the previously chosen one has to be
// switched off. An ID without a tile switches all of them off and leaves the name and large
// picture as they were.
void UIManager::UpdatePlayerSelection(std::int32_t playerID) {
    for (const engine::Ref<CostumeItem>& tile : totalCostumes) {
        // A reference whose tile no longer exists is passed over.
        if (!tile) continue;
        if (tile->costumeID == playerID) {
            tile->enableCostume(true);
            orbitkick::setText(costumeName, tile->getName());
            costumeStyle->sprite = pictureFor(CostumeStyles, playerID, "CostumeStyles");
        } else {
            tile->enableCostume(false);
        }
    }
}

// Works as UpdatePlayerSelection does, on the weapon tiles.
void UIManager::UpdateWeaponSelection(std::int32_t weaponID) {
    for (const engine::Ref<WeaponItem>& tile : totalWeapons) {
        if (!tile) continue;
        if (tile->weaponID == weaponID) {
            tile->enableWeapon(true);
            orbitkick::setText(weaponName, tile->Name);
            weaponStyle->sprite = pictureFor(WeaponStyles, weaponID, "WeaponStyles");
        } else {
            tile->enableWeapon(false);
        }
    }
}

// The store must already mark the item as purchased when this runs, because showLockedTiles draws
// a silhouette for whatever is not. The tile is added before the selection is updated, so that the
// loop finds it and shows its name and picture.
void UIManager::OnItemAdded(const std::string& typeCategory, std::int32_t itemID,
                            const std::string& itemName) {
    if (typeCategory == StoreManagement::kCostumes) {
        addCostumeTile(itemID, itemName).enableCostume(true);
        UpdatePlayerSelection(itemID);
    } else if (typeCategory == StoreManagement::kWeapons) {
        addWeaponTile(itemID, itemName).enableWeapon(true);
        UpdateWeaponSelection(itemID);
    }
    // The new tile goes after the owned ones, before the silhouettes; its own silhouette goes.
    showLockedTiles();
}

// Empties both slots and fills them again from the store, so it can be called after any change of
// ownership. It must run after the owned tiles are listed, as their number decides how many empty
// cells come first.
void UIManager::showLockedTiles() {
    for (engine::GameObject* slot : {costumeLockedSlot.get(), weaponLockedSlot.get()}) {
        if (!slot) continue;
        // A copy of the list, so destroying children cannot disturb the walk over it.
        const std::vector<engine::Transform*> children = slot->transform().children();
        for (engine::Transform* child : children) world().Destroy(child->gameObject());
    }
    lockedTiles.clear();
    // Checked after the clearing, so a scene without the template or one of the slots ends up with
    // no silhouettes rather than stale ones.
    if (!LockedTileTemplate || !costumeLockedSlot || !weaponLockedSlot) return;
    const StoreManagement::GameStore& store = orbitkick::storeOf(world());
    for (const StoreManagement::Category& category : store.storeData.totalCategories) {
        const bool costumes = category.Name == StoreManagement::kCostumes;
        if (!costumes && category.Name != StoreManagement::kWeapons) continue;
        engine::GameObject& slot = costumes ? *costumeLockedSlot : *weaponLockedSlot;
        // Empty cells under the owned tiles.
        const std::size_t owned = costumes ? totalCostumes.size() : totalWeapons.size();
        // With 3 owned costumes, 3 empty cells are added first and the first silhouette follows as
        // the fourth, past the positions the owned tiles take.
        for (std::size_t i = 0; i < owned; ++i) {
            engine::GameObject& cell = world().CreateGameObject("Owned");
            cell.AddComponent<engine::RectTransform>();
            cell.transform().SetParent(&slot.transform(), false);
        }
        for (const StoreManagement::Item& item : category.totalItems) {
            if (item.isPurchased) continue;
            engine::GameObject& copy = spawnUnder(*LockedTileTemplate, slot);
            // The item's own picture, tinted dark by the template: a silhouette of what is to win.
            if (engine::Transform* icon = copy.transform().Find("Icon")) {
                // A template without an "Icon" child or without an image on it still gives a tile,
                // with the look it came with.
                if (auto* picture = icon->gameObject().GetComponent<engine::UiImage>())
                    picture->sprite = costumes ? pictureFor(CostumeStyles, item.ID, "CostumeStyles")
                                               : pictureFor(WeaponStyles, item.ID, "WeaponStyles");
            }
            lockedTiles.emplace_back(&copy);
        }
    }
}

void UIManager::OnRewardedVideoReady(bool isLoaded) {
    // Kept in a member because VideoResut pays this amount, the one the label shows, and not the
    // value sent with the ad request. A new amount is drawn on every notification, whether or not
    // a video is loaded.
    rewardReady = world().random().rangeInt(kFewestCandies, kMostCandiesExcluded);
    orbitkick::setText(watchVideoRewardedTxt, std::to_string(rewardReady));
    orbitkick::setShown(notificy, isLoaded);
    if (auto* animator = WatchVideoCandyAnim->GetComponent<engine::Animator>())
        animator->setEnabled(isLoaded);
    if (auto* button = WatchVideoCandyAnim->GetComponent<engine::Button>())
        button->interactable = isLoaded;
    // Opens or closes the gate in WatchVideoToGetReward, in step with the button's own state.
    videoReaady = isLoaded;
}

void UIManager::WatchVideoToGetReward() {
    if (!videoReaady) return;
    // The result needs no check: when no video can be shown, the claim has already removed its
    // handlers and the menu stays as it is.
    videoClaim_.request(orbitkick::adsOf(world()), RewardType::Coin, kCandyVideoValue);
}

void UIManager::VideoResut(RewardType /*type*/, RewardedVideoResult result,
                           std::int32_t /*value*/) {
    // Comes before the result is examined and before storeOf can throw, so the handler leaves the
    // shared list however this call ends.
    videoClaim_.resultArrived();
    if (result != RewardedVideoResult::Completed) return;
    StoreManagement::GameStore& store = orbitkick::storeOf(world());
    store.setToCurrency(rewardReady);
    // Saved before the effect and the label are touched, so a view part missing from the scene
    // cannot keep the reward from being written.
    store.Save();
    engine::GameObject& effect = spawnUnder(*jellyTemplateFx, *WatchVideoCandyAnim);
    // The label may be absent from the effect; the payment does not depend on it.
    if (auto* label = effect.GetComponentInChildren<engine::Text>(true))
        label->text = std::to_string(rewardReady);
    orbitkick::setText(candyTxt, std::to_string(store.getTotalCurrency()));
    if (auto* analytics = world().service<engine::Analytics>())
        analytics->CustomEvent("WatchVideoReward");
}

void UIManager::onVideoClosed(bool /*earned*/) {
    // Candies are paid only in VideoResut, so closing just ends the claim, and whether the handler
    // was still waiting makes no difference here.
    videoClaim_.videoClosed();
}
