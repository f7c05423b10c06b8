#pragma once
// Opacity and touch handling for a whole subtree. Nested groups combine: alphas multiply, and
// touches are caught and widgets are interactive only where every group allows it (a group that
// ignores its parents starts afresh).

#include "platform/core/component.h"

namespace engine {

/// Fades, hides and disables a subtree of UI.
class CanvasGroup final : public Component {
  public:
    /// Opacity of everything below, 0..1 (multiplies with enclosing groups).
    float alpha = 1.0f;
    /// Widgets below respond to the pointer.
    bool interactable = true;
    /// Elements below catch touches; when false touches pass through to what lies beneath.
    bool blocksRaycasts = true;
    /// Do not combine with enclosing groups.
    bool ignoreParentGroups = false;

    /// Shown: opacity 1, touches caught, interactive. Hidden: opacity 0, touches passed
    /// through, not interactive.
    void setShown(bool shown) {
        alpha = shown ? 1.0f : 0.0f;
        interactable = shown;
        blocksRaycasts = shown;
    }
};

}  // namespace engine
