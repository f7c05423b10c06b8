/*
 * Fires the "Kick" trigger on the linked animator, which must be set beforehand.
 */
#include "play/companion.h"

#include "platform/anim/animator.h"

void Companion::Kick() {
    anim->SetTrigger("Kick");
}
