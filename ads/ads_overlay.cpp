/*
 * Draws the SDK's full-screen ad and its banners with UI elements built in code. Awake builds the
 * full-screen layer once and hides it; LateUpdate then copies the SDK's state into that layer and
 * into a pool of banner strips, which grows on demand and hides what it does not need. Input goes
 * the other way: Esc and the close button only ask the SDK to close, and the elements follow when
 * LateUpdate next reads the state. The copy kept in lastOverlay_ lets the query methods answer
 * between those updates.
 */
#include "ads/ads_overlay.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/services/ads/mobile_ads.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace Brindle::GooglesAdsMediation {

namespace ads = engine::ads;
using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace {
constexpr Color kDim{0.02f, 0.02f, 0.07f, 0.92f};
constexpr Color kBannerFill{0.07f, 0.06f, 0.18f, 0.96f};
constexpr Color kGold = Color::hex(0xffd447);
constexpr Color kSoft{0.80f, 0.82f, 0.95f, 1.0f};
// Art is drawn at twice the canvas size.
constexpr float kArtScale = 2.0f;

// Equal anchors pin the element to one point of its parent and size is its real size. With anchors
// {0, 0} and {1, 1} it stretches with the parent and size is added to the parent's: {} fills it,
// {-24, -24} leaves 12 free on each side.
GameObject& element(GameObject& parent, std::string name, Vector2 anchorMin, Vector2 anchorMax,
                    Vector2 pivot, Vector2 position, Vector2 size) {
    GameObject& go = parent.world().CreateGameObject(std::move(name), &parent.transform());
    auto& rect = go.AddComponent<RectTransform>();
    rect.setAnchorMin(anchorMin);
    rect.setAnchorMax(anchorMax);
    rect.setPivot(pivot);
    rect.setAnchoredPosition(position);
    rect.setSizeDelta(size);
    return go;
}

GameObject& centred(GameObject& parent, std::string name, Vector2 position, Vector2 size) {
    return element(parent, std::move(name), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position,
                   size);
}

engine::Text& label(GameObject& go, int fontSize, bool bold, Color color = Color::white()) {
    auto& text = go.AddComponent<engine::Text>();
    text.fontSize = fontSize;
    text.bold = bold;
    text.color = color;
    text.alignment = engine::TextAnchor::MiddleCenter;
    // Labels and pictures let touches through by default. The dim layer, the close button and the
    // banner background turn this on for themselves.
    text.raycastTarget = false;
    return text;
}

engine::UiImage& picture(GameObject& go, std::string texture, Color color = Color::white()) {
    auto& image = go.AddComponent<engine::UiImage>();
    image.sprite.texture = std::move(texture);
    image.color = color;
    image.raycastTarget = false;
    return image;
}

engine::UiImage& nineSlice(GameObject& go, std::string texture, float border,
                           float borderY = -1.0f) {
    auto& image = picture(go, std::move(texture));
    // A negative borderY means "same as border", because 0 is a real value: it slices the picture
    // across only.
    if (borderY < 0.0f) borderY = border;
    image.sprite.border = {border, borderY, border, borderY};
    // Borders are given in art pixels, so at twice the canvas size a border of 48 covers 24 canvas
    // units.
    image.pixelsPerUnitMultiplier = kArtScale;
    return image;
}

// Width over height of the logo picture (art/ui/logo.png).
constexpr float kLogoAspect = 1024.0f / 384.0f;

std::string pictureOf(const ads::HouseAd& creative) {
    return creative.image.empty() ? std::string("art/ui/logo.png") : creative.image;
}
}  // namespace

std::string AdsOverlay::countdownFor(float secondsLeft) {
    // Rounded up, so 2.1 seconds left reads "Reward in 3 s" and 0.2 still reads 1. "Reward earned"
    // appears only at zero, and a negative rest counts as zero.
    const int whole = static_cast<int>(std::ceil(std::max(0.0f, secondsLeft)));
    return whole > 0 ? "Reward in " + std::to_string(whole) + " s" : "Reward earned";
}

std::string AdsOverlay::headlineFor(ads::HouseAdKind kind) {
    // Kinds other than Costume share the level headline.
    return kind == ads::HouseAdKind::Costume ? "New costume" : "Play our level";
}

void AdsOverlay::Awake() {
    GameObject& canvas = world().CreateGameObject("AdsCanvas", &transform());
    canvas.AddComponent<engine::Canvas>().setSortingOrder(kSortingOrder);
    canvas_ = canvas;

    GameObject& full = element(canvas, "FullScreen", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    fullScreen_ = full;
    // The dim layer catches every touch, so nothing of the game reacts under a full-screen ad.
    auto& dim = picture(element(full, "Dim", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}), "", kDim);
    dim.raycastTarget = true;

    // Children are placed from the card's centre with y running up. The card is 500 high and so
    // reaches from -250 to 250; the headline at 196 ends at 216 and the hint at -220 ends at -236,
    // both inside it.
    GameObject& card = centred(full, "Card", {0, 10}, {760, 500});
    nineSlice(card, "art/ui/panel.png", 48.0f);
    testBadge_ = label(element(card, "TestAd", {0, 1}, {0, 1}, {0, 1}, {28, -22}, {140, 36}), 20,
                       true, kGold);
    headline_ = label(centred(card, "Headline", {0, 196}, {640, 40}), 24, false, kSoft);
    title_ = label(centred(card, "Title", {0, 148}, {660, 60}), 44, true);
    auto& pic = picture(centred(card, "Picture", {0, 10}, {440, 200}), "");
    pic.preserveAspect = true;
    picture_ = pic;
    countdown_ = label(centred(card, "Countdown", {0, -128}, {640, 44}), 32, true, kGold);
    GameObject& bar = centred(card, "Progress", {0, -176}, {560, 24});
    // Pills sliced across only: their whole height is the rounded ends.
    nineSlice(bar, "art/ui/xp_bar_back.png", 24.0f, 0.0f);
    progress_ = bar;
    // The fill spans the whole bar, and progress is shown through fillAmount alone, never by
    // resizing the element.
    auto& fill = nineSlice(element(bar, "Fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}),
                           "art/ui/xp_bar_fill.png", 24.0f, 0.0f);
    fill.fillMethod = engine::FillMethod::Horizontal;
    fill.fillAmount = 0.0f;
    progressFill_ = fill;
    hint_ = label(centred(card, "Hint", {0, -220}, {700, 32}), 20, false, kSoft);

    // Large enough to hit with a thumb (at least 64 px at 720p).
    GameObject& close = element(full, "Close", {1, 1}, {1, 1}, {1, 1}, {-24, -24}, {88, 88});
    auto& closeImage = picture(close, "art/ui/button_round.png");
    // picture() switched this off; the button needs its graphic to receive the tap. The icon on
    // top stays off, so a tap on it reaches the button.
    closeImage.raycastTarget = true;
    auto& button = close.AddComponent<engine::Button>();
    button.targetGraphic = closeImage;
    button.onClick.AddListener([this] { TapClose(); });
    picture(element(close, "Icon", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-24, -24}),
            "art/ui/icon_close.png");
    close_ = close;
    closeButton_ = button;

    // Hidden until showOverlay finds an ad showing.
    full.SetActive(false);
}

void AdsOverlay::Update() {
    auto* input = world().service<engine::Input>();
    if (!input || !input->GetKeyDown(engine::Key::Escape)) return;
    auto& network = ads::MobileAds::network();
    // With no ad on screen the key press is left unused for the rest of the game.
    if (!network.overlayState().showing) return;
    // Unlike TapClose, this does not wait for the close control: closeAvailable is not consulted.
    network.closeShowing();
    input->useKeyDown(engine::Key::Escape);
}

bool AdsOverlay::TapClose() {
    return ads::MobileAds::network().tapClose();
}

void AdsOverlay::LateUpdate() {
    const auto& network = ads::MobileAds::network();
    showOverlay(network.overlayState());
    showBanners(network.bannerStates());
}

void AdsOverlay::showOverlay(const ads::OverlayState& state) {
    // Stored before the element is checked, so isShowingFullScreen follows the SDK even if the
    // layer is gone.
    lastOverlay_ = state;
    GameObject* full = fullScreen_.get();
    if (!full) return;
    if (full->activeSelf() != state.showing) full->SetActive(state.showing);
    // The texts keep their last content while hidden, which is why countdownText also checks
    // showing.
    if (!state.showing) return;

    const bool rewarded = state.format == ads::AdFormat::Rewarded;
    headline_->text = headlineFor(state.creative.kind);
    title_->text = state.creative.name;
    testBadge_->text = state.testAd ? "Test Ad" : "";
    picture_->sprite.texture = pictureOf(state.creative);
    countdown_->text = rewarded ? countdownFor(state.secondsLeft) : "";
    progress_->SetActive(rewarded);
    // A 30 second video with 12 seconds left gives 1 - 12/30 = 0.6. A length of zero would divide
    // by zero, so the bar then keeps its previous fill.
    if (rewarded && state.lengthSec > 0.0f)
        progressFill_->fillAmount =
            std::clamp(1.0f - state.secondsLeft / state.lengthSec, 0.0f, 1.0f);
    if (rewarded) {
        hint_->text = state.closeAvailable ? "Closing now earns no reward"
                                           : "Watch to the end to earn your reward";
    } else {
        hint_->text = state.closeAvailable ? "Close the ad to go back to the game" : "";
    }
    if (close_->activeSelf() != state.closeAvailable) close_->SetActive(state.closeAvailable);
}

AdsOverlay::Strip AdsOverlay::makeStrip() {
    // Anchor and pivot sit at the top left because showBanners places the strip from that corner.
    // The size is only a start: showBanners sets the real frame in the same pass.
    GameObject& root = element(*canvas_, "Banner", {0, 1}, {0, 1}, {0, 1}, {}, {320, 50});
    // Under the full-screen layer: an interstitial or video covers the banner.
    root.transform().SetAsFirstSibling();
    auto& back = picture(root, "", kBannerFill);
    // A banner takes the taps that land on it, as a real one does.
    back.raycastTarget = true;
    Strip strip;
    strip.root = root;
    strip.picture = picture(element(root, "Picture", {0, 0}, {0, 1}, {0, 0.5f}, {8, 0}, {40, -8}),
                            "art/ui/logo.png");
    strip.picture->preserveAspect = true;
    // Width -64 and offset 24 together leave 56 units free on the left and 8 on the right,
    // whatever the strip's width.
    auto& text =
        label(element(root, "Label", {0, 0}, {1, 1}, {0.5f, 0.5f}, {24, 0}, {-64, 0}), 20, true);
    strip.label = text;
    return strip;
}

void AdsOverlay::showBanners(const std::vector<ads::BannerState>& banners) {
    if (!canvas_) return;
    std::size_t used = 0;
    for (const ads::BannerState& banner : banners) {
        if (!banner.visible) continue;
        if (used == strips_.size()) strips_.push_back(makeStrip());
        // Strips belong to a position in the list of visible banners, not to a certain banner, so
        // everything that can differ is written again on each pass.
        Strip& strip = strips_[used++];
        if (!strip.root) continue;
        ads::BannerFrame frame =
            ads::bannerFrame(banner.size, banner.position, kCanvasWidth, kCanvasHeight);
        auto* rect = strip.root->GetComponent<RectTransform>();
        // The SDK's frame has its origin top left; the layout's y runs up.
        rect->setAnchoredPosition({frame.x, -frame.y});
        rect->setSizeDelta({frame.width, frame.height});
        // The 8 units match the -8 height set below: 4 above and 4 below. A 50 high frame gives a
        // 42 wide square picture, or 42 * 1024/384 = 112 for the logo. Frames lower than 8 give 0
        // rather than a negative width.
        const float pictureSide = std::max(0.0f, frame.height - 8.0f);
        // A creative's own picture is square; the game's logo, shown when it has none, is wide.
        const float pictureWidth =
            banner.creative.image.empty() ? pictureSide * kLogoAspect : pictureSide;
        strip.picture->GetComponent<RectTransform>()->setSizeDelta({pictureWidth, -8.0f});
        strip.picture->sprite.texture = pictureOf(banner.creative);
        // Text takes 42% of the strip's height within 14 to 30: a height of 60 gives 25, 32 gives
        // 13 and is raised to 14, 90 gives 37 and is cut to 30.
        strip.label->fontSize = std::clamp(static_cast<int>(frame.height * 0.42f), 14, 30);
        strip.label->text = headlineFor(banner.creative.kind) + ": " + banner.creative.name +
                            (banner.testAd ? "   (Test Ad)" : "");
        if (!strip.root->activeSelf()) strip.root->SetActive(true);
    }
    // If three banners were visible and one remains, the second and third strips are hidden here
    // and kept for reuse.
    for (std::size_t i = used; i < strips_.size(); ++i)
        if (strips_[i].root && strips_[i].root->activeSelf()) strips_[i].root->SetActive(false);
}

std::string AdsOverlay::countdownText() const {
    return lastOverlay_.showing && countdown_ ? countdown_->text : std::string();
}

bool AdsOverlay::isCloseShown() const {
    // Asks for the state in the hierarchy because the control's own flag can stay on while its
    // full-screen parent is hidden.
    return lastOverlay_.showing && close_ && close_->activeInHierarchy();
}

int AdsOverlay::visibleBanners() const {
    // Counts active strips, as the pool may hold more than are in use.
    return static_cast<int>(std::count_if(strips_.begin(), strips_.end(), [](const Strip& s) {
        return s.root && s.root->activeSelf();
    }));
}

}  // namespace Brindle::GooglesAdsMediation
