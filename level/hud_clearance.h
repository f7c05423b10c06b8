#pragma once
// What the HUD and the level-title banner cover of the play, and the check that nothing a player
// aims at, avoids or banks off lies under them.
//
// The rectangles are those of the game scene's HUD and banner at 16:9 and the default UI scale
// (the 1280 x 720 canvas over the 16 x 9 units the camera shows, 80 canvas pixels a unit). A test
// lays out the real scene and compares, so moving a HUD element without moving its rectangle
// here fails.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "level/level_description.h"

namespace levels {

/// A screen element drawn over the play, in world units (y up).
struct ScreenOverlay {
    /// The element's path in the game scene ("HUD Canvas/HUD/Leave").
    std::string_view scenePath;
    Vector2 min{};
    Vector2 max{};
    /// Shown only on the first level (the "Hold to aim, release to kick" hint).
    bool firstLevelOnly = false;
};

/// The HUD's controls along the top, the extra-ball offer over the floor at the lower right, the
/// level title over the floor in the middle, and the first level's kick hint.
inline constexpr std::array<ScreenOverlay, 8> kScreenOverlays{{
    {"HUD Canvas/HUD/Leave", {-7.75f, 3.3f}, {-6.8f, 4.25f}},
    {"HUD Canvas/HUD/Replay", {-6.65f, 3.3f}, {-5.7f, 4.25f}},
    {"HUD Canvas/HUD/ShotPanel", {-5.5f, 3.325f}, {-2.85f, 4.225f}},
    {"HUD Canvas/HUD/LevelPanel", {-1.625f, 3.325f}, {1.625f, 4.225f}},
    {"HUD Canvas/HUD/CurrencyPanel", {4.95f, 3.325f}, {7.75f, 4.225f}},
    {"HUD Canvas/HUD/BulletOnWatchVideo", {4.8f, -4.25f}, {7.75f, -3.45f}},
    {"LevelBanner/Title", {-4.75f, -4.275f}, {4.75f, -3.475f}},
    {"LevelBanner/KickHint", {-3.875f, -3.025f}, {3.875f, -2.225f}, true},
}};

/// A wall or hurdle edge must stay this far outside an overlay to be seen: its rim is drawn on
/// the edge, half of it inside the slab.
inline constexpr float kOverlayEdgeMargin = 0.08f;

/// The overlays shown over level `number` (1 for the first level).
std::vector<ScreenOverlay> overlaysOverLevel(int number);

/// Everything of `level` that lies under an overlay shown over it:
/// - a target (its whole disc) or a switch, an enemy, a moving part anywhere on its travel, a
///   spinning piece's swept disc, or the player's character (the spot's clear circle)
///   overlapping an overlay;
/// - a wall, hurdle, glass or gate edge within kOverlayEdgeMargin of an overlay, unless that part
///   of the edge
///   is buried in (or flush against) another static solid, so no ball can meet it there. Borders
///   are the frame and may lie under the HUD; so may the inside of a ceiling or floor slab,
///   as long as the face the ball banks off shows.
std::vector<std::string> hudClearanceProblems(const LevelDescription& level);

}  // namespace levels
