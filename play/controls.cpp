/*
 * Turns a held finger into aiming and its release into a shot. OnPointerDown stores the pointer
 * record and raises canFollow, Update passes both to the bound player every frame, and OnPointerUp
 * lowers the flag and asks the controller to fire. Nothing happens without a bound player or
 * outside the GamePlay state.
 */
#include "play/controls.h"

#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/render/components/camera.h"
#include "play/game_controller.h"
#include "play/player_football.h"

namespace {
bool inPlay() {
    GameController* controller = GameController::Instance.get();
    return controller && controller->gameStatus == GameController::GameState::GamePlay;
}

void show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

void Controls::Start() {
    // Clears any earlier binding, so BindPlayer has to come after Start to last.
    currentPlayer.reset();
}

void Controls::BindPlayer(PlayerFootball& player) {
    currentPlayer.reset(&player);
}

void Controls::BindPlayerAt(const std::string& playerPath) {
    engine::GameObject* go = world().findPath(playerPath);
    PlayerFootball* player = go ? go->GetComponent<PlayerFootball>() : nullptr;
    // A missing object and an object without the component end in the same exception, and the
    // current binding stays as it was.
    if (!player) throw engine::NullReference("no player at '" + playerPath + "'");
    BindPlayer(*player);
}

void Controls::resetControls() {
    if (!currentPlayer) return;
    currentPlayer.reset();
    // A finger held through a reset would otherwise leave the crosshair on screen for good.
    canFollow = false;
    showCrosshairs(false);
}

void Controls::OnPointerDown(engine::PointerEventData& eventData) {
    if (!currentPlayer) return;
    // inPlay goes first because it also proves that Instance is set before it is dereferenced.
    if (!inPlay() || !GameController::Instance->isWeaponLoaded()) return;
    evtData = eventData.share();
    canFollow = true;
    showCrosshairs(true);
    currentPlayer->Ready(true);
}

void Controls::OnPointerUp(engine::PointerEventData& eventData) {
    if (!currentPlayer) return;
    if (!inPlay()) return;
    canFollow = false;
    showCrosshairs(false);
    evtData = eventData.share();
    // The ready pose ends before the controller is asked to fire.
    currentPlayer->Ready(false);
    GameController::Instance->Fire();
}

void Controls::Update() {
    if (!inPlay() || !currentPlayer) return;
    // After a release the record stays held, so the character keeps its line hidden.
    if (evtData) currentPlayer->DrawLine(canFollow, *evtData);
    if (canFollow && evtData && containerCrossHairs) {
        engine::Camera* camera = engine::Camera::main(world());
        if (!camera) return;
        engine::Vector3 finger =
            camera->ScreenToWorldPoint({evtData->position.x, evtData->position.y, 0.0f});
        engine::Transform& cross = containerCrossHairs->transform();
        // Only x and y follow the finger; the crosshair keeps its own depth.
        cross.setPosition({finger.x, finger.y, cross.position().z});
    }
}

void Controls::ShowTarget(std::string typeCross) {
    // The three tests exclude each other, so one look is chosen: "Hurdle", for example, selects
    // the default one.
    show(errorCross, typeCross == "Enemy");
    show(targetCrosshair, typeCross == "Target");
    show(defaultCrosshair, typeCross != "Enemy" && typeCross != "Target");
}

void Controls::showCrosshairs(bool shown) {
    show(containerCrossHairs, shown);
}
