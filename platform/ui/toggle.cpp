/*
 * Holds an on/off state and shows it by tinting the mark white or clear; clicks go through
 * setIsOn, so they raise the event too.
 */
#include "platform/ui/toggle.h"

namespace engine {

void Toggle::setIsOn(bool value) {
    if (value == isOn_) return;
    isOn_ = value;
    refreshVisuals();
    onValueChanged.Invoke(value);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    isOn_ = value;
    refreshVisuals();
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    setIsOn(!isOn_);
}

// Matches the mark to the starting state, before any setter has run.
void Toggle::Awake() {
    refreshVisuals();
}

void Toggle::refreshVisuals() {
    if (Graphic* mark = graphic.get()) mark->setTint(isOn_ ? Color::white() : Color::clear());
}

}  // namespace engine
