#pragma once
// One costume or weapon of a store category.

#include <cstdint>
#include <string>

namespace StoreManagement {

/// A store item; its ID equals its position in the category's list.
struct Item {
    std::string Name;               ///< display name; also the template or folder name
    std::int32_t ID = 0;            ///< position in the category's list
    std::int32_t purchaseCost = 0;  ///< price figure; only getCost reads it
    bool isSelected = false;        ///< the one in use in its category
    bool isPurchased = false;       ///< owned by the player

    /// Owns and selects the item.
    void Unlock();
    /// Display name.
    const std::string& getName() const { return Name; }
    /// Price figure.
    std::int32_t getCost() const { return purchaseCost; }
    /// Copies Name, ID, isPurchased and isSelected from `data`; purchaseCost stays.
    void UpdateItemData(const Item& data);

    bool operator==(const Item&) const = default;
};

}  // namespace StoreManagement
