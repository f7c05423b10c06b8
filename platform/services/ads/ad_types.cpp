/*
 * Works out banner rectangles and turns the ads enums into text. bannerFrame() settles the size
 * first, asking smartBannerHeight() for a smart banner, then places that rectangle against the
 * screen's edges. The toString() overloads return views of string literals, which stay valid for
 * the whole run. Their switches have no default, so a compiler with switch warnings can point out
 * an enumerator left out.
 */
#include "platform/services/ads/ad_types.h"

namespace engine::ads {

float smartBannerHeight(float screenHeightDp) {
    // Both limits are inclusive: a screen 400 dp high gives 32 and 401 gives 50, while 720 still
    // gives 50 and 721 gives 90.
    if (screenHeightDp <= 400.0f) return 32.0f;
    if (screenHeightDp <= 720.0f) return 50.0f;
    return 90.0f;
}

BannerFrame bannerFrame(AdSize size, AdPosition position, float screenWidthDp,
                        float screenHeightDp) {
    BannerFrame frame;
    if (size.smart) {
        // At full screen width both centreX and right come out as 0, so the left, centred and
        // right anchors coincide for a smart banner.
        frame.width = screenWidthDp;
        frame.height = smartBannerHeight(screenHeightDp);
    } else {
        frame.width = static_cast<float>(size.width);
        frame.height = static_cast<float>(size.height);
    }
    // For a 320 x 50 banner on a 400 x 800 screen, centreX is 40, right is 80, centreY is 375 and
    // bottom is 750. A banner wider than the screen is not clamped: 728 on 400 gives a centreX of
    // -164.
    const float left = 0.0f;
    const float centreX = (screenWidthDp - frame.width) / 2.0f;
    const float right = screenWidthDp - frame.width;
    const float top = 0.0f;
    const float centreY = (screenHeightDp - frame.height) / 2.0f;
    const float bottom = screenHeightDp - frame.height;
    // The frame's x and y start at 0, so a value outside the listed positions would leave the
    // banner at the top left.
    switch (position) {
        case AdPosition::Top:
            frame.x = centreX;
            frame.y = top;
            break;
        case AdPosition::Bottom:
            frame.x = centreX;
            frame.y = bottom;
            break;
        case AdPosition::TopLeft:
            frame.x = left;
            frame.y = top;
            break;
        case AdPosition::TopRight:
            frame.x = right;
            frame.y = top;
            break;
        case AdPosition::BottomLeft:
            frame.x = left;
            frame.y = bottom;
            break;
        case AdPosition::BottomRight:
            frame.x = right;
            frame.y = bottom;
            break;
        case AdPosition::Center:
            frame.x = centreX;
            frame.y = centreY;
            break;
    }
    return frame;
}

std::string_view toString(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "banner";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
    }
    return "unknown";
}

std::string_view toString(AdPosition position) {
    switch (position) {
        case AdPosition::Top:
            return "Top";
        case AdPosition::Bottom:
            return "Bottom";
        case AdPosition::TopLeft:
            return "TopLeft";
        case AdPosition::TopRight:
            return "TopRight";
        case AdPosition::BottomLeft:
            return "BottomLeft";
        case AdPosition::BottomRight:
            return "BottomRight";
        case AdPosition::Center:
            return "Center";
    }
    return "unknown";
}

std::string_view toString(PlacementState state) {
    switch (state) {
        case PlacementState::Idle:
            return "idle";
        case PlacementState::Loading:
            return "loading";
        case PlacementState::Loaded:
            return "loaded";
        case PlacementState::Failed:
            return "failed";
        case PlacementState::Showing:
            return "showing";
        case PlacementState::Closed:
            return "closed";
    }
    return "unknown";
}

// Keyword targeting in ad_server.cpp compares against these words, so changing one changes which
// keywords match.
std::string_view toString(HouseAdKind kind) {
    switch (kind) {
        case HouseAdKind::Level:
            return "level";
        case HouseAdKind::Costume:
            return "costume";
    }
    return "unknown";
}

}  // namespace engine::ads
