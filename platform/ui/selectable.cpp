/*
 * Chooses one look for the widget from the flags passed to refresh, and tints its graphic to
 * match. The press and release handlers do nothing here, leaving the reaction to derived widgets.
 * refresh stores the new state before it calls refreshVisuals, so a derived look can already read
 * it through currentState.
 */
#include "platform/ui/selectable.h"

#include "platform/ui/ui_node.h"

namespace engine {

namespace {
Color tintFor(const ColorBlock& c, SelectionState state) {
    Color base = c.normalColor;
    switch (state) {
        case SelectionState::Normal:
            break;
        case SelectionState::Highlighted:
            base = c.highlightedColor;
            break;
        case SelectionState::Pressed:
            base = c.pressedColor;
            break;
        case SelectionState::Disabled:
            base = c.disabledColor;
            break;
    }
    // Alpha is scaled along with the colour, and channels are capped at 1: a multiplier of 2 takes
    // 0.78 to 1.56, stored as 1, and turns a 0.5 alpha opaque.
    float m = c.colorMultiplier;
    return {std::min(base.r * m, 1.0f), std::min(base.g * m, 1.0f), std::min(base.b * m, 1.0f),
            std::min(base.a * m, 1.0f)};
}
}  // namespace

bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    // Canvas groups do not depend on the canvas size.
    return nodeOf(gameObject(), {1280.0f, 720.0f}).interactable;
}

Graphic* Selectable::tintTarget() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return GetComponent<Graphic>();
}

void Selectable::OnPointerDown(PointerEventData&) {
}

void Selectable::OnPointerUp(PointerEventData&) {
}

void Selectable::refresh(bool hovered, bool pressed, bool groupsInteractable) {
    // Disabled wins over both pointer flags. Pressed needs both, so a held pointer that slides off
    // the widget shows Normal.
    if (!interactable || !groupsInteractable) {
        state_ = SelectionState::Disabled;
    } else if (pressed && hovered) {
        state_ = SelectionState::Pressed;
    } else if (hovered) {
        state_ = SelectionState::Highlighted;
    } else {
        state_ = SelectionState::Normal;
    }
    if (Graphic* g = tintTarget()) g->setTint(tintFor(colors, state_));
    refreshVisuals();
}

void Selectable::OnDisable() {
    // White is the neutral multiplier, so the last state's tint doesn't linger on the graphic.
    state_ = SelectionState::Normal;
    if (Graphic* g = tintTarget()) g->setTint(Color::white());
}

}  // namespace engine
