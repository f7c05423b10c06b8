/*
 * Runs the screen of a lost level, which first offers to skip the level for a video while a
 * countdown runs. WatchVideoSkip is both the sign that a video was ready and the switch that keeps
 * Update counting. The totals panel is the fallback: it appears when no video is ready, when time
 * runs out, or when the request or the video fails. A completed video moves on to the next level
 * from OnWatchVideo.
 */
#include "screens/level_failed.h"

#include <cmath>
#include <string>

#include "ads/ads_manager.h"
#include "platform/core/world.h"
#include "platform/services/analytics.h"
#include "play/game_controller.h"
#include "play/screen_exit.h"
#include "screens/screen_access.h"
#include "screens/ui_manager.h"
#include "store/game_store.h"

using Brindle::GooglesAdsMediation::OnRewardedVideo;
using Brindle::GooglesAdsMediation::OnRewardedVideoClosed;
using Brindle::GooglesAdsMediation::RewardedVideoResult;
using Brindle::GooglesAdsMediation::RewardType;

namespace {
constexpr std::int32_t kSkipVideoValue = 10;
}  // namespace

// Rounds to the nearest whole second with halves away from zero: 4.5 shows 5, and 0.4 already
// shows 0 with time still left.
std::string countdownText(float seconds) {
    return std::to_string(std::lround(seconds));
}

LevelFailed::LevelFailed()
    : videoClaim_(OnRewardedVideo::bind<&LevelFailed::OnWatchVideo>(*this),
                  OnRewardedVideoClosed::bind<&LevelFailed::onVideoClosed>(*this)) {
}

void LevelFailed::setLevelData(std::int32_t currentLevel, std::int32_t earnedJellies) {
    // Keeps the candies of the lost attempt, which the controller has already credited.
    orbitkick::storeOf(world()).Save();
    videoClaim_.drop();

    orbitkick::setText(JellyTxt, std::to_string(earnedJellies));
    orbitkick::setText(LevelTxt, orbitkick::spaceLabel(currentLevel));
    currentPlayLevel = currentLevel;

    auto* ads = orbitkick::adsOf(world());
    WatchVideoSkip = ads && ads->isRewardedVideoReady_SkipLevel();
    orbitkick::setShown(WatchVideoPanel, WatchVideoSkip);
    orbitkick::setShown(otherStats, !WatchVideoSkip);
    orbitkick::setShown(skipLevelBtn, WatchVideoSkip);

    // The timer is set back to full on every opening, even when the offer is hidden.
    t = timerForReplay;
    timerFiller->fillAmount = 1.0f;
    orbitkick::setText(TimerTxt, countdownText(t));

    gameObject().SetActive(true);
    orbitkick::countScreenExit(world());
}

void LevelFailed::Update() {
    if (!WatchVideoSkip) return;
    t -= world().time().deltaTime;
    // Clearing the flag makes this the last counted frame; t is set to 0 so that showTimer below
    // draws an empty filler and "0", not a negative time.
    if (t <= 0.0f) {
        WatchVideoSkip = false;
        t = 0.0f;
        showTotals();
    }
    showTimer();
}

void LevelFailed::showTimer() {
    // With a timer of 10 seconds and 4 left, the fill is 1 - 6 / 10 = 0.4; a timer of 0 shows
    // empty and is not divided by.
    timerFiller->fillAmount =
        timerForReplay > 0.0f ? 1.0f - (timerForReplay - t) / timerForReplay : 0.0f;
    orbitkick::setText(TimerTxt, countdownText(t));
}

void LevelFailed::showTotals() {
    orbitkick::setShown(WatchVideoPanel, false);
    orbitkick::setShown(otherStats, true);
}

void LevelFailed::SkipThisLevel() {
    // Stops the countdown before asking, or Update could bring up the totals while the video
    // plays.
    WatchVideoSkip = false;
    t = 0.0f;
    // No video to show: nothing would ever answer, so the way on is the totals panel.
    if (!videoClaim_.request(orbitkick::adsOf(world()), RewardType::DoubleRewards, kSkipVideoValue))
        showTotals();
}

void LevelFailed::OnWatchVideo(RewardType /*typeRward*/, RewardedVideoResult resultVideo,
                               std::int32_t /*ValueReward*/) {
    videoClaim_.resultArrived();
    if (resultVideo != RewardedVideoResult::Completed) {
        showTotals();
        return;
    }
    GameController& controller = orbitkick::levelController();
    controller.Reset();
    StoreManagement::GameStore& store = orbitkick::storeOf(world());
    // Skipping a replayed earlier level goes back to the saved level; only the saved one is
    // skipped past.
    if (controller.replayLevel == 0) store.setCurrentLevel(currentPlayLevel + 1);
    controller.PreLoadLevel();
    controller.loadLevel();
    store.Save();
    if (auto* analytics = world().service<engine::Analytics>())
        analytics->CustomEvent("LevelSkipped", {{"Level", currentPlayLevel}});
    gameObject().SetActive(false);
}

void LevelFailed::onVideoClosed(bool /*earned*/) {
    // Closed before the reward: the player is not left on a stopped offer.
    if (videoClaim_.videoClosed()) showTotals();
}

// Uses OnReplay where the skip path uses PreLoadLevel, and leaves the saved level untouched here.
void LevelFailed::ReplayGame() {
    GameController& controller = orbitkick::levelController();
    controller.Reset();
    controller.OnReplay();
    controller.loadLevel();
    gameObject().SetActive(false);
}

void LevelFailed::GoToMain() {
    GameController& controller = orbitkick::levelController();
    controller.Reset();
    if (auto* menu = dynamic_cast<UIManager*>(controller.uiManager.resolve(world())))
        menu->OpenMenu();
    gameObject().SetActive(false);
    // Opening this screen has already counted one exit, so leaving it for the menu counts a
    // second.
    orbitkick::countScreenExit(world());
}

void LevelFailed::OnDisable() {
    videoClaim_.drop();
}
