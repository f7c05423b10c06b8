/*
 * Sends "Kick" upwards from this object, so a Companion on an ancestor can react.
 */
#include "play/anim_indicator.h"

void AnimIndicator::KickIt() {
    SendMessageUpwards("Kick");
}
