#pragma once
// The root of a screen-space UI: everything below a Canvas is laid out on the logical 1280x720
// canvas of the main camera (scaled to the window with it) and drawn over the world. The settings
// sit behind setters so that the UI lays out again only when one changed (see layout_stamp.h).

#include "platform/core/component.h"
#include "platform/ui/layout_stamp.h"

namespace engine {

/// Marks the root of a screen-space UI. Its own rect is always the whole canvas; nested canvases
/// draw as part of their outer one.
class Canvas final : public Component {
  public:
    /// Canvases draw in rising order (later on top); equal orders keep hierarchy order.
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int value) { assignUiSetting(sortingOrder_, value); }
    /// Scales with the world's UiScale (the HUD and menus; not touch areas or ads).
    bool followsUiScale() const { return followsUiScale_; }
    void setFollowsUiScale(bool value) { assignUiSetting(followsUiScale_, value); }
    /// The largest scale at which this canvas's content still fits the screen; a larger setting
    /// draws it at this one.
    float largestUiScale() const { return largestUiScale_; }
    void setLargestUiScale(float value) { assignUiSetting(largestUiScale_, value); }

  private:
    int sortingOrder_ = 0;
    bool followsUiScale_ = false;
    float largestUiScale_ = 1.5f;
};

}  // namespace engine
