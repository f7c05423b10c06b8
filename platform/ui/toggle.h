#pragma once
// An on/off switch: each click flips it and raises onValueChanged with the new state; its mark
// graphic shows only while it is on.

#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace engine {

/// An on/off widget.
class Toggle : public Selectable, public IPointerClickHandler {
  public:
    /// Shown while on (hidden through its tint while off).
    Ref<Graphic> graphic;
    /// Raised with the new state whenever it changes (by click or by setIsOn).
    UiEvent<bool> onValueChanged{this, "Toggle.onValueChanged"};

    /// The state.
    bool isOn() const { return isOn_; }
    /// Sets the state; a change raises onValueChanged.
    void setIsOn(bool value);
    /// Sets the state without raising anything (loading, restoring a saved setting quietly).
    void SetIsOnWithoutNotify(bool value);

    /// Flips the state when interactable.
    void OnPointerClick(PointerEventData& eventData) override;
    void Awake() override;

  protected:
    void refreshVisuals() override;

  private:
    bool isOn_ = true;
};

}  // namespace engine
