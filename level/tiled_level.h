#pragma once
// Reads a level from a Tiled JSON map (.tmj) into a LevelDescription. The format is described
// in docs/levels.md; every rejected map gets one error naming the file, the object and the fault.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <tl/expected.hpp>

#include "level/level_description.h"

namespace levels {

/// Why a level file could not be read.
struct LevelError {
    std::filesystem::path file;
    /// The Tiled object at fault; absent for faults of the file or of the map itself.
    std::optional<int> objectId;
    std::string objectName;
    std::string message;

    /// One line: "<file>: object <id> "<name>": <message>" (or "<file>: <message>").
    std::string describe() const;
};

/// Reads and converts the map at `file`.
tl::expected<LevelDescription, LevelError> loadTiledLevel(const std::filesystem::path& file);

/// Converts map JSON already in memory; `file` is only used to name the level in errors.
tl::expected<LevelDescription, LevelError> parseTiledLevel(std::string_view text,
                                                           const std::filesystem::path& file);

/// The level files "level-<number>.tmj" in `folder`, ordered by number; empty if there are none
/// or the folder cannot be read.
std::vector<std::filesystem::path> findLevelFiles(const std::filesystem::path& folder);

}  // namespace levels
