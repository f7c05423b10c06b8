#pragma once
// The store's event hub: data ready, costume or weapon picked, item won, a save that failed, a
// damaged save recovered at start-up. Static, main thread.

#include <string>

#include "platform/core/event.h"
#include "store/save_recovery.h"

namespace StoreManagement {

/// Static events between the store and the screens and controllers that use its data.
class GameStoreEventHandler {
  public:
    GameStoreEventHandler() = delete;

    using OnDataSync = engine::EventHandler<>;  ///< handler of OnDataSyncEvt
    using OnPlayerSelected =
        engine::EventHandler<int>;  ///< handler of OnPlayerSelectedEvt (playerID)
    using OnWeaponSelected =
        engine::EventHandler<int>;  ///< handler of OnWeaponSelectedEvt (weaponID)
    /// Handler of OnAddingItemEvt (CategoryName, ItemID, ItemName).
    using OnItemAdded = engine::EventHandler<const std::string&, int, const std::string&>;
    /// Handler of OnSaveFailedEvt (the reason, as logged).
    using OnSaveFailed = engine::EventHandler<const std::string&>;
    /// Handler of OnSaveRecoveredEvt (what start-up did about the damaged file).
    using OnSaveRecovered = engine::EventHandler<const SaveRecovery&>;

    /// The progress record was written or loaded at start-up.
    static inline engine::Event<GameStoreEventHandler> OnDataSyncEvt;
    /// A costume tile was picked.
    static inline engine::Event<GameStoreEventHandler, int> OnPlayerSelectedEvt;
    /// A weapon tile was picked.
    static inline engine::Event<GameStoreEventHandler, int> OnWeaponSelectedEvt;
    /// An offered item was won.
    static inline engine::Event<GameStoreEventHandler, const std::string&, int, const std::string&>
        OnAddingItemEvt;
    /// A save failed after the last one succeeded; the store does not know who tells the
    /// player, so the screens listen here.
    static inline engine::Event<GameStoreEventHandler, const std::string&> OnSaveFailedEvt;
    /// Start-up found the save damaged and went on from the backup, a new record or the mended
    /// file; raised once, after the load.
    static inline engine::Event<GameStoreEventHandler, const SaveRecovery&> OnSaveRecoveredEvt;

    /// Raises OnDataSyncEvt.
    static void DataSynchronised();
    /// Raises OnPlayerSelectedEvt with the costume's ID.
    static void PlayerSelected(int id);
    /// Raises OnWeaponSelectedEvt with the weapon's ID.
    static void WeaponSelected(int wid);
    /// Raises OnAddingItemEvt with the won item's category name, ID and display name.
    static void AddItem(const std::string& CategoryName, int ItemID, const std::string& ItemName);
    /// Raises OnSaveFailedEvt with why the save failed.
    static void SaveFailed(const std::string& reason);
    /// Raises OnSaveRecoveredEvt.
    static void SaveRecovered(const SaveRecovery& recovery);
    /// Empties every list (process shutdown and tests).
    static void RemoveAllHandlers();
};

}  // namespace StoreManagement
