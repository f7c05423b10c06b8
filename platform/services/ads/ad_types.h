#pragma once
// Plain values of the ads SDK: formats, banner sizes and positions, rewards, house-ad creatives
// and the read-only state the game's UI draws from.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/named_enum.h"

namespace engine::ads {

/// What an ad unit serves.
enum class AdFormat { Banner, Interstitial, Rewarded };

/// Where a banner is anchored: top, bottom, the four corners or the centre of the screen.
ENGINE_NAMED_ENUM(AdPosition, int, Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center)

/// A banner size in density-independent pixels; a smart banner's size is chosen by the SDK.
struct AdSize {
    /// Width in dp (ignored for a smart banner, which spans the screen).
    int width = 320;
    /// Height in dp (ignored for a smart banner, whose height depends on the screen).
    int height = 50;
    /// Full screen width, height chosen by the SDK from the screen height.
    bool smart = false;

    /// 320 x 50, the standard banner.
    static const AdSize Banner;
    /// Full width, 32/50/90 dp high depending on the screen height.
    static const AdSize SmartBanner;
    /// 300 x 250.
    static const AdSize MediumRectangle;
    /// 468 x 60.
    static const AdSize IABBanner;
    /// 728 x 90.
    static const AdSize Leaderboard;

    friend bool operator==(const AdSize&, const AdSize&) = default;
};

inline constexpr AdSize AdSize::Banner{320, 50, false};
inline constexpr AdSize AdSize::SmartBanner{0, 0, true};
inline constexpr AdSize AdSize::MediumRectangle{300, 250, false};
inline constexpr AdSize AdSize::IABBanner{468, 60, false};
inline constexpr AdSize AdSize::Leaderboard{728, 90, false};

/// What a rewarded ad grants: the reward's type text and its amount.
struct Reward {
    std::string type;
    double amount = 0.0;

    friend bool operator==(const Reward&, const Reward&) = default;
};

/// The kinds of the game's own creatives that the network serves as "house ads".
enum class HouseAdKind { Level, Costume };

/// One creative the network may serve: one of our own levels or costumes.
struct HouseAd {
    HouseAdKind kind = HouseAdKind::Level;
    /// The level's or costume's name, shown on the ad.
    std::string name;
    /// Resource path of the picture the UI draws for it (opaque to the network; may be empty).
    std::string image;

    friend bool operator==(const HouseAd&, const HouseAd&) = default;
};

/// Life of one ad object: requested, loaded (or failed), shown, closed; reloadable after a close.
enum class PlacementState { Idle, Loading, Loaded, Failed, Showing, Closed };

/// What `MobileAds::initialize` reports to its completion handler.
struct InitializationStatus {
    /// False when the application identifier is malformed; loads then fail.
    bool ready = false;
    std::string appId;
    /// Empty when ready; otherwise why not.
    std::string message;
};

/// The full-screen ad currently on top of the game, for the UI to draw; `showing` false when none.
struct OverlayState {
    bool showing = false;
    AdFormat format = AdFormat::Interstitial;
    /// The shown ad object's id (see `placementId()` of the ad classes).
    std::uint64_t placementId = 0;
    std::string adUnitId;
    HouseAd creative;
    /// Served to a registered test device or for a sample ad unit: draw a "Test Ad" label.
    bool testAd = false;
    /// Rewarded: seconds of video left; interstitial: 0.
    float secondsLeft = 0.0f;
    /// Rewarded: the whole length of the video; interstitial: 0.
    float lengthSec = 0.0f;
    /// Whether the close control is shown and a tap on it closes the ad.
    bool closeAvailable = false;
    /// Rewarded: what watching to the end earns.
    Reward reward;
};

/// One banner's state: where it sits and whether it is on screen.
struct BannerState {
    std::uint64_t placementId = 0;
    std::string adUnitId;
    AdSize size;
    AdPosition position = AdPosition::Bottom;
    PlacementState state = PlacementState::Idle;
    /// Hidden by `hide()` (a banner is shown by default once loaded).
    bool hidden = false;
    /// Loaded and not hidden: the UI draws it.
    bool visible = false;
    HouseAd creative;
    bool testAd = false;
};

/// A banner's rectangle in screen units, origin at the top left.
struct BannerFrame {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    friend bool operator==(const BannerFrame&, const BannerFrame&) = default;
};

/// Height of a smart banner on a screen `screenHeightDp` high: 32, 50 or 90 dp.
float smartBannerHeight(float screenHeightDp);
/// Where a banner of `size` anchored at `position` sits on a screen of the given size (dp).
BannerFrame bannerFrame(AdSize size, AdPosition position, float screenWidthDp,
                        float screenHeightDp);

/// "banner", "interstitial", "rewarded".
std::string_view toString(AdFormat format);
/// "Top", "Bottom", "TopLeft", "TopRight", "BottomLeft", "BottomRight", "Center".
std::string_view toString(AdPosition position);
/// "idle", "loading", "loaded", "failed", "showing", "closed".
std::string_view toString(PlacementState state);
/// "level", "costume".
std::string_view toString(HouseAdKind kind);

}  // namespace engine::ads
