/*
 * Finds categories by name and advances the offer index of the progress record.
 */
#include "store/store_data.h"

#include "store/saturating.h"

namespace StoreManagement {

Category* StoreData::FindCategory(std::string_view categoryName) {
    for (Category& category : totalCategories) {
        // Points into the vector, so adding or removing categories can invalidate it.
        if (category.Name == categoryName) return &category;
    }
    return nullptr;
}

const Category* StoreData::FindCategory(std::string_view categoryName) const {
    // The shared search modifies nothing.
    return const_cast<StoreData*>(this)->FindCategory(categoryName);
}

void StoreData::updateIndex() {
    xpNeededForPlayerSkinIndex = saturatingAdd(xpNeededForPlayerSkinIndex, 1);
}

}  // namespace StoreManagement
