#pragma once
// Draws what the ads SDK has on screen, over everything else: the full-screen interstitial with
// its close control, the rewarded video with its countdown (closable early, for no reward) and
// every visible banner strip at its position. A tap on the close control goes to the SDK's
// tapClose(); Esc closes the ad at once. Built from UI elements under its own top canvas; mirrors
// the SDK once per frame.

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/services/ads/ad_types.h"

namespace engine {
class Button;
class CanvasGroup;
class Text;
class UiImage;
}  // namespace engine

namespace Brindle::GooglesAdsMediation {

/// The ads overlay. The ads manager adds one to its object; one per app is enough.
class AdsOverlay : public engine::Component {
  public:
    /// Sorting order of the overlay's canvas: above every screen of the game.
    static constexpr int kSortingOrder = 30000;
    /// Width and height of the logical canvas, taken as the SDK's screen in dp.
    static constexpr float kCanvasWidth = 1280.0f;
    static constexpr float kCanvasHeight = 720.0f;

    /// Builds the overlay's elements (hidden).
    void Awake() override;
    /// Esc (the desktop's back key) closes a full-screen ad, as its close control does; a video
    /// closed early earns nothing. The press goes no further.
    void Update() override;
    /// Mirrors the SDK's overlay and banners (after the frame's ad events were handed over).
    void LateUpdate() override;

    /// Taps the close control, as the pointer does: closes the ad when the control is shown.
    bool TapClose();
    /// Whether a full-screen ad is drawn now.
    bool isShowingFullScreen() const { return lastOverlay_.showing; }
    /// The text of the countdown line as drawn now (empty when no video plays).
    std::string countdownText() const;
    /// Whether the close control is on screen now.
    bool isCloseShown() const;
    /// Number of banner strips drawn now.
    int visibleBanners() const;

    /// Countdown line of a rewarded video with `secondsLeft` to play ("Reward in 3 s").
    static std::string countdownFor(float secondsLeft);
    /// Headline above a creative ("Play our level", "New costume").
    static std::string headlineFor(engine::ads::HouseAdKind kind);

  private:
    struct Strip {
        engine::Ref<engine::GameObject> root;
        engine::Ref<engine::Text> label;
        engine::Ref<engine::UiImage> picture;
    };

    void showOverlay(const engine::ads::OverlayState& state);
    void showBanners(const std::vector<engine::ads::BannerState>& banners);
    Strip makeStrip();

    engine::Ref<engine::GameObject> canvas_;
    engine::Ref<engine::GameObject> fullScreen_;
    engine::Ref<engine::Text> headline_;
    engine::Ref<engine::Text> title_;
    engine::Ref<engine::Text> testBadge_;
    engine::Ref<engine::UiImage> picture_;
    engine::Ref<engine::Text> countdown_;
    engine::Ref<engine::Text> hint_;
    engine::Ref<engine::GameObject> progress_;
    engine::Ref<engine::UiImage> progressFill_;
    engine::Ref<engine::GameObject> close_;
    engine::Ref<engine::Button> closeButton_;
    std::vector<Strip> strips_;
    engine::ads::OverlayState lastOverlay_;
};

}  // namespace Brindle::GooglesAdsMediation
