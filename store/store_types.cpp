#include "store/store_types.h"

#include <string>

#include "platform/core/reference_fields.h"
#include "platform/core/type_registry.h"
#include "store/game_store.h"
#include "store/store_reflection.h"

namespace StoreManagement {

void registerStoreTypes() {
    engine::TypeRegistry& registry = engine::TypeRegistry::global();
    if (registry.find<GameStore>()) return;
    using G = GameStore;
    // Only the developer switch comes from scene data: the initial record is the content's
    // (catalogue and level maps), and the rest is live state shown by the inspector.
    registry.add<G>("StoreManagement.GameStore")
        .field("clearPrefs", &G::clearPrefs)
        .readOnly("filePath", &G::filePath)
        .property<engine::Ref<G>>("_instance", [](const G&) { return G::_instance; })
        .readOnly("storeData", &G::storeData)
        .readOnly("totalItems", &G::totalItems)
        .readOnly("itemBox", &G::itemBox)
        .method("Save", &G::Save)
        .method("Load", &G::Load)
        .method("getLevelData", &G::getLevelData)
        .method("UnlockItem", &G::UnlockItem)
        .method("getCurrentLevel", &G::getCurrentLevel)
        .method("setCurrentLevel", &G::setCurrentLevel)
        .method("getSelectedPlayerID", &G::getSelectedPlayerID)
        .method("setSelectedPlayer", &G::setSelectedPlayer)
        .method("getSelectedWeaponID", &G::getSelectedWeaponID)
        .method("setSelectedWeapon", &G::setSelectedWeapon)
        .method("getSelectedPlayerName", &G::getSelectedPlayerName)
        .method("getSelectedWeaponName", &G::getSelectedWeaponName)
        .method("getTotalCurrency", &G::getTotalCurrency)
        .method("setToCurrency", &G::setToCurrency)
        .method("getCurrentXps", &G::getCurrentXps)
        .method("setCurrentXps", &G::setCurrentXps)
        .method("getXpNeededForSkin", &G::getXpNeededForSkin)
        .method("updateNeededXpIndex", &G::updateNeededXpIndex)
        .method("getNextCostumeID", &G::getNextCostumeID)
        // Called by name the two out arguments come back as one record.
        .method("CalculateBestItemForBox",
                static_cast<G::BoxChoice (G::*)()>(&G::CalculateBestItemForBox))
        .method("UpdatePlayerInfo", &G::UpdatePlayerInfo)
        .method("UpdateWeaponInfo", &G::UpdateWeaponInfo)
        .order(G::kExecutionOrder);
}

}  // namespace StoreManagement
