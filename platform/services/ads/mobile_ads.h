#pragma once
// The SDK's entry point as a mobile game sees it: one ad network for the whole process.

#include <functional>
#include <string>

#include "platform/services/ads/ad_network.h"

namespace engine::ads {

/// Static front of the process's ad network. Main thread only.
class MobileAds {
  public:
    /// Starts the SDK for `appId`; `onInitComplete` runs inside a later update().
    static void initialize(std::string appId,
                           std::function<void(const InitializationStatus&)> onInitComplete);
    /// The process's network, created with default settings on first use.
    static AdNetwork& network();
    /// Replaces the process's network with a new one built from `config`; call before creating
    /// ad objects (objects made earlier stay on the old network, safe but silent).
    static AdNetwork& configure(NetworkConfig config);
    /// Once per frame from the main loop, with the game time.
    static void update(float nowSec);
};

}  // namespace engine::ads
