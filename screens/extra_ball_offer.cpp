#include "screens/extra_ball_offer.h"

#include <string>

#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/data/scene_loader.h"
#include "play/game_controller.h"
#include "play/game_play_ui.h"
#include "play/player_football.h"
#include "screens/screen_access.h"

using Brindle::GooglesAdsMediation::OnRewardedVideo;
using Brindle::GooglesAdsMediation::OnRewardedVideoClosed;
using Brindle::GooglesAdsMediation::RewardedVideoResult;
using Brindle::GooglesAdsMediation::RewardType;

namespace {

/// A level is in play and its attempt `attempt` still counts.
bool inPlay(const GameController& controller, std::uint64_t attempt) {
    return controller.gameStatus == GameController::GameState::GamePlay &&
           controller.attemptCounts(attempt);
}

}  // namespace

ExtraBallOffer::ExtraBallOffer()
    : videoClaim_(OnRewardedVideo::bind<&ExtraBallOffer::onVideoResult>(*this),
                  OnRewardedVideoClosed::bind<&ExtraBallOffer::onVideoClosed>(*this)) {
}

void ExtraBallOffer::WatchForBall() {
    GameController* controller = GameController::Instance.get();
    if (!controller || !gameObject().activeInHierarchy()) return;
    if (!inPlay(*controller, controller->attemptNumber())) return;
    // A second tap while the first video is on its way asks for nothing more.
    if (videoClaim_.pending()) return;
    askedInAttempt_ = controller->attemptNumber();
    videoClaim_.request(orbitkick::adsOf(world()), RewardType::Health, kExtraBalls);
}

void ExtraBallOffer::onVideoResult(RewardType /*type*/, RewardedVideoResult result,
                                   std::int32_t /*value*/) {
    videoClaim_.resultArrived();
    if (result != RewardedVideoResult::Completed) return;
    GameController* controller = GameController::Instance.get();
    // The attempt may have ended, or its end-of-level wait begun (which hides the offer),
    // while the video played: a ball then would change nothing but the record.
    if (!controller || !gameObject().activeInHierarchy() || !inPlay(*controller, askedInAttempt_))
        return;
    grantBall(*controller);
}

void ExtraBallOffer::onVideoClosed(bool /*earned*/) {
    videoClaim_.videoClosed();
}

void ExtraBallOffer::grantBall(GameController& controller) {
    std::optional<std::size_t> index = world().random().pickIndex(controller.TotalPlanets.size());
    if (!index) {
        world().log().write("ExtraBallOffer: no planet to draw");
        return;
    }
    const std::string name = controller.TotalPlanets[*index];
    controller.CurrentPlanets.push_back(name);
    if (GamePlayUI* hud = controller.gamePlayUI.get(); hud && hud->BulletSlot) {
        for (const engine::Ref<engine::GameObject>& templ : hud->Planets) {
            if (!templ || templ->name() != name) continue;
            engine::SpawnOptions options;
            options.parent = &hud->BulletSlot->transform();
            engine::Instantiate(*templ, options).SetActive(true);
            break;
        }
    }
    // The last ball was kicked: the new one goes on the foot, and the failure test that the
    // flying ball will run finds a loaded gun.
    if (!controller.isGunLoaded) {
        controller.isGunLoaded = true;
        if (PlayerFootball* player = controller.currentPlayer.get()) player->loadBall(name);
    }
    gameObject().SetActive(false);
}

void ExtraBallOffer::OnDisable() {
    videoClaim_.drop();
}

void ExtraBallOffer::OnDestroy() {
    videoClaim_.drop();
}
