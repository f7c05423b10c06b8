/*
 * Fills a menu tile, wires its button and announces a click on the store's event hub. The flag set
 * by enableCostume decides whether selectCostume announces the choice or only logs it.
 */
#include "screens/costume_item.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "store/game_store_event_handler.h"

void CostumeItem::setCostume(const engine::Sprite& costume, std::int32_t id,
                             const std::string& name) {
    Name = name;
    icon->sprite = costume;
    costumeID = id;
    // Without this, each further setup would add one more call per click.
    selectBtn->onClick.RemoveAllListeners();
    selectBtn->onClick.AddListener([this] { selectCostume(); });
}

void CostumeItem::enableCostume(bool isSelected) {
    Selected = isSelected;
    selectorImg->gameObject().SetActive(isSelected);
}

void CostumeItem::selectCostume() {
    if (Selected) {
        world().log().write("Already Selected");
        return;
    }
    // Selected stays unchanged here, so until enableCostume(true) arrives another click announces
    // the costume again.
    world().log().write("Costume: " + std::to_string(costumeID) + " is selected");
    StoreManagement::GameStoreEventHandler::PlayerSelected(costumeID);
}
