#pragma once
// A store category ("Costumes" or "Weapons") and its items in ID order.

#include <cstdint>
#include <string>
#include <vector>

#include "store/item.h"

namespace StoreManagement {

/// A named list of items; item n stands at position n.
struct Category {
    std::string Name;              ///< "Costumes" or "Weapons"
    std::vector<Item> totalItems;  ///< in ID order

    /// First item whose ID is `ID`, or null. The pointer lives as long as the list is unchanged.
    Item* FindItem(std::int32_t ID);
    /// First item whose ID is `ID`, or null.
    const Item* FindItem(std::int32_t ID) const;

    bool operator==(const Category&) const = default;
};

}  // namespace StoreManagement
