/*
 * Runs the ad network on game time. Requests change a placement's state and queue Pending entries;
 * update() advances the clock and delivers the entries that are due, ordered by due time and then
 * by queueing. Loads are computed on the worker thread, and deliver() collects the answer at its
 * due moment. Full-screen ads share the single overlay_ slot, which show() fills and endShowing()
 * empties. Game handlers run only from deliver(), so whatever they request is queued for a later
 * update().
 */
#include "platform/services/ads/network_core.h"

#include <algorithm>
#include <cmath>

namespace engine::ads::detail {
namespace {

// NaN, infinities and negative values become 0, so a due time of now_ plus a delay stays finite
// and does not fall before now_.
float nonNegative(float sec) {
    return std::isfinite(sec) && sec > 0.0f ? sec : 0.0f;
}

}  // namespace

// Members initialise in declaration order: config_ first, then its house ads are moved out into
// the shared list. Read houseAds_ from then on, not config_.houseAds.
NetworkCore::NetworkCore(NetworkConfig config)
    : config_(std::move(config)),
      houseAds_(std::make_shared<const std::vector<HouseAd>>(std::move(config_.houseAds))),
      seeds_(config_.seed) {
    config_.loadDelaySec = nonNegative(config_.loadDelaySec);
    config_.videoLengthSec = nonNegative(config_.videoLengthSec);
    config_.closeDelaySec = nonNegative(config_.closeDelaySec);
}

void NetworkCore::initialize(std::string appId,
                             std::function<void(const InitializationStatus&)> onInitComplete) {
    appId_ = std::move(appId);
    initialized_ = isValidAppId(appId_);
    // Stays false until an ID has been tried, so loads requested before initialize() are not
    // marked as rejected.
    appIdRejected_ = !initialized_;
    // placementId stays 0, which no ad object has, so removePlacement() cannot erase this entry.
    Pending pending;
    pending.type = Pending::Type::Init;
    pending.onInit = std::move(onInitComplete);
    pending.status.ready = initialized_;
    pending.status.appId = appId_;
    if (!initialized_) pending.status.message = "Invalid application ID: " + appId_;
    enqueue(now_, std::move(pending));
}

void NetworkCore::setHouseAds(std::vector<HouseAd> houseAds) {
    // Tickets already handed to the worker keep the list they were given.
    houseAds_ = std::make_shared<const std::vector<HouseAd>>(std::move(houseAds));
}

void NetworkCore::setLoadDelay(float sec) {
    // Applies to loads requested from now on; those already queued keep the due time in their key.
    config_.loadDelaySec = nonNegative(sec);
}

void NetworkCore::update(float nowSec) {
    // A handler calling update() again would deliver out of order; the outer call goes on.
    if (delivering_) return;
    // A handler may drop the last owner of this network; stay alive until the loop is done.
    const auto self = shared_from_this();
    // The clock does not run backwards: a smaller or non-finite time leaves now_ alone, yet
    // entries already due are still delivered.
    if (std::isfinite(nowSec) && nowSec > now_) now_ = nowSec;

    // Runs before the due keys are collected, so a finished video's events go out in this same
    // update. A 5-second video opened at 10.0 ends at 15.0; an update at 15.2 queues its events
    // for 15.0, ahead of a load due at 15.1.
    if (overlay_ && overlay_->format == AdFormat::Rewarded && now_ >= overlay_->endSec) {
        endShowing(true, overlay_->endSec);
    }

    // Only what is queued now: events raised by handlers below wait for the next update.
    const std::uint64_t limit = nextSeq_;
    // Keys are copied first because handlers may add or erase entries while the delivery loop
    // runs.
    std::vector<Key> due;
    for (const auto& [key, pending] : pending_) {
        if (key.first > now_) break;
        if (key.second < limit) due.push_back(key);
    }

    delivering_ = true;
    // Clears the flag on every way out, including a throwing handler; otherwise later updates
    // would return at once. Declared after self, it is destroyed first, while the flag it refers
    // to still exists.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{delivering_};
    for (const Key& key : due) {
        // Gone when a handler destroyed its ad object; the rest stays queued if a handler throws.
        auto node = pending_.extract(key);
        if (node.empty()) continue;
        // The extracted node owns the entry, so a handler that removes its placement cannot
        // destroy the entry being delivered.
        deliver(node.mapped());
    }
}

void NetworkCore::deliver(Pending& pending) {
    if (pending.type == Pending::Type::Init) {
        if (pending.onInit) pending.onInit(pending.status);
        return;
    }
    auto it = placements_.find(pending.placementId);
    if (it == placements_.end()) return;
    Placement& placement = it->second;

    if (pending.type == Pending::Type::Load) {
        // load() raises the serial for each accepted request, so an answer that does not belong to
        // the current load is dropped without an event.
        if (placement.loadSerial != pending.loadSerial ||
            placement.state != PlacementState::Loading) {
            return;
        }
        // The due moment has come: the worker's answer is needed now, so wait for it. This keeps
        // the order and timing of events independent of how the threads were scheduled.
        LoadResult result;
        // get() rethrows what the worker's promise holds, such as a broken promise. Turning it
        // into a failed load lets the placement leave Loading and be loaded again.
        try {
            result = pending.load.get();
        } catch (const std::exception& error) {
            result.filled = false;
            result.message = std::string("Internal error: ") + error.what();
        }
        if (result.filled) {
            placement.state = PlacementState::Loaded;
            placement.creative = std::move(result.creative);
            placement.testAd = result.testAd;
            placement.lastError.clear();
            pending.event.kind = EventKind::Loaded;
        } else {
            // creative and testAd keep what an earlier fill left there, so readers must go by the
            // state.
            placement.state = PlacementState::Failed;
            // Copied before the message is moved into the event below.
            placement.lastError = result.message;
            pending.event.kind = EventKind::FailedToLoad;
            pending.event.message = std::move(result.message);
        }
    }

    // A copy: the handler may destroy the ad object, and with it the stored dispatch.
    const Dispatch dispatch = placement.dispatch;
    if (dispatch) dispatch(pending.event);
}

void NetworkCore::enqueue(double dueSec, Pending pending) {
    // The sequence number makes each key unique, so emplace() does not reject an entry, and equal
    // due times keep queueing order: (15.0, 7) leaves before (15.0, 8).
    pending_.emplace(Key{dueSec, nextSeq_++}, std::move(pending));
}

void NetworkCore::enqueueEvent(double dueSec, std::uint64_t id, EventKind kind,
                               std::string message) {
    Pending pending;
    pending.type = Pending::Type::Event;
    pending.placementId = id;
    pending.event.kind = kind;
    pending.event.message = std::move(message);
    if (kind == EventKind::EarnedReward) pending.event.reward = config_.reward;
    enqueue(dueSec, std::move(pending));
}

std::uint64_t NetworkCore::addPlacement(AdFormat format, std::string adUnitId, Dispatch dispatch) {
    // Ids count up and are not reused, so a LiveCheck for a destroyed ad object cannot match a
    // newer one.
    const std::uint64_t id = nextId_++;
    Placement placement;
    placement.format = format;
    placement.adUnitId = std::move(adUnitId);
    placement.dispatch = std::move(dispatch);
    placements_.emplace(id, std::move(placement));
    return id;
}

void NetworkCore::removePlacement(std::uint64_t id) {
    if (placements_.erase(id) == 0) return;
    std::erase_if(pending_, [id](const auto& entry) { return entry.second.placementId == id; });
    // Without this the slot would stay taken by a missing placement, and show() would refuse other
    // ads until it was closed.
    if (overlay_ && overlay_->placementId == id) overlay_.reset();
}

// Accepted from Idle, Loaded, Failed or Closed. Reloading a Loaded ad takes it out of use until
// the answer arrives, so a visible banner disappears meanwhile. A refused request leaves the state
// untouched and reports through the queue.
void NetworkCore::load(std::uint64_t id, const AdRequest& request) {
    auto it = placements_.find(id);
    if (it == placements_.end()) return;
    Placement& placement = it->second;
    if (placement.state == PlacementState::Loading) {
        enqueueEvent(now_, id, EventKind::FailedToLoad, "Ad is already loading.");
        return;
    }
    if (placement.state == PlacementState::Showing) {
        enqueueEvent(now_, id, EventKind::FailedToLoad, "Ad is showing.");
        return;
    }
    placement.state = PlacementState::Loading;
    ++placement.loadSerial;

    // Settings are captured as they stand at the request, so a later setFill() or initialize()
    // does not alter this load.
    LoadTicket ticket;
    ticket.format = placement.format;
    ticket.adUnitId = placement.adUnitId;
    ticket.appIdRejected = appIdRejected_;
    ticket.fill = config_.fill;
    const auto& devices = request.testDevices();
    ticket.testDevice =
        std::find(devices.begin(), devices.end(), config_.deviceId) != devices.end();
    ticket.keywords = request.keywords();
    ticket.houseAds = houseAds_;
    // Drawn here, in request order, so the worker's pick never depends on thread timing.
    ticket.seed = seeds_();

    Pending pending;
    pending.type = Pending::Type::Load;
    pending.placementId = id;
    pending.loadSerial = placement.loadSerial;
    // The worker may start at once, but the answer waits for game time: requested at 20.0 with a
    // delay of 1.5, it is delivered by the first update at 21.5 or later.
    pending.load = worker_.submit(std::move(ticket));
    enqueue(now_ + config_.loadDelaySec, std::move(pending));
}

PlacementState NetworkCore::state(std::uint64_t id) const {
    auto it = placements_.find(id);
    return it == placements_.end() ? PlacementState::Idle : it->second.state;
}

void NetworkCore::show(std::uint64_t id) {
    auto it = placements_.find(id);
    if (it == placements_.end()) return;
    Placement& placement = it->second;
    if (placement.format == AdFormat::Banner) return;
    const bool rewarded = placement.format == AdFormat::Rewarded;
    // An interstitial that cannot show stays silent; a rewarded ad says why.
    if (placement.state != PlacementState::Loaded) {
        if (rewarded) enqueueEvent(now_, id, EventKind::FailedToShow, "Ad is not ready.");
        return;
    }
    // The refused ad stays Loaded, so it can be shown once the slot is free.
    if (overlay_) {
        if (rewarded)
            enqueueEvent(now_, id, EventKind::FailedToShow, "Another ad is already showing.");
        return;
    }
    placement.state = PlacementState::Showing;
    // Only rewarded ads end by the clock: opened at 30.0 with a 5-second video, endSec is 35.0. An
    // interstitial's endSec is just its start, and it stays until it is finished, closed or
    // removed.
    overlay_ = Overlay{id, placement.format, now_, rewarded ? now_ + config_.videoLengthSec : now_};
    enqueueEvent(now_, id, EventKind::Opening);
}

void NetworkCore::endShowing(bool watchedToEnd, double atSec) {
    // overlay_ must be set; the callers check it. The copy is needed because the slot is cleared
    // before its values are used.
    const Overlay overlay = *overlay_;
    overlay_.reset();
    auto it = placements_.find(overlay.placementId);
    if (it == placements_.end()) return;
    // Closed is not showable, so another show() needs a fresh load() first.
    it->second.state = PlacementState::Closed;
    // Due at the moment the ad ended: a video may have ended between two frames.
    if (watchedToEnd && overlay.format == AdFormat::Rewarded) {
        // Queued before Closed with the same due time, so the reward is delivered first.
        enqueueEvent(atSec, overlay.placementId, EventKind::EarnedReward);
    }
    enqueueEvent(atSec, overlay.placementId, EventKind::Closed);
}

bool NetworkCore::finishShowing() {
    if (!overlay_) return false;
    // Counts as watched to the end even if the video still had time left, so a rewarded ad earns
    // its reward here.
    endShowing(true, now_);
    return true;
}

bool NetworkCore::closeShowing() {
    if (!overlay_) return false;
    endShowing(false, now_);
    return true;
}

bool NetworkCore::tapClose() {
    // Honours the close delay, which closeShowing() ignores: opened at 12.0 with a delay of 2, a
    // tap at 13.0 returns false and one at 14.0 closes the ad.
    if (!overlayState().closeAvailable) return false;
    return closeShowing();
}

OverlayState NetworkCore::overlayState() const {
    OverlayState state;
    if (!overlay_) return state;
    auto it = placements_.find(overlay_->placementId);
    if (it == placements_.end()) return state;
    const Placement& placement = it->second;
    state.showing = true;
    state.format = overlay_->format;
    state.placementId = overlay_->placementId;
    state.adUnitId = placement.adUnitId;
    state.creative = placement.creative;
    state.testAd = placement.testAd;
    state.closeAvailable = now_ >= overlay_->startSec + config_.closeDelaySec;
    if (overlay_->format == AdFormat::Rewarded) {
        state.lengthSec = config_.videoLengthSec;
        state.secondsLeft = static_cast<float>(std::max(0.0, overlay_->endSec - now_));
        state.reward = config_.reward;
    }
    return state;
}

void NetworkCore::setBannerLayout(std::uint64_t id, AdSize size, AdPosition position) {
    auto it = placements_.find(id);
    if (it == placements_.end()) return;
    it->second.size = size;
    it->second.position = position;
}

void NetworkCore::setBannerHidden(std::uint64_t id, bool hidden) {
    auto it = placements_.find(id);
    if (it == placements_.end()) return;
    it->second.hidden = hidden;
}

BannerState NetworkCore::bannerStateOf(std::uint64_t id, const Placement& placement) const {
    BannerState state;
    state.placementId = id;
    state.adUnitId = placement.adUnitId;
    state.size = placement.size;
    state.position = placement.position;
    state.state = placement.state;
    state.hidden = placement.hidden;
    // Hiding does not touch loading: a hidden banner can still load, and appears when unhidden if
    // it is Loaded.
    state.visible = placement.state == PlacementState::Loaded && !placement.hidden;
    state.creative = placement.creative;
    state.testAd = placement.testAd;
    return state;
}

BannerState NetworkCore::bannerState(std::uint64_t id) const {
    auto it = placements_.find(id);
    if (it == placements_.end() || it->second.format != AdFormat::Banner) return {};
    return bannerStateOf(id, it->second);
}

std::vector<BannerState> NetworkCore::bannerStates() const {
    std::vector<BannerState> states;
    // The map runs in ascending id, so banners come out in the order they were created.
    for (const auto& [id, placement] : placements_) {
        if (placement.format == AdFormat::Banner) states.push_back(bannerStateOf(id, placement));
    }
    return states;
}

// A free function lets LiveCheck in placement_handle.h work with NetworkCore only
// forward-declared.
bool placementAlive(const NetworkCore& core, std::uint64_t id) {
    return core.contains(id);
}

}  // namespace engine::ads::detail
