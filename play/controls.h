#pragma once
// The touch area of the play screen. A press while a ball is loaded puts the character in its
// ready pose and shows the crosshair; from then on, every frame, the finger's live pointer record
// goes to the character, which eases its aim and draws the guide line. The release hides the
// crosshair, ends the ready pose and asks the level controller to fire. Sits beside a TouchArea,
// which catches the presses.

#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/ui/pointer_event.h"

class PlayerFootball;

/// Aims and fires with a finger held on the play screen.
class Controls : public engine::Component,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler {
  public:
    /// The crosshair group: shown while the finger is held, moved to the finger every frame.
    engine::Ref<engine::GameObject> containerCrossHairs;
    /// Crosshair look for a target.
    engine::Ref<engine::GameObject> targetCrosshair;
    /// Crosshair look for an enemy.
    engine::Ref<engine::GameObject> errorCross;
    /// Crosshair look for anything else.
    engine::Ref<engine::GameObject> defaultCrosshair;
    /// The finger is held: the crosshair follows and the guide line shows.
    bool canFollow = false;
    /// The character being aimed; bound for each level, none between levels.
    engine::Ref<PlayerFootball> currentPlayer;
    /// The engine's record of the finger, captured at press and replaced at release.
    std::shared_ptr<engine::PointerEventData> evtData;
    /// Nothing reads it.
    engine::Color RedColor = engine::Color::hex(0xff3b3b);
    /// Nothing reads it.
    engine::Color GreenColor = engine::Color::hex(0x3ddc84);
    /// Nothing reads it.
    engine::Color BlueColor = engine::Color::hex(0x4aa8ff);

    /// `currentPlayer` <- `player`.
    void BindPlayer(PlayerFootball& player);
    /// The same with the player named by its object path, for calls by name.
    void BindPlayerAt(const std::string& playerPath);
    /// `currentPlayer` <- none; a finger still held lets go of the crosshair.
    void resetControls();
    /// Shows the crosshair look for "Enemy", "Target" or anything else.
    void ShowTarget(std::string typeCross);

    /// The press on the touch area.
    void OnPointerDown(engine::PointerEventData& eventData) override;
    /// The release of a press this area received.
    void OnPointerUp(engine::PointerEventData& eventData) override;
    /// No player until the controller binds one.
    void Start() override;
    /// Hands the pointer record to the character and moves the crosshair.
    void Update() override;

  private:
    /// Shows or hides the crosshair group.
    void showCrosshairs(bool shown);
};
