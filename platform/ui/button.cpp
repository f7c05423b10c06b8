/*
 * Pointer and code clicks share one check before the handlers run.
 */
#include "platform/ui/button.h"

namespace engine {

void Button::OnPointerClick(PointerEventData&) {
    Click();
}

void Button::Click() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace engine
