#pragma once
// The screen after a lost level. With a rewarded video loaded it first offers, for a few seconds
// with a visible countdown, to skip the level by watching it; otherwise, or when the countdown
// runs out, it shows the totals panel with replay and home. Opening it saves the progress and
// counts one screen exit.

#include <cstdint>

#include "ads/ads_types.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "play/result_screens.h"
#include "screens/reward_claim.h"

/// The level-failed screen.
class LevelFailed : public engine::Component, public orbitkick::LevelFailedScreen {
  public:
    /// The skip offer with its countdown.
    engine::Ref<engine::GameObject> WatchVideoPanel;
    /// The totals panel with the replay and home controls.
    engine::Ref<engine::GameObject> otherStats;
    /// The skip control.
    engine::Ref<engine::GameObject> skipLevelBtn;
    /// Candies collected in the lost attempt.
    engine::Ref<engine::Text> JellyTxt;
    /// Level label.
    engine::Ref<engine::Text> LevelTxt;
    /// Whole seconds left of the skip offer.
    engine::Ref<engine::Text> TimerTxt;
    /// Countdown indicator: the share of the offer's time left.
    engine::Ref<engine::UiImage> timerFiller;
    /// Length of the skip offer, seconds.
    float timerForReplay = 5.0f;
    /// The skip offer's countdown is running.
    bool WatchVideoSkip = false;

    /// Binds the screen's video claim to itself.
    LevelFailed();

    /// Opens the screen for lost level `currentLevel` with the attempt's candies.
    void setLevelData(std::int32_t currentLevel, std::int32_t earnedJellies) override;
    /// Plays the same level again.
    void ReplayGame();
    /// Back to the menu; counts one screen exit.
    void GoToMain();
    /// Stops the countdown and asks for a video that skips the level.
    void SkipThisLevel();

    /// Runs the countdown while it is running.
    void Update() override;
    /// Drops a pending video claim: a reward can only reach the screen that asked for it.
    void OnDisable() override;

  private:
    friend void registerMenuTypes();

    void OnWatchVideo(Brindle::GooglesAdsMediation::RewardType typeRward,
                      Brindle::GooglesAdsMediation::RewardedVideoResult resultVideo,
                      std::int32_t ValueReward);
    void onVideoClosed(bool earned);
    /// The skip offer is over without a skip: the totals panel with replay and home.
    void showTotals();
    void showTimer();

    std::int32_t currentPlayLevel = 0;
    float t = 0.0f;
    orbitkick::RewardClaim videoClaim_;
};

/// Seconds as the countdown prints them: the nearest whole number, halves away from zero.
std::string countdownText(float seconds);
