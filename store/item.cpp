/*
 * Sets an item's flags on unlocking and copies all but the price between items.
 */
#include "store/item.h"

namespace StoreManagement {

void Item::Unlock() {
    isSelected = true;
    isPurchased = true;
}

void Item::UpdateItemData(const Item& data) {
    Name = data.Name;
    ID = data.ID;
    isPurchased = data.isPurchased;
    isSelected = data.isSelected;
}

}  // namespace StoreManagement
