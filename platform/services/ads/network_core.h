#pragma once
// Internal to the ads SDK: the network's state, its game-time event queue and its worker.

#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/ads/ad_network.h"
#include "platform/services/ads/ad_request.h"
#include "platform/services/ads/ad_server.h"
#include "platform/services/ads/load_worker.h"
#include "platform/services/ads/placement_handle.h"

namespace engine::ads::detail {

/// Everything behind AdNetwork and the ad objects. Main thread only; the worker sees tickets only.
class NetworkCore : public std::enable_shared_from_this<NetworkCore> {
  public:
    /// A network with `config`.
    explicit NetworkCore(NetworkConfig config);

    /// See AdNetwork::initialize.
    void initialize(std::string appId,
                    std::function<void(const InitializationStatus&)> onInitComplete);
    /// See AdNetwork::update.
    void update(float nowSec);
    /// Game time of the latest update.
    double now() const { return now_; }

    /// See AdNetwork::setHouseAds.
    void setHouseAds(std::vector<HouseAd> houseAds);
    /// See AdNetwork::setFill.
    void setFill(bool fill) { config_.fill = fill; }
    /// Whether loads are filled.
    bool fill() const { return config_.fill; }
    /// See AdNetwork::setLoadDelay.
    void setLoadDelay(float sec);
    /// Current load delay.
    float loadDelay() const { return config_.loadDelaySec; }

    /// See AdNetwork::finishShowing.
    bool finishShowing();
    /// See AdNetwork::closeShowing.
    bool closeShowing();
    /// See AdNetwork::tapClose.
    bool tapClose();
    /// See AdNetwork::overlayState.
    OverlayState overlayState() const;
    /// See AdNetwork::bannerStates.
    std::vector<BannerState> bannerStates() const;
    /// See AdNetwork::stateJson.
    std::string stateJson() const;

    /// Registers an ad object; returns its id (never 0).
    std::uint64_t addPlacement(AdFormat format, std::string adUnitId, Dispatch dispatch);
    /// Unregisters an ad object: its pending events go, its overlay closes without an event.
    void removePlacement(std::uint64_t id);
    /// Whether the id is registered.
    bool contains(std::uint64_t id) const { return placements_.contains(id); }
    /// Starts a load; its result arrives loadDelay game seconds later.
    void load(std::uint64_t id, const AdRequest& request);
    /// State of a registered ad object (Idle for an unknown id).
    PlacementState state(std::uint64_t id) const;
    /// Opens a loaded interstitial or rewarded ad as the overlay.
    void show(std::uint64_t id);
    /// Sets where a banner sits.
    void setBannerLayout(std::uint64_t id, AdSize size, AdPosition position);
    /// Hides or shows a banner.
    void setBannerHidden(std::uint64_t id, bool hidden);
    /// A banner's state (default state for an unknown id).
    BannerState bannerState(std::uint64_t id) const;

  private:
    struct Placement {
        AdFormat format = AdFormat::Interstitial;
        std::string adUnitId;
        PlacementState state = PlacementState::Idle;
        std::uint64_t loadSerial = 0;
        HouseAd creative;
        bool testAd = false;
        std::string lastError;
        AdSize size;
        AdPosition position = AdPosition::Bottom;
        bool hidden = false;
        Dispatch dispatch;
    };

    struct Pending {
        enum class Type { Init, Load, Event };
        Type type = Type::Event;
        std::uint64_t placementId = 0;
        std::uint64_t loadSerial = 0;
        std::shared_future<LoadResult> load;
        DeliveredEvent event;
        std::function<void(const InitializationStatus&)> onInit;
        InitializationStatus status;
    };

    struct Overlay {
        std::uint64_t placementId = 0;
        AdFormat format = AdFormat::Interstitial;
        double startSec = 0.0;
        double endSec = 0.0;
    };

    // Queue key: game-time due moment, then order of queueing.
    using Key = std::pair<double, std::uint64_t>;

    void enqueue(double dueSec, Pending pending);
    void enqueueEvent(double dueSec, std::uint64_t id, EventKind kind, std::string message = {});
    void endShowing(bool watchedToEnd, double atSec);
    void deliver(Pending& pending);
    BannerState bannerStateOf(std::uint64_t id, const Placement& placement) const;

    NetworkConfig config_;
    std::shared_ptr<const std::vector<HouseAd>> houseAds_;
    std::mt19937_64 seeds_;
    double now_ = 0.0;
    std::string appId_;
    bool initialized_ = false;
    bool appIdRejected_ = false;
    std::uint64_t nextId_ = 1;
    std::uint64_t nextSeq_ = 0;
    std::map<std::uint64_t, Placement> placements_;
    std::map<Key, Pending> pending_;
    std::optional<Overlay> overlay_;
    bool delivering_ = false;
    // Last member: destroyed first, so the thread is joined before anything else goes.
    LoadWorker worker_;
};

}  // namespace engine::ads::detail
