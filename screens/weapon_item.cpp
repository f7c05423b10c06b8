/*
 * Ties one weapon tile's picture, click and selection marker together: a click announces the
 * weapon's ID through the store's events, and the marker changes only in enableWeapon.
 */
#include "screens/weapon_item.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "store/game_store_event_handler.h"

void WeaponItem::setWeapon(const engine::Sprite& weapon, std::int32_t id, const std::string& name) {
    Name = name;
    icon->sprite = weapon;
    weaponID = id;
    // Cleared first, so setting up a tile twice still announces a click once.
    selectBtn->onClick.RemoveAllListeners();
    selectBtn->onClick.AddListener([this] { selectWeapon(); });
}

void WeaponItem::enableWeapon(bool isSelected) {
    Selected = isSelected;
    selectorImg->gameObject().SetActive(isSelected);
}

void WeaponItem::selectWeapon() {
    if (Selected) {
        world().log().write("Already Selected");
        return;
    }
    StoreManagement::GameStoreEventHandler::WeaponSelected(weaponID);
}
