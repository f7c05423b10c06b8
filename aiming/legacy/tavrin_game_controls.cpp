/*
 * Turns pointer events into aiming and shooting. Press and release keep the pointer record and
 * switch `canFollow`, and the frame update passes both to the player's aim line. The shot does not
 * wait for that update: it leaves inside the release call.
 */
#include "aiming/legacy/tavrin_game_controls.h"

#include "aiming/legacy/tavrin_player.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/render/components/camera.h"

namespace Tavrin {

void GameControls::Start() {
    currentPlayer.reset(world().FindObjectOfType<Player>());
    if (crosshair) crosshair->SetActive(false);
}

void GameControls::OnPointerDown(engine::PointerEventData& eventData) {
    evtData = eventData.share();
    canFollow = true;
    if (crosshair) crosshair->SetActive(true);
}

void GameControls::OnPointerUp(engine::PointerEventData& eventData) {
    canFollow = false;
    if (crosshair) crosshair->SetActive(false);
    evtData = eventData.share();
    // A scene without a player has nothing to fire; the touch area itself still works.
    if (currentPlayer) currentPlayer->Fire();
}

void GameControls::Update() {
    // Runs after a release too, since the record is kept: the player then gets `canFollow` false.
    // Before the first press there is no record to pass.
    if (evtData && currentPlayer) currentPlayer->DrawLine(canFollow, *evtData);
    if (!canFollow || !evtData || !crosshair) return;
    engine::Camera* camera = engine::Camera::main(world());
    if (!camera) return;
    engine::Vector3 finger =
        camera->ScreenToWorldPoint({evtData->position.x, evtData->position.y, 0.0f});
    engine::Transform& cross = crosshair->transform();
    cross.setPosition({finger.x, finger.y, cross.position().z});
}

}  // namespace Tavrin
