#pragma once
// Drives a PlayerControler in a shooting-range scene, as the level flow drives the kicking
// player: once the scene has started it places the character on its spot, loads the selected
// weapon's gun and the first bullet type. A press on the touch area (beside a TouchArea) shows
// the crosshair; every frame the held pointer goes to the character's aim line; the release
// fires. Space or Right picks the next bullet type, Left the previous one. When every target
// of the range is down, they all come back.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "level/target_type.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/ui/pointer_event.h"

class Enemy;
class PlayerControler;

namespace engine {
class Text;
}

/// Aims, fires and reloads a gun character with the mouse and the keyboard.
class GunRangeDriver : public engine::Component,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler {
  public:
    /// The character driven.
    engine::Ref<PlayerControler> player;
    /// The marker the character is placed on (its local position and scale).
    engine::Ref<engine::GameObject> spot;
    /// The facing handed to the character: "Right" or "Left".
    std::string face = "Right";
    /// The bullet types cycled through, in order; the first is loaded at start.
    std::vector<StoreManagement::TargetType> bulletTypes;
    /// Index in `bulletTypes` of the loaded type.
    std::int32_t bulletIndex = 0;
    /// Shows the loaded type's name; optional.
    engine::Ref<engine::Text> bulletLabel;
    /// Shown at the pointer while it is held; optional.
    engine::Ref<engine::GameObject> crosshair;
    /// The range's targets: once every one of them is down and hidden, all come back.
    std::vector<engine::Ref<Enemy>> targets;
    /// The pointer is held.
    bool canFollow = false;
    /// The pointer record captured at the press and replaced at the release.
    std::shared_ptr<engine::PointerEventData> evtData;

    /// Loads the next (`step` 1) or previous (`step` -1) bullet type, wrapping round.
    void cycleBullet(std::int32_t step);
    /// The loaded bullet type's name.
    std::string loadedBulletName() const;

    /// The press on the touch area.
    void OnPointerDown(engine::PointerEventData& eventData) override;
    /// The release of a press this area received: fires.
    void OnPointerUp(engine::PointerEventData& eventData) override;
    /// Hides the crosshair.
    void Start() override;
    /// Arms the character on the first frame, then aims it and reads the keys.
    void Update() override;

  private:
    /// Places and arms the character.
    void arm();
    /// Loads `bulletTypes[bulletIndex]` and shows its name.
    void loadCurrentBullet();
    /// Brings the targets back when none is left standing.
    void restockTargets();

    bool armed_ = false;
};
