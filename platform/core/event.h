#pragma once
// Static handler lists with the game's rules: append on subscribe, remove the last equal
// handler on unsubscribe, raise on a snapshot in subscription order.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

namespace engine {
namespace detail {
// One distinct mutable object per bound function; its address is the function's identity
// (mutable, so no optimiser may fold two of them together).
template <auto Function>
inline char functionTag = 0;
}  // namespace detail

/// A handler: a target object and a member function (or a free function with no target).
/// Two handlers are equal when both parts are equal. Does not own the target.
template <class... Args>
class EventHandler {
  public:
    /// `Method` called on `target`; the target must outlive every raise that can reach it.
    template <auto Method, class T>
    static EventHandler bind(T& target) {
        return EventHandler(static_cast<const void*>(&target), &detail::functionTag<Method>,
                            [](const void* object, Args... args) {
                                std::invoke(Method, *static_cast<T*>(const_cast<void*>(object)),
                                            args...);
                            });
    }
    /// A free or static function.
    template <auto Function>
    static EventHandler bind() {
        return EventHandler(nullptr, &detail::functionTag<Function>,
                            [](const void*, Args... args) { std::invoke(Function, args...); });
    }

    /// Calls the handler.
    void operator()(Args... args) const { call_(target_, args...); }
    /// Same target and same function.
    bool operator==(const EventHandler& other) const {
        return target_ == other.target_ && function_ == other.function_;
    }

  private:
    using Call = void (*)(const void*, Args...);
    EventHandler(const void* target, const char* function, Call call)
        : target_(target), function_(function), call_(call) {}

    const void* target_;
    const char* function_;
    Call call_;
};

/// A multicast event that anyone may subscribe to and only `Owner` may raise.
template <class Owner, class... Args>
class Event {
  public:
    using Handler = EventHandler<Args...>;

    /// Appends `handler`; subscribing twice means being called twice.
    void subscribe(const Handler& handler) { handlers_.push_back(handler); }
    /// Removes the last handler equal to `handler`; nothing when there is none.
    void unsubscribe(const Handler& handler) {
        auto last = std::find(handlers_.rbegin(), handlers_.rend(), handler);
        if (last != handlers_.rend()) handlers_.erase(std::next(last).base());
    }
    /// How many times `handler` is subscribed.
    std::size_t count(const Handler& handler) const {
        return static_cast<std::size_t>(std::count(handlers_.begin(), handlers_.end(), handler));
    }
    /// Number of subscriptions.
    std::size_t size() const { return handlers_.size(); }

  private:
    friend Owner;

    // Changes made by handlers during a raise apply from the next raise on. A handler that
    // throws ends the raise; the exception goes on to the raiser.
    void raise(Args... args) const {
        if (handlers_.empty()) return;
        const std::vector<Handler> snapshot = handlers_;
        for (const Handler& handler : snapshot) handler(args...);
    }
    void clear() { handlers_.clear(); }

    std::vector<Handler> handlers_;
};

}  // namespace engine
