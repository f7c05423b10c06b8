#pragma once
// The level container of a scene: builds the authored levels (Tiled maps by resource path) as
// its children, in list order, when it wakes, so the level controller finds them as plain
// layout objects. A map that does not load is reported in the log and left out.

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/type_registry.h"

/// Builds one layout child per level file at Awake.
class TiledLevelSet : public engine::Component {
  public:
    /// Level files by resource path ("levels/level-01.tmj"), in level order.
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
