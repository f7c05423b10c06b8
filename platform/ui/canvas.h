#pragma once
// The root of a screen-space UI: everything below a Canvas is laid out on the logical 1280x720
// canvas of the main camera (scaled to the window with it) and drawn over the world.

#include "platform/core/component.h"

namespace engine {

/// Marks the root of a screen-space UI. Its own rect is always the whole canvas; nested canvases
/// draw as part of their outer one.
class Canvas final : public Component {
  public:
    /// Canvases draw in rising order (later on top); equal orders keep hierarchy order.
    int sortingOrder = 0;
    /// Scales with the world's UiScale (the HUD and menus; not touch areas or ads).
    bool followsUiScale = false;
    /// The largest scale at which this canvas's content still fits the screen; a larger setting
    /// draws it at this one.
    float largestUiScale = 1.5f;
};

}  // namespace engine
