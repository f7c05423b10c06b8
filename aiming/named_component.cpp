/*
 * Finds components by registered type name and calls their operations with text arguments. A
 * reference keeps what it finds, so the world is searched again only when the kept component is
 * gone or being destroyed. In scene data the reference is an object path, and the component is
 * looked up on that object once it can be delivered.
 */
#include "aiming/named_component.h"

#include "platform/core/game_object.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"

namespace orbitkick {

engine::Component* NamedComponentRef::resolve(const engine::World& world) {
    if (engine::Component* live = target.get(); live && !live->isBeingDestroyed()) return live;
    target.reset(findComponentByType(world, typeName));
    return target.get();
}

engine::Component* findComponentByType(const engine::World& world, std::string_view typeName) {
    // An unregistered name ends here, before the world is searched by it.
    if (!engine::TypeRegistry::global().find(typeName)) return nullptr;
    for (engine::GameObject* go : world.findWithComponent(typeName)) {
        if (go->isBeingDestroyed()) continue;
        if (engine::Component* c = go->getComponent(typeName)) return c;
    }
    return nullptr;
}

std::optional<engine::Json> callByName(engine::Component* component, std::string_view operation,
                                       const std::vector<std::string>& arguments) {
    // A component without type info has no method table to search, so it gives the same empty
    // result as a null one.
    if (!component || !component->typeInfo()) return std::nullopt;
    const engine::MethodInfo* method = component->typeInfo()->findMethod(operation);
    if (!method) return std::nullopt;
    return method->call(*component, arguments);
}

}  // namespace orbitkick

namespace engine {

Json FieldCodec<orbitkick::NamedComponentRef>::write(const orbitkick::NamedComponentRef& r,
                                                     WriteContext& w) {
    Component* c = r.target.get();
    return c ? Json(w.pathOf(&c->gameObject())) : Json(nullptr);
}

void FieldCodec<orbitkick::NamedComponentRef>::read(const Json& j, orbitkick::NamedComponentRef& r,
                                                    ReadContext& ctx) {
    r.target.reset();
    if (j.is_null()) return;
    if (!j.is_string()) throw FieldError("expected an object path");
    std::string path = j.get<std::string>();
    // The lookup is deferred, so `r` is captured by reference and must stay in place, with
    // `typeName` set, until it runs; `path` is copied because the local ends first.
    ctx.deferObject(path, [&r, path](GameObject* go) {
        Component* found = go->getComponent(r.typeName);
        if (!found) throw FieldError("object '" + path + "' has no " + r.typeName + " component");
        r.target.reset(found);
    });
}

}  // namespace engine
