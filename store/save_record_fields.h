#pragma once
// The save record's value fields, listed once: the XML writer and reader (the save file) and the
// engine's JSON view of the record (`inspect`, records in scene data) all walk these lists, so a
// field cannot be written under one name and read under another. Each record's name is an
// attribute and its lists are nested elements; those the writer and reader place themselves.

#include <cstdint>
#include <tuple>

#include "store/category.h"
#include "store/item.h"
#include "store/level_design_data.h"
#include "store/store_data.h"

namespace StoreManagement {

/// One value field: its name in the save file and in JSON, and where it lives in the record.
template <class Record, class Value>
struct SaveField {
    const char* name;
    Value Record::*member;
};
// Spelled out for compilers without deduction for aggregates (clang before 17 builds the fuzz
// targets).
template <class Record, class Value>
SaveField(const char*, Value Record::*) -> SaveField<Record, Value>;

/// A level record, in save order: design figures, then the current attempt's figures.
inline constexpr std::tuple kLevelFields{
    SaveField{"levelNumber", &LevelDesignData::levelNumber},
    SaveField{"totalTargets", &LevelDesignData::totalTargets},
    SaveField{"possibleShot", &LevelDesignData::possibleShot},
    SaveField{"levelXpPoints", &LevelDesignData::levelXpPoints},
    SaveField{"playerShots", &LevelDesignData::playerShots},
    SaveField{"xpPointsEarned", &LevelDesignData::xpPointsEarned},
    SaveField{"StarEarned", &LevelDesignData::StarEarned},
    SaveField{"targetKilled", &LevelDesignData::targetKilled},
    SaveField{"rewardEearned", &LevelDesignData::rewardEearned},
};

/// An item's values after its name.
inline constexpr std::tuple kItemFields{
    SaveField{"ID", &Item::ID},
    SaveField{"purchaseCost", &Item::purchaseCost},
    SaveField{"isSelected", &Item::isSelected},
    SaveField{"isPurchased", &Item::isPurchased},
};

/// The whole record's values after its name and before its lists.
inline constexpr std::tuple kStoreFields{
    SaveField{"playLevel", &StoreData::playLevel},
    SaveField{"selectedPlayer", &StoreData::selectedPlayer},
    SaveField{"selectedWeapon", &StoreData::selectedWeapon},
    SaveField{"totalCurrency", &StoreData::totalCurrency},
    SaveField{"playerXps", &StoreData::playerXps},
    SaveField{"xpNeededForPlayerSkinIndex", &StoreData::xpNeededForPlayerSkinIndex},
    SaveField{"isMuted", &StoreData::isMuted},
};

/// Calls `visit(name, member)` for each field of `fields`, in order.
template <class Fields, class Visit>
constexpr void forEachSaveField(const Fields& fields, Visit&& visit) {
    std::apply([&](const auto&... field) { (visit(field.name, field.member), ...); }, fields);
}

}  // namespace StoreManagement
