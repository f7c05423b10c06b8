#pragma once
// Static handler lists of the ads manager: append on subscribe, remove the last equal handler on
// unsubscribe, raise on a snapshot in subscription order and only when not empty. The list is
// one immutable vector behind an atomic slot, replaced by a compare-and-swap retry loop, so a
// subscription change from any thread never tears the list a raise is walking.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace Brindle::GooglesAdsMediation {

namespace detail {
// One distinct object per bound function; its address is the function's identity (mutable, so
// no optimiser may fold two of them together).
template <auto Function>
inline char callbackTag = 0;
}  // namespace detail

/// A handler: a target object and a member function (or a free function without target).
/// Equal when both parts are equal. Does not own the target.
template <class... Args>
class Callback {
  public:
    /// `Method` on `target`; the target must stay subscribed only while it lives.
    template <auto Method, class T>
    static Callback bind(T& target) {
        return Callback(static_cast<const void*>(&target), &detail::callbackTag<Method>,
                        [](const void* object, Args... args) {
                            std::invoke(Method, *static_cast<T*>(const_cast<void*>(object)),
                                        args...);
                        });
    }
    /// A free or static function.
    template <auto Function>
    static Callback bind() {
        return Callback(nullptr, &detail::callbackTag<Function>,
                        [](const void*, Args... args) { std::invoke(Function, args...); });
    }

    /// Calls the handler.
    void operator()(Args... args) const { call_(target_, args...); }
    /// Same target and same function.
    bool operator==(const Callback& other) const {
        return target_ == other.target_ && function_ == other.function_;
    }
    /// The object the handler calls (nullptr for a free function).
    const void* target() const { return target_; }

  private:
    using Call = void (*)(const void*, Args...);
    Callback(const void* target, const char* function, Call call)
        : target_(target), function_(function), call_(call) {}

    const void* target_;
    const char* function_;
    Call call_;
};

/// A static multicast list that anyone may subscribe to and only `Owner` may raise.
template <class Owner, class... Args>
class CallbackList {
  public:
    using Handler = Callback<Args...>;

    CallbackList() : slot_(std::make_shared<const List>()) {}
    CallbackList(const CallbackList&) = delete;
    CallbackList& operator=(const CallbackList&) = delete;

    /// Appends `handler`; subscribing twice means being called twice.
    void subscribe(const Handler& handler) {
        update([&](List& list) {
            list.push_back(handler);
            return true;
        });
    }
    /// Removes the last handler equal to `handler`; nothing when there is none.
    void unsubscribe(const Handler& handler) {
        update([&](List& list) {
            auto last = std::find(list.rbegin(), list.rend(), handler);
            if (last == list.rend()) return false;
            list.erase(std::next(last).base());
            return true;
        });
    }
    /// Removes every handler bound to `target` (a screen that goes away drops what it left
    /// pending); returns how many went.
    std::size_t unsubscribeAll(const void* target) {
        std::size_t removed = 0;
        update([&](List& list) {
            removed = static_cast<std::size_t>(
                std::erase_if(list, [&](const Handler& h) { return h.target() == target; }));
            return removed > 0;
        });
        return removed;
    }
    /// How many times `handler` is subscribed.
    std::size_t count(const Handler& handler) const {
        auto list = slot_.load();
        return static_cast<std::size_t>(std::count(list->begin(), list->end(), handler));
    }
    /// Number of subscriptions.
    std::size_t size() const { return slot_.load()->size(); }
    /// No handler subscribed.
    bool empty() const { return size() == 0; }
    /// Empties the list (tests and process shutdown).
    void clear() { slot_.store(std::make_shared<const List>()); }

  private:
    friend Owner;
    using List = std::vector<Handler>;

    // Changes made by handlers during a raise apply from the next raise on. A handler that
    // throws ends the raise; the exception goes on to the raiser.
    void raise(Args... args) const {
        std::shared_ptr<const List> snapshot = slot_.load();
        if (snapshot->empty()) return;
        for (const Handler& handler : *snapshot) handler(args...);
    }

    template <class Edit>
    void update(Edit edit) {
        std::shared_ptr<const List> seen = slot_.load();
        for (;;) {
            auto next = std::make_shared<List>(*seen);
            if (!edit(*next)) return;
            std::shared_ptr<const List> replacement = std::move(next);
            if (slot_.compare_exchange_weak(seen, replacement)) return;
        }
    }

    std::atomic<std::shared_ptr<const List>> slot_;
};

}  // namespace Brindle::GooglesAdsMediation
