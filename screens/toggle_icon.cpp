/*
 * Copies the toggle's state to the picture on every LateUpdate.
 */
#include "screens/toggle_icon.h"

void ToggleIcon::LateUpdate() {
    if (!toggle || !image) return;
    image->sprite = toggle->isOn() ? onSprite : offSprite;
}
