/*
 * Gives each store event a named function that raises it, so GameStore and other callers need not
 * touch the event objects.
 */
#include "store/game_store_event_handler.h"

namespace StoreManagement {

void GameStoreEventHandler::DataSynchronised() {
    OnDataSyncEvt.raise();
}

void GameStoreEventHandler::PlayerSelected(int id) {
    OnPlayerSelectedEvt.raise(id);
}

void GameStoreEventHandler::WeaponSelected(int wid) {
    OnWeaponSelectedEvt.raise(wid);
}

void GameStoreEventHandler::AddItem(const std::string& CategoryName, int ItemID,
                                    const std::string& ItemName) {
    OnAddingItemEvt.raise(CategoryName, ItemID, ItemName);
}

void GameStoreEventHandler::SaveFailed(const std::string& reason) {
    OnSaveFailedEvt.raise(reason);
}

void GameStoreEventHandler::SaveRecovered(const SaveRecovery& recovery) {
    OnSaveRecoveredEvt.raise(recovery);
}

// Events are cleared one by one, so a new event in the class needs its own line here or its
// handlers stay subscribed.
void GameStoreEventHandler::RemoveAllHandlers() {
    OnDataSyncEvt.clear();
    OnPlayerSelectedEvt.clear();
    OnWeaponSelectedEvt.clear();
    OnAddingItemEvt.clear();
    OnSaveFailedEvt.clear();
    OnSaveRecoveredEvt.clear();
}

}  // namespace StoreManagement
