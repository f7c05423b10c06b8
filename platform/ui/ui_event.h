#pragma once
// Events of UI widgets (a button's click, a toggle's or slider's change). Two kinds of handler:
// calls bound in scene data to a component operation by name (persistent: they come with the
// scene and are copied with the object), and functions added by code (AddListener). A raise calls
// the persistent ones first, then the added ones, each on a snapshot taken at the raise, so a
// handler may safely replace the handlers.
//
// Scene data: "onClick": [{"target": "Canvas/Menu", "method": "UIManager.OpenGame",
//                          "argument": "optional fixed argument"}]
// "method" is "Operation" (the first component of the target that has it) or "Type.Operation".
// Without a fixed argument, an operation taking one argument receives the event's value (a
// toggle's state, a slider's value).

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/field_codec.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/reference_fields.h"

namespace engine {

/// A handler bound in scene data: an operation of a component on `target`, by name.
struct PersistentCall {
    /// The object whose component runs the operation.
    Ref<GameObject> target;
    /// "Operation" or "Type.Operation".
    std::string method;
    /// A fixed text argument, passed instead of the event's value.
    std::optional<std::string> argument;
};

/// Identifies a handler added by code, for RemoveListener.
struct ListenerId {
    /// Zero never names a handler.
    std::uint64_t value = 0;
    bool operator==(const ListenerId&) const = default;
};

/// The part of an event that does not depend on its value type.
class UiEventBase {
  public:
    /// `owner` is the component that holds this event (its world guards the handlers); `name`
    /// names the event in log lines ("Button.onClick").
    UiEventBase(Component* owner, std::string name) : owner_(owner), name_(std::move(name)) {}
    UiEventBase(const UiEventBase&) = delete;
    UiEventBase& operator=(const UiEventBase&) = delete;

    /// Handlers bound in scene data; kept by RemoveAllListeners.
    std::vector<PersistentCall> persistentCalls;

    /// Number of handlers bound in scene data.
    std::size_t GetPersistentEventCount() const { return persistentCalls.size(); }
    /// Number of handlers added by code.
    std::size_t listenerCount() const { return listeners_.size(); }
    /// Removes every handler added by code (those bound in scene data stay, as they are part of
    /// the scene, like a click sound).
    void RemoveAllListeners() { listeners_.clear(); }
    /// Removes the handler added under `id`; unknown ids are ignored.
    void RemoveListener(ListenerId id) {
        std::erase_if(listeners_, [&](const Entry& e) { return e.id == id.value; });
    }
    /// The event's name in log lines.
    const std::string& eventName() const { return name_; }

  protected:
    struct Entry {
        std::uint64_t id;
        std::shared_ptr<void> fn;  // std::function<void(Args...)>, typed by the derived event
    };
    /// Runs `fn` guarded by the owner's world when there is one (a throw is logged, the raise
    /// goes on); without an owner exceptions reach the caller.
    void guarded(const std::function<void()>& fn) const;
    /// Calls every persistent handler; `value` is the event's value as text (nothing for none).
    void invokePersistent(const std::optional<std::string>& value) const;
    ListenerId add(std::shared_ptr<void> fn) {
        listeners_.push_back({nextId_, std::move(fn)});
        return ListenerId{nextId_++};
    }
    std::vector<Entry> listeners_;

  private:
    Component* owner_;  // the component this event is a member of; never outlives it
    std::string name_;
    std::uint64_t nextId_ = 1;
};

namespace detail {
/// The text form of an event value for a persistent handler, or nothing when it has none.
template <class T>
std::optional<std::string> eventValueText(const T& value) {
    using V = std::decay_t<T>;
    if constexpr (std::is_same_v<V, bool>) {
        return value ? std::string("true") : std::string("false");
    } else if constexpr (std::is_floating_point_v<V>) {
        return floatText(static_cast<float>(value));
    } else if constexpr (std::is_integral_v<V>) {
        return std::to_string(value);
    } else if constexpr (std::is_convertible_v<V, std::string>) {
        return std::string(value);
    } else {
        return std::nullopt;
    }
}
}  // namespace detail

/// An event with value types `Args` (none for a click).
template <class... Args>
class UiEvent : public UiEventBase {
  public:
    /// A handler added by code.
    using Listener = std::function<void(Args...)>;
    using UiEventBase::UiEventBase;

    /// Adds a handler after the others; returns its id for RemoveListener.
    ListenerId AddListener(Listener listener) {
        return add(std::make_shared<Listener>(std::move(listener)));
    }

    /// Calls the scene-bound handlers, then those added by code, in order, on a snapshot.
    void Invoke(Args... args) {
        std::optional<std::string> value;
        if constexpr (sizeof...(Args) == 1) value = detail::eventValueText(args...);
        invokePersistent(value);
        std::vector<std::shared_ptr<void>> snapshot;
        snapshot.reserve(listeners_.size());
        for (const Entry& e : listeners_) snapshot.push_back(e.fn);
        for (const auto& fn : snapshot) {
            const auto& listener = *static_cast<const Listener*>(fn.get());
            if (listener) guarded([&] { listener(args...); });
        }
    }
};

/// Scene data of an event: its persistent handlers, as an array of
/// {"target": path, "method": name, "argument": optional text, number or bool}.
template <class... Args>
struct FieldCodec<UiEvent<Args...>> {
    static Json kind() { return Json{{"event", sizeof...(Args)}}; }
    static Json write(const UiEvent<Args...>& event, WriteContext& w) {
        Json out = Json::array();
        for (const PersistentCall& call : event.persistentCalls) {
            Json entry = {{"target", FieldCodec<Ref<GameObject>>::write(call.target, w)},
                          {"method", call.method}};
            if (call.argument) entry["argument"] = *call.argument;
            out.push_back(std::move(entry));
        }
        return out;
    }
    static void read(const Json& j, UiEvent<Args...>& event, ReadContext& ctx) {
        if (!j.is_array()) throw FieldError("expected an array of {target, method, argument}");
        auto& calls = event.persistentCalls;
        calls.clear();
        // Sized first: references to the targets are bound into these elements later.
        calls.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            try {
                readCall(j[i], calls[i], ctx);
            } catch (const FieldError& e) {
                throw FieldError("[" + std::to_string(i) + "]: " + e.what());
            }
        }
    }

  private:
    static void readCall(const Json& j, PersistentCall& call, ReadContext& ctx) {
        if (!j.is_object()) throw FieldError("expected {target, method, argument}");
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.key() != "target" && it.key() != "method" && it.key() != "argument")
                throw FieldError("unknown key '" + it.key() + "'");
        if (!j.contains("method") || !j["method"].is_string() ||
            j["method"].get<std::string>().empty())
            throw FieldError("method: expected an operation name");
        call.method = j["method"].get<std::string>();
        if (!j.contains("target")) throw FieldError("target: expected an object path");
        FieldCodec<Ref<GameObject>>::read(j["target"], call.target, ctx);
        call.argument.reset();
        if (j.contains("argument")) {
            const Json& a = j["argument"];
            if (a.is_string()) {
                call.argument = a.get<std::string>();
            } else if (a.is_boolean()) {
                call.argument = a.get<bool>() ? "true" : "false";
            } else if (a.is_number()) {
                call.argument = a.dump();
            } else if (!a.is_null()) {
                throw FieldError("argument: expected text, a number or true/false");
            }
        }
    }
};

}  // namespace engine
