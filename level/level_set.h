#pragma once
// The authored levels: every map "level-<n>.tmj" of the level folder, in number order. This is
// the one list of levels; the level container, the store's records, the level scenes and the
// house ads all take their count and order from it.

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include <tl/expected.hpp>

#include "level/level_description.h"
#include "level/tiled_level.h"

namespace levels {

/// Folder of the level maps inside an asset folder.
inline constexpr std::string_view kLevelFolder = "levels";

/// The level files "level-<number>.tmj" in `folder`, ordered by number; empty if there are none
/// or the folder cannot be read.
std::vector<std::filesystem::path> findLevelFiles(const std::filesystem::path& folder);

/// The level folder of the first asset folder in `roots` that has level maps; nothing when none
/// has. Levels are never mixed from two asset folders: numbering runs in one folder.
std::optional<std::filesystem::path> findLevelFolder(
    const std::vector<std::filesystem::path>& roots);

/// The map at `file`, read and passed through the design checks; fails with one error naming
/// the file and the first fault (and how many more the checks found).
tl::expected<LevelDescription, LevelError> loadCheckedLevel(const std::filesystem::path& file);

/// Every level of `folder`, level n at index n - 1. Fails with the first fault, naming its file:
/// no level maps, numbers that do not run 1, 2, 3, ... without a gap or a repeat, a map that
/// cannot be read, or one that fails the design checks. A broken map never shifts the levels
/// after it: the whole set fails.
tl::expected<std::vector<LevelDescription>, LevelError> readLevelFolder(
    const std::filesystem::path& folder);

/// readLevelFolder on the level folder of `roots`; fails naming the folders when none has maps.
tl::expected<std::vector<LevelDescription>, LevelError> readAuthoredLevels(
    const std::vector<std::filesystem::path>& roots);

/// The number in a level file's name ("level-07.tmj" is 7); 0 for any other name.
int levelNumberOf(const std::filesystem::path& file);

}  // namespace levels
