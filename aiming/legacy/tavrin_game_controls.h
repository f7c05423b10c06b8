#pragma once
// The legacy shooter's touch area (beside a TouchArea): a press shows the crosshair and starts
// the aim, every frame the held pointer goes to the player's aim line and the crosshair follows
// it, and every release fires at once. No level controller, no game state, no conditions.

#include <memory>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/ui/pointer_event.h"

namespace Tavrin {

class Player;

/// Aims and fires the scene's `Tavrin::Player` with the pointer.
class GameControls : public engine::Component,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler {
  public:
    /// Shown while the pointer is held, moved to it every frame.
    engine::Ref<engine::GameObject> crosshair;
    /// The pointer is held: the crosshair follows and the line shows.
    bool canFollow = false;
    /// The player aimed; the first one of the scene, found at start.
    engine::Ref<Player> currentPlayer;
    /// The last pointer record (captured at press, replaced at release).
    std::shared_ptr<engine::PointerEventData> evtData;

    /// The press: the aim starts and the crosshair shows.
    void OnPointerDown(engine::PointerEventData& eventData) override;
    /// The release: the crosshair hides and the player fires.
    void OnPointerUp(engine::PointerEventData& eventData) override;
    /// Finds the player and hides the crosshair.
    void Start() override;
    /// Hands the pointer record to the player and moves the crosshair.
    void Update() override;
};

}  // namespace Tavrin
