#pragma once
// Level from map: reads a level from a Tiled JSON map (.tmj) into a LevelDescription. The map
// itself is read by the generic reader in tiled_map.h; this part knows what the objects and
// properties mean to the game. The format is described in docs/levels.md; every rejected map
// gets one error naming the file, the object and the fault.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <tl/expected.hpp>

#include "level/level_description.h"

namespace tiled {
struct Map;
}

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

/// Turns a map already read into a level; `file` is only used to name the level in errors.
tl::expected<LevelDescription, LevelError> levelFromMap(const tiled::Map& map,
                                                        const std::filesystem::path& file);

/// Converts map JSON already in memory; `file` is only used to name the level in errors.
tl::expected<LevelDescription, LevelError> parseTiledLevel(std::string_view text,
                                                           const std::filesystem::path& file);

}  // namespace levels
