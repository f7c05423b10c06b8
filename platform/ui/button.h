#pragma once
// A push button: a click (press and release over it) runs its onClick handlers.

#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace engine {

/// A clickable widget.
class Button : public Selectable, public IPointerClickHandler {
  public:
    /// Raised on each click while the button is interactable.
    UiEvent<> onClick{this, "Button.onClick"};

    /// A click from the UI system.
    void OnPointerClick(PointerEventData& eventData) override;
    /// Clicks the button from code (as a tap would, when it is active and interactable).
    void Click();
};

}  // namespace engine
