#pragma once
// The level container of a scene: builds levels from their Tiled maps as its children, in level
// order, when it wakes, so the level controller finds them as plain layout objects and takes
// level n as child n. The levels are built all or none: a map that does not load or fails the
// level checks is reported in the log and nothing is built, so no level ever plays another's
// layout.

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/type_registry.h"

/// Builds one layout child per level at Awake.
class TiledLevelSet : public engine::Component {
  public:
    /// Builds every authored level (the maps of the level folder, levels::readAuthoredLevels)
    /// instead of the `levels` list; the game's scene does.
    bool authoredLevels = false;
    /// Level files by resource path ("levels/level-01.tmj"), in level order, when not
    /// `authoredLevels`.
    std::vector<std::string> levels;
    /// Whether the built layouts are shown; the game's controller shows one at a time.
    bool showLevels = true;

    /// Number of layouts built.
    int builtLevels() const { return built_; }

    /// Builds the layouts.
    void Awake() override;

  private:
    int built_ = 0;
};

/// Registers TiledLevelSet with `registry` (it runs before the game's own components).
void registerTiledLevelSet(engine::TypeRegistry& registry);
