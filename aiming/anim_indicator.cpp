/*
 * Passes a "Kick" message up the hierarchy whenever KickIt is called.
 */
#include "aiming/anim_indicator.h"

void AnimIndicator::KickIt() {
    SendMessageUpwards("Kick");
}
