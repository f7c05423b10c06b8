#pragma once
// The player's size for the HUD and menus: canvases that follow it lay out on a smaller (or
// larger) logical canvas and draw scaled up (or down) by the factor, so corners stay corners
// and every element grows alike.

namespace engine {

/// World service; without it every canvas draws at 1.
struct UiScale {
    /// Canvas pixels per layout pixel on the canvases that follow the setting.
    float factor = 1.0f;
};

}  // namespace engine
