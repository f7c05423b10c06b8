/*
 * Runs an event's scene-bound handlers. At each raise, every stored name is looked up afresh on
 * its target, an argument is chosen and the operation is called. Lookup and call both happen
 * inside guarded, so under an owner a missing target fails that one call and the loop goes on.
 */
#include "platform/ui/ui_event.h"

#include "platform/core/type_registry.h"
#include "platform/core/world.h"

namespace engine {

namespace {
/// The component of `target` that runs `method` ("Op" or "Type.Op"), and the operation's entry.
std::pair<Component*, const MethodInfo*> findReceiver(const GameObject& target,
                                                      std::string_view method,
                                                      std::string_view& operation) {
    // Splitting at the last dot lets the type part contain dots: "A.B.Op" gives type "A.B" and
    // operation "Op".
    auto dot = method.rfind('.');
    operation = dot == std::string_view::npos ? method : method.substr(dot + 1);
    if (dot != std::string_view::npos) {
        // A typed name checks just the component returned here; if that lacks the operation, no
        // other component is tried.
        Component* c = target.getComponent(method.substr(0, dot));
        const TypeInfo* info = c ? c->typeInfo() : nullptr;
        const MethodInfo* m = info ? info->findMethod(operation) : nullptr;
        return {m ? c : nullptr, m};
    }
    for (const auto& c : target.components()) {
        // Skipped so that an untyped name can't pick a component on its way out while a later one
        // also has the operation.
        if (c->isBeingDestroyed()) continue;
        const TypeInfo* info = c->typeInfo();
        if (const MethodInfo* m = info ? info->findMethod(operation) : nullptr) return {c.get(), m};
    }
    return {nullptr, nullptr};
}
}  // namespace

void UiEventBase::guarded(const std::function<void()>& fn) const {
    if (owner_) {
        owner_->world().guarded(name_, fn);
    } else {
        fn();
    }
}

void UiEventBase::invokePersistent(const std::optional<std::string>& value) const {
    // Copy: a handler may rebind this event.
    std::vector<PersistentCall> calls = persistentCalls;
    for (const PersistentCall& call : calls) {
        guarded([&] {
            GameObject* target = call.target.get();
            if (!target)
                throw NullReference("the target of '" + call.method + "' is missing or destroyed");
            std::string_view operation;
            auto [component, method] = findReceiver(*target, call.method, operation);
            if (!method)
                throw FieldError("'" + target->path() + "' has no component with operation '" +
                                 call.method + "'");
            std::vector<std::string> args;
            // A fixed argument wins over the event's value. The value is passed only to
            // one-argument operations, so a slider's change can also drive an operation that takes
            // none.
            if (call.argument) {
                args.push_back(*call.argument);
            } else if (value && method->arity == 1) {
                args.push_back(*value);
            }
            // At most one argument is ever collected, so operations taking two or more end here,
            // as does a fixed argument for one taking none.
            if (args.size() != method->arity)
                throw FieldError("operation '" + call.method + "' takes " +
                                 std::to_string(method->arity) + " argument(s)");
            method->call(*component, args);
        });
    }
}

}  // namespace engine
