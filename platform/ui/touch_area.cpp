/*
 * Stores the record and the held flag before raising each event, so listeners already see them
 * through eventData and isPressed.
 */
#include "platform/ui/touch_area.h"

namespace engine {

void TouchArea::OnPointerDown(PointerEventData& eventData) {
    record_ = eventData.share();
    pressed_ = true;
    onPointerDown.Invoke(eventData);
}

void TouchArea::OnPointerUp(PointerEventData& eventData) {
    record_ = eventData.share();
    pressed_ = false;
    onPointerUp.Invoke(eventData);
}

}  // namespace engine
