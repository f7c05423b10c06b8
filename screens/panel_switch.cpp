/*
 * Switches the component's own object on and off for button bindings.
 */
#include "screens/panel_switch.h"

#include "platform/core/game_object.h"

void PanelSwitch::Show() {
    gameObject().SetActive(true);
}

void PanelSwitch::Hide() {
    gameObject().SetActive(false);
}
