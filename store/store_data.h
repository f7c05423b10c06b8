#pragma once
// The root of the progress record: everything the save file holds.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "store/category.h"
#include "store/level_design_data.h"

namespace StoreManagement {

/// Name of category entry 0.
inline constexpr std::string_view kCostumes = "Costumes";
/// Name of category entry 1.
inline constexpr std::string_view kWeapons = "Weapons";

/// The whole progress record; the store service owns exactly one.
struct StoreData {
    std::string Name;                                 ///< free label; nothing reads it
    std::int32_t playLevel = 1;                       ///< the level to play next
    std::int32_t selectedPlayer = 0;                  ///< ID of the selected costume
    std::int32_t selectedWeapon = 0;                  ///< ID of the selected weapon
    std::int32_t totalCurrency = 0;                   ///< currency balance
    std::int32_t playerXps = 0;                       ///< XP total; only grows
    std::int32_t xpNeededForPlayerSkinIndex = 0;      ///< position of the next offer's threshold
    bool isMuted = false;                             ///< stored sound toggle (true means sound on)
    std::vector<std::int32_t> XpNeededForPlayerSkin;  ///< ascending offer thresholds
    std::vector<LevelDesignData> LevelData;           ///< one entry per level
    std::vector<Category> totalCategories;            ///< entry 0 costumes, entry 1 weapons

    /// First category named exactly `categoryName`, or null.
    Category* FindCategory(std::string_view categoryName);
    /// First category named exactly `categoryName`, or null.
    const Category* FindCategory(std::string_view categoryName) const;
    /// Stored sound toggle.
    bool isGameSoundsMuted() const { return isMuted; }
    /// Stores the sound toggle.
    void setGameMuted(bool mute) { isMuted = mute; }
    /// Moves on to the next offer threshold (adds 1).
    void updateIndex();

    bool operator==(const StoreData&) const = default;
};

}  // namespace StoreManagement
