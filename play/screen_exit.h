#pragma once
// The screen-exit countdown shared by the HUD and the result screens: every third exit, counted
// together in the preference "MainScreen", shows an interstitial ad (when one is loaded).

namespace engine {
class World;
}

namespace orbitkick {

/// Preference key of the countdown.
inline constexpr const char* kMainScreenKey = "MainScreen";
/// Exits between two interstitials.
inline constexpr int kExitsPerInterstitial = 3;

/// Counts one screen exit: "MainScreen" - 1; at 0 (or below) it is set back to 3 and the ads
/// manager's ShowInterstitial runs (nothing more when the world has no ads manager). Needs the
/// world's Preferences (throws NullReference without them).
void countScreenExit(engine::World& world);

}  // namespace orbitkick
