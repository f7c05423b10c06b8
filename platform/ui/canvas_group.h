#pragma once
// Opacity and touch handling for a whole subtree. Nested groups combine: alphas multiply, and
// touches are caught and widgets are interactive only where every group allows it (a group that
// ignores its parents starts afresh). The settings sit behind setters so that the UI lays out
// again only when one changed (see layout_stamp.h).

#include "platform/core/component.h"
#include "platform/ui/layout_stamp.h"

namespace engine {

/// Fades, hides and disables a subtree of UI.
class CanvasGroup final : public Component {
  public:
    /// Opacity of everything below, 0..1 (multiplies with enclosing groups).
    float alpha() const { return alpha_; }
    void setAlpha(float value) { assignUiSetting(alpha_, value); }
    /// Widgets below respond to the pointer.
    bool interactable() const { return interactable_; }
    void setInteractable(bool value) { assignUiSetting(interactable_, value); }
    /// Elements below catch touches; when false touches pass through to what lies beneath.
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void setBlocksRaycasts(bool value) { assignUiSetting(blocksRaycasts_, value); }
    /// Do not combine with enclosing groups.
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void setIgnoreParentGroups(bool value) { assignUiSetting(ignoreParentGroups_, value); }

    /// Shown: opacity 1, touches caught, interactive. Hidden: opacity 0, touches passed
    /// through, not interactive.
    void setShown(bool shown) {
        setAlpha(shown ? 1.0f : 0.0f);
        setInteractable(shown);
        setBlocksRaycasts(shown);
    }

  private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
