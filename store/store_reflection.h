#pragma once
// Field lists of the progress record types, so that the engine can show them (inspect) and
// read them as JSON records, by the names the save file uses.

#include <array>
#include <string_view>

#include "level/target_type.h"
#include "level/target_type_names.h"
#include "platform/core/reflection.h"
#include "store/game_store.h"
#include "store/store_data.h"

namespace engine {

/// A level record: design figures, then the current attempt's figures.
template <>
struct Reflect<StoreManagement::LevelDesignData> {
    static void fields(RecordFields<StoreManagement::LevelDesignData>& f) {
        using L = StoreManagement::LevelDesignData;
        f.field("levelNumber", &L::levelNumber)
            .field("totalTargets", &L::totalTargets)
            .field("possibleShot", &L::possibleShot)
            .field("levelXpPoints", &L::levelXpPoints)
            .field("playerShots", &L::playerShots)
            .field("xpPointsEarned", &L::xpPointsEarned)
            .field("StarEarned", &L::StarEarned)
            .field("targetKilled", &L::targetKilled)
            .field("rewardEearned", &L::rewardEearned);
    }
};

/// A costume or weapon.
template <>
struct Reflect<StoreManagement::Item> {
    static void fields(RecordFields<StoreManagement::Item>& f) {
        using I = StoreManagement::Item;
        f.field("Name", &I::Name)
            .field("ID", &I::ID)
            .field("purchaseCost", &I::purchaseCost)
            .field("isSelected", &I::isSelected)
            .field("isPurchased", &I::isPurchased);
    }
};

/// A store category with its items.
template <>
struct Reflect<StoreManagement::Category> {
    static void fields(RecordFields<StoreManagement::Category>& f) {
        using C = StoreManagement::Category;
        f.field("Name", &C::Name).field("totalItems", &C::totalItems);
    }
};

/// The whole progress record.
template <>
struct Reflect<StoreManagement::StoreData> {
    static void fields(RecordFields<StoreManagement::StoreData>& f) {
        using S = StoreManagement::StoreData;
        f.field("Name", &S::Name)
            .field("playLevel", &S::playLevel)
            .field("selectedPlayer", &S::selectedPlayer)
            .field("selectedWeapon", &S::selectedWeapon)
            .field("totalCurrency", &S::totalCurrency)
            .field("playerXps", &S::playerXps)
            .field("xpNeededForPlayerSkinIndex", &S::xpNeededForPlayerSkinIndex)
            .field("isMuted", &S::isMuted)
            .field("XpNeededForPlayerSkin", &S::XpNeededForPlayerSkin)
            .field("LevelData", &S::LevelData)
            .field("totalCategories", &S::totalCategories);
    }
};

/// A candidate of the item offer.
template <>
struct Reflect<StoreManagement::GameStore::boxItem> {
    static void fields(RecordFields<StoreManagement::GameStore::boxItem>& f) {
        using B = StoreManagement::GameStore::boxItem;
        f.field("boxID", &B::boxID).field("boxCategory", &B::boxCategory);
    }
};

/// The offer choice returned to calls by name.
template <>
struct Reflect<StoreManagement::GameStore::BoxChoice> {
    static void fields(RecordFields<StoreManagement::GameStore::BoxChoice>& f) {
        using B = StoreManagement::GameStore::BoxChoice;
        f.field("found", &B::found)
            .field("itemID", &B::itemID)
            .field("itemCategory", &B::itemCategory);
    }
};

}  // namespace engine
