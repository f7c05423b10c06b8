#pragma once
// The component on the root of a level layout: where the player stands and which way it faces,
// the layout's targets, and showing, hiding and restoring the layout for a replay.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/field_codec.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"

class Enemy;

/// A level layout's root component.
class GameLevel : public engine::Component {
  public:
    /// Which way the player faces; handed to the player as "Right" or "Left".
    ENGINE_NESTED_NAMED_ENUM(PlayerSide, std::int32_t, Right, Left)

    /// Marker of the player's spot (its local position and scale go to the player); hidden at
    /// start.
    engine::Ref<engine::GameObject> playerPosition;
    /// Which way the player faces in this level.
    PlayerSide _PlayerFacing = PlayerSide::Right;
    /// Kept for the scene; nothing reads or writes it.
    bool isLoaded = false;
    /// The level's targets, gathered at start from the active part of the layout.
    std::vector<engine::Ref<Enemy>> TotalEnemies;
    /// Kept for the scene; nothing reads it.
    engine::Ref<engine::GameObject> uiItem;
    /// The map's title ("Bank Shot"); empty when the map has none.
    std::string title;

    /// `playerPosition`.
    engine::Ref<engine::GameObject> getPlayerPosition() const;
    /// "Right" or "Left", the name of `_PlayerFacing`.
    std::string getPlayerFace() const;
    /// Local scale of the `playerPosition` marker.
    engine::Vector3 getPlayerSize() const;
    /// Shows the layout object.
    void Activate();
    /// Hides the layout object.
    void Deactivate();
    /// Restores every gathered target for a replay, in list order.
    void OnReplay();

    /// Hides the marker and gathers the targets (when the layout first becomes active).
    void Start() override;
};
