#pragma once
// The event members of the ad classes (OnAdLoaded, OnAdClosed, ...): a list of handlers that the
// network calls from AdNetwork::update() on the main thread, never from the loading worker.

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace engine::ads {

/// Handlers of one ad event; called in subscription order. Main thread only.
template <class... Args>
class AdEvent {
  public:
    using Handler = std::function<void(Args...)>;

    /// Adds a handler; returns the id that `unsubscribe` takes.
    int subscribe(Handler handler) {
        const int id = nextId_++;
        handlers_.emplace_back(id, std::move(handler));
        return id;
    }
    /// Removes the handler with this id; an unknown id does nothing.
    void unsubscribe(int id) {
        std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
    }
    /// Removes every handler.
    void clear() { handlers_.clear(); }
    /// Number of handlers subscribed.
    std::size_t size() const { return handlers_.size(); }
    /// A copy of the handlers as they are now; a raise works on this copy, so handlers may
    /// subscribe, unsubscribe or destroy the ad object while it runs.
    std::vector<Handler> snapshot() const {
        std::vector<Handler> copy;
        copy.reserve(handlers_.size());
        for (const auto& entry : handlers_) copy.push_back(entry.second);
        return copy;
    }

  private:
    int nextId_ = 1;
    std::vector<std::pair<int, Handler>> handlers_;
};

}  // namespace engine::ads
