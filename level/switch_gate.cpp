/*
 * Runs a gate that is either open or closed and a switch that works it once per showing. A ball's
 * collision, or a direct call, presses the switch, which changes its own look, plays its sound and
 * toggles the gate it refers to. Each part keeps one flag and has an apply() that brings the scene
 * in line with it, so the flag must be set before apply() is called. Being shown again puts both
 * back to their starting state.
 */
#include "level/switch_gate.h"

#include "level/shape_renderer.h"
#include "platform/audio/components/audio_source.h"
#include "platform/core/reference_fields.h"
#include "platform/core/transform.h"
#include "platform/physics/components/collider2d.h"
#include "platform/render/components/sprite_renderer.h"

namespace {

// Colours live on the ShapeRenderer; an object without one is left as it is.
void paint(engine::GameObject& object, engine::Color fill, engine::Color rim, engine::Color glow) {
    if (auto* drawing = object.GetComponent<ShapeRenderer>()) {
        drawing->fill = fill;
        drawing->rim = rim;
        drawing->glow = glow;
    }
}

void playSound(engine::GameObject& object) {
    if (auto* sound = object.GetComponent<engine::AudioSource>()) sound->Play();
}

}  // namespace

// Calls apply() directly instead of setOpen(), which would play the sound and would skip the
// update when the flag already matches startsOpen.
void LevelGate::OnEnable() {
    open_ = startsOpen;
    apply();
}

void LevelGate::setOpen(bool open) {
    // Asking for the state the gate is already in neither repaints it nor plays the sound again.
    if (open == open_) return;
    open_ = open;
    apply();
    playSound(gameObject());
}

void LevelGate::apply() {
    // An open gate has no collider: the ball, and the guide line's rays, pass through it.
    for (engine::Collider2D* collider : gameObject().GetComponents<engine::Collider2D>())
        collider->setEnabled(!open_);
    if (open_) {
        paint(gameObject(), openFill, openRim, openGlow);
    } else {
        paint(gameObject(), closedFill, closedRim, closedGlow);
    }
}

void LevelSwitch::OnEnable() {
    used_ = false;
    apply();
}

// What hit the switch is not looked at: any collision the physics reports here counts as a press.
void LevelSwitch::OnCollisionEnter2D(const engine::Collision2D&) {
    Press();
}

void LevelSwitch::Press() {
    // Later hits do nothing until OnEnable readies the switch again, so a ball bouncing on it
    // cannot toggle the gate back.
    if (used_) return;
    used_ = true;
    apply();
    playSound(gameObject());
    // The gate is optional: without one the switch still changes its look and plays its sound.
    if (LevelGate* g = gate.get()) g->Toggle();
}

// Shows the flag in two places, the outline's colours and the picture on the child named "Lamp". A
// switch without that child, or whose lamp has no SpriteRenderer, shows it by colour alone.
void LevelSwitch::apply() {
    if (used_) {
        paint(gameObject(), usedFill, usedRim, usedGlow);
    } else {
        paint(gameObject(), readyFill, readyRim, readyGlow);
    }
    if (engine::Transform* lamp = transform().Find("Lamp")) {
        if (auto* sprite = lamp->gameObject().GetComponent<engine::SpriteRenderer>())
            sprite->sprite = used_ ? usedLamp : readyLamp;
    }
}

// isOpen and used are offered as methods, so the current state can be read by name but is not a
// registered field; startsOpen is the field that sets a gate's initial state.
void registerSwitchAndGate(engine::TypeRegistry& registry) {
    registry.add<LevelGate>("LevelGate")
        .field("startsOpen", &LevelGate::startsOpen)
        .field("closedFill", &LevelGate::closedFill)
        .field("closedRim", &LevelGate::closedRim)
        .field("closedGlow", &LevelGate::closedGlow)
        .field("openFill", &LevelGate::openFill)
        .field("openRim", &LevelGate::openRim)
        .field("openGlow", &LevelGate::openGlow)
        .method("isOpen", &LevelGate::isOpen)
        .method("Toggle", &LevelGate::Toggle);
    registry.add<LevelSwitch>("LevelSwitch")
        .field("gate", &LevelSwitch::gate)
        .field("readyFill", &LevelSwitch::readyFill)
        .field("readyRim", &LevelSwitch::readyRim)
        .field("readyGlow", &LevelSwitch::readyGlow)
        .field("usedFill", &LevelSwitch::usedFill)
        .field("usedRim", &LevelSwitch::usedRim)
        .field("usedGlow", &LevelSwitch::usedGlow)
        .field("readyLamp", &LevelSwitch::readyLamp)
        .field("usedLamp", &LevelSwitch::usedLamp)
        .method("used", &LevelSwitch::used)
        .method("Press", &LevelSwitch::Press);
}
