#pragma once
// The HUD's "+1 ball" offer: a rewarded video watched to its end adds one more shot to the
// attempt in play, with its icon, and puts it on the foot when the foot is empty. One extra
// ball per attempt: the offer hides once used and the next reset of the level shows it again.
// A video closed early, or one that ends after the attempt is over, grants nothing.

#include <cstdint>

#include "ads/ads_manager.h"
#include "platform/core/component.h"
#include "screens/reward_claim.h"

class GameController;

/// The extra-ball-for-video offer; lives on the offer's button.
class ExtraBallOffer : public engine::Component {
  public:
    /// Shots one completed video adds.
    static constexpr std::int32_t kExtraBalls = 1;

    /// Binds the offer's video claim to itself.
    ExtraBallOffer();

    /// Asks for a rewarded video, while a level is in play and the offer is shown.
    void WatchForBall();
    /// Whether a video asked for by this offer has not yet paid or closed.
    bool waitingForVideo() const { return videoClaim_.pending(); }

    /// Drops a pending claim: a hidden offer (level ended, offer used) is paid by no video.
    void OnDisable() override;
    /// Drops a pending claim before the handlers bound to this offer go away.
    void OnDestroy() override;

  private:
    void onVideoResult(Brindle::GooglesAdsMediation::RewardType type,
                       Brindle::GooglesAdsMediation::RewardedVideoResult result,
                       std::int32_t value);
    void onVideoClosed(bool earned);
    /// Draws one planet, adds it as the last shot with its icon, loads it on an empty foot.
    void grantBall(GameController& controller);

    /// The attempt the video was asked for in; a later attempt is not paid.
    std::uint64_t askedInAttempt_ = 0;
    orbitkick::RewardClaim videoClaim_;
};
