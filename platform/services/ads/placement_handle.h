#pragma once
// Internal to the ads SDK: ties one ad object to its network and raises its events safely.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/ads/ad_types.h"

namespace engine::ads {
class AdNetwork;
}

namespace engine::ads::detail {

class NetworkCore;

/// The events a network hands to an ad object.
enum class EventKind { Loaded, FailedToLoad, Opening, FailedToShow, EarnedReward, Closed };

/// One event as delivered; `message` for the failures, `reward` for EarnedReward.
struct DeliveredEvent {
    EventKind kind = EventKind::Loaded;
    std::string message;
    Reward reward;
};

/// How the network reaches an ad object (called from update() only).
using Dispatch = std::function<void(const DeliveredEvent&)>;

/// Whether an ad object is still attached to its network.
bool placementAlive(const NetworkCore& core, std::uint64_t id);

/// A copyable "is the ad object still there" test that outlives the ad object.
struct LiveCheck {
    std::shared_ptr<NetworkCore> core;
    std::uint64_t id = 0;
    /// True while the ad object has not been destroyed.
    bool operator()() const { return core && placementAlive(*core, id); }
};

/// Calls `handlers` in order with `values`, stopping as soon as a handler destroyed the ad object.
/// Takes everything by value or from the caller's frame: the ad object may be gone mid-loop.
template <class... Args, class... Values>
void raise(const LiveCheck& alive, const std::vector<std::function<void(Args...)>>& handlers,
           const Values&... values) {
    for (const auto& handler : handlers) {
        if (!alive()) return;
        handler(values...);
    }
}

/// One ad object's registration with a network; unregisters when released or destroyed.
class PlacementHandle {
  public:
    /// Registers an ad object of `format` for `adUnitId`; `dispatch` receives its events.
    PlacementHandle(AdNetwork& network, AdFormat format, std::string adUnitId, Dispatch dispatch);
    /// Releases the registration.
    ~PlacementHandle();
    PlacementHandle(const PlacementHandle&) = delete;
    PlacementHandle& operator=(const PlacementHandle&) = delete;

    /// Unregisters: pending events are dropped and a showing overlay disappears silently.
    void release();
    /// The network side of this ad object (calls for a released id do nothing).
    NetworkCore& core() const { return *core_; }
    /// The ad object's id within its network.
    std::uint64_t id() const { return id_; }
    /// The ad unit the object was created for.
    const std::string& adUnitId() const { return adUnitId_; }
    /// A test that stays valid after this handle is gone.
    LiveCheck liveCheck() const { return LiveCheck{core_, id_}; }

  private:
    std::shared_ptr<NetworkCore> core_;
    std::uint64_t id_ = 0;
    std::string adUnitId_;
};

}  // namespace engine::ads::detail
