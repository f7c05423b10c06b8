/*
 * Finds items by comparing IDs from the front, without relying on their positions.
 */
#include "store/category.h"

namespace StoreManagement {

Item* Category::FindItem(std::int32_t ID) {
    for (Item& item : totalItems) {
        if (item.ID == ID) return &item;
    }
    return nullptr;
}

const Item* Category::FindItem(std::int32_t ID) const {
    // The shared search changes nothing, so the cast has no effect on the category.
    return const_cast<Category*>(this)->FindItem(ID);
}

}  // namespace StoreManagement
