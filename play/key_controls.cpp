#include "play/key_controls.h"

#include <cmath>
#include <string>

#include "platform/core/named_component.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/render/components/camera.h"
#include "platform/ui/ui_system.h"
#include "play/controls.h"
#include "play/game_controller.h"
#include "play/game_play_ui.h"
#include "play/player_football.h"

namespace {

bool inPlay() {
    GameController* controller = GameController::Instance.get();
    return controller && controller->gameStatus == GameController::GameState::GamePlay;
}

bool confirmPressed(const engine::Input& input) {
    // A pad's A counts as Enter.
    return input.GetKeyDown(engine::Key::Space) || input.GetKeyDown(engine::Key::Enter);
}

}  // namespace

engine::Vector2 KeyControls::footWorld() const {
    const PlayerFootball& player = *controls->currentPlayer;
    const engine::GameObject* foot = player.ballPlace.get();
    return (foot ? foot->transform() : player.transform()).position().xy();
}

engine::Vector2 KeyControls::toScreen(engine::Vector2 world) const {
    engine::Camera* camera = engine::Camera::main(this->world());
    if (!camera) throw engine::NullReference("no main camera to aim by keys");
    return camera->WorldToScreenPoint({world.x, world.y, 0.0f}).xy();
}

bool KeyControls::canAimNow() const {
    if (!controls || !controls->currentPlayer || !inPlay()) return false;
    // Only where a press at the foot reaches the touch area: a panel over the level (a pause
    // menu, an ad) takes the keys for its own buttons.
    auto* ui = world().service<engine::UiSystem>();
    if (!ui) return false;
    engine::GameObject* hit = ui->raycast(toScreen(footWorld()));
    return hit && hit->transform().IsChildOf(controls->transform());
}

void KeyControls::Update() {
    auto* input = world().service<engine::Input>();
    if (!input || !controls) return;
    if (retryPending_) {
        retryPending_ = false;
        if (inPlay()) {
            if (GamePlayUI* hud = GameController::Instance->gamePlayUI.get()) hud->replayLevel();
        }
        return;
    }
    if (input->GetPadButtonDown(engine::PadButton::Start) && inPlay()) pause();
    if (aiming && (!inPlay() || !controls->currentPlayer)) {
        // The level ended or was left under the finger: let go where nothing fires any more.
        aiming = false;
        input->pointerUp(input->mousePosition());
        return;
    }
    if (!canAimNow()) return;
    if (auto* ui = world().service<engine::UiSystem>()) ui->focus().yieldKeysThisFrame();

    if (input->GetKeyDown(engine::Key::R)) {
        retry();
        return;
    }
    const float stickX = input->GetPadAxis(engine::PadAxis::LeftX);
    const float stickY = input->GetPadAxis(engine::PadAxis::LeftY);
    const bool stickAims = std::hypot(stickX, stickY) >= stickDeadZone;
    if (!aiming) {
        if (input->GetMouseButton()) return;  // the mouse or a finger is aiming
        if (confirmPressed(*input) || stickAims) startAiming();
        if (aiming && stickAims)
            aimAngleDeg = std::atan2(-stickY, stickX) / engine::kDegToRad;  // stick y is down
        return;
    }
    if (confirmPressed(*input)) {
        kick();
        return;
    }
    if (stickAims)
        aimAngleDeg = std::atan2(-stickY, stickX) / engine::kDegToRad;
    else
        turn(world().time().deltaTime);
    placeFinger();
}

void KeyControls::startAiming() {
    GameController* controller = GameController::Instance.get();
    if (!controller || !controller->isWeaponLoaded()) return;
    auto* input = world().service<engine::Input>();
    const PlayerFootball& player = *controls->currentPlayer;
    // Carry on from the aim the character already has; a fresh one points the way it faces.
    if (player.lerpDir.sqrMagnitude() > 1e-8f)
        aimAngleDeg = std::atan2(player.lerpDir.y, player.lerpDir.x) / engine::kDegToRad;
    else
        aimAngleDeg = player.revertAngle ? 180.0f : 0.0f;
    // The press lands on the foot, which the touch area covers; the finger then goes round it.
    input->pointerDown(toScreen(footWorld()));
    aiming = true;
    turnHeldSec_ = -1.0f;
}

void KeyControls::kick() {
    aiming = false;
    auto* input = world().service<engine::Input>();
    input->pointerUp(input->mousePosition());
}

void KeyControls::turn(float deltaTime) {
    using engine::Key;
    const auto* input = world().service<engine::Input>();
    // Shift also counts when pressed within this frame only (Shift and an arrow tapped together).
    const bool fine = input->GetKey(Key::Shift) || input->GetKeyDown(Key::Shift);
    const float step = fine ? fineStepDeg : turnStepDeg;
    // A press counts even when it was let go within the same frame (a quick tap).
    const bool pressedLeft = input->GetKeyDown(Key::Left) || input->GetKeyDown(Key::A);
    const bool pressedRight = input->GetKeyDown(Key::Right) || input->GetKeyDown(Key::D);
    if (pressedLeft != pressedRight) {
        // Each press turns once; holding on turns on, as a held key repeats.
        aimAngleDeg += pressedLeft ? step : -step;
        turnHeldSec_ = 0.0f;
        sinceRepeat_ = 0.0f;
        return;
    }
    const bool left = input->GetKey(Key::Left) || input->GetKey(Key::A);
    const bool right = input->GetKey(Key::Right) || input->GetKey(Key::D);
    if (left == right || turnHeldSec_ < 0.0f) {
        turnHeldSec_ = -1.0f;
        return;
    }
    turnHeldSec_ += deltaTime;
    if (turnHeldSec_ < repeatDelaySec) return;
    sinceRepeat_ += deltaTime;
    while (sinceRepeat_ >= repeatSec) {
        sinceRepeat_ -= repeatSec;
        aimAngleDeg += left ? step : -step;
    }
}

void KeyControls::placeFinger() {
    aimAngleDeg = std::remainder(aimAngleDeg, 360.0f);
    const float a = aimAngleDeg * engine::kDegToRad;
    const engine::Vector2 finger =
        footWorld() + engine::Vector2{std::cos(a), std::sin(a)} * aimRadius;
    world().service<engine::Input>()->pointerMove(toScreen(finger));
}

void KeyControls::retry() {
    GameController* controller = GameController::Instance.get();
    GamePlayUI* hud = controller ? controller->gamePlayUI.get() : nullptr;
    // The HUD's replay button is there only while its overlay is.
    if (!hud || !hud->HUD || !hud->HUD->activeInHierarchy()) return;
    if (!aiming) {
        hud->replayLevel();
        return;
    }
    // Let go of the finger first with no player bound, so the release kicks nothing; the new
    // attempt starts next frame.
    controls->resetControls();
    kick();
    retryPending_ = true;
}

void KeyControls::pause() {
    // The pause menu is its own screen, reached by name so the play does not depend on it; a
    // scene without one simply does not pause.
    engine::callByName(engine::findComponentByType(world(), "PauseMenu"), "Pause");
}
