#pragma once
// Records shared by the store tests: one with every kind of value, and a small content.

#include "store/store_data.h"

namespace StoreTesting {

using namespace StoreManagement;

inline Item item(std::string name, std::int32_t id, std::int32_t cost, bool selected,
                 bool purchased) {
    Item made;
    made.Name = std::move(name);
    made.ID = id;
    made.purchaseCost = cost;
    made.isSelected = selected;
    made.isPurchased = purchased;
    return made;
}

inline LevelDesignData level(std::int32_t number, std::int32_t targets, std::int32_t par,
                             std::int32_t xp) {
    LevelDesignData made;
    made.levelNumber = number;
    made.totalTargets = targets;
    made.possibleShot = par;
    made.levelXpPoints = xp;
    return made;
}

/// A record whose golden XML is checked in: escapes, a negative figure, an empty name, an
/// empty item list.
inline StoreData knownRecord() {
    StoreData record;
    record.Name = "Orbit & \"Kick\" <1>";
    record.playLevel = 7;
    record.selectedPlayer = 1;
    record.selectedWeapon = 0;
    record.totalCurrency = -25;
    record.playerXps = 480;
    record.xpNeededForPlayerSkinIndex = 2;
    record.isMuted = true;
    record.XpNeededForPlayerSkin = {100, 250, 400};
    LevelDesignData first = level(1, 3, 2, 120);
    first.playerShots = 4;
    first.xpPointsEarned = 60;
    first.StarEarned = 2;
    first.targetKilled = 3;
    first.rewardEearned = 27;
    record.LevelData = {first, level(2, 1, 1, 0)};
    Category costumes{"Costumes",
                      {item("Astro", 0, 0, false, true), item("Cosmo Cat", 1, 400, true, true),
                       item("", 2, 50, false, false)}};
    Category weapons{"Weapons", {}};
    record.totalCategories = {costumes, weapons};
    return record;
}

/// A small, sound content: three levels, three costumes and three weapons, first ones owned.
inline StoreData contentRecord() {
    StoreData record;
    record.Name = "OrbitKick";
    record.XpNeededForPlayerSkin = {100, 250};
    record.LevelData = {level(1, 2, 2, 100), level(2, 3, 3, 150), level(3, 4, 3, 200)};
    record.totalCategories = {
        Category{"Costumes",
                 {item("Astro", 0, 0, true, true), item("Robo", 1, 150, false, false),
                  item("Alien", 2, 250, false, false)}},
        Category{"Weapons",
                 {item("Blaster", 0, 0, true, true), item("Ray Gun", 1, 200, false, false),
                  item("Plasma Cannon", 2, 450, false, false)}},
    };
    return record;
}

}  // namespace StoreTesting
