/*
 * Finds components by registered type name: the registry turns the name into a type, and the world
 * is searched for that type. A reference keeps what it found and searches again once that is gone.
 * In scene data it is an object path, turned into a component when the deferred lookup runs.
 */
#include "platform/core/named_component.h"

#include "platform/core/game_object.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"

namespace engine {

Component* NamedComponentRef::resolve(const World& world) {
    // A target marked for destruction still reads as non-null until it is freed, hence the second
    // test.
    if (Component* live = target.get(); live && !live->isBeingDestroyed()) return live;
    target.reset(findComponentByType(world, typeName));
    return target.get();
}

Component* findComponentByType(const World& world, std::string_view typeName) {
    const TypeInfo* wanted = TypeRegistry::global().find(typeName);
    return wanted ? world.findComponentOfType(*wanted) : nullptr;
}

std::optional<Json> callByName(Component* component, std::string_view operation,
                               const std::vector<std::string>& arguments) {
    if (!component || !component->typeInfo()) return std::nullopt;
    const MethodInfo* method = component->typeInfo()->findMethod(operation);
    if (!method) return std::nullopt;
    return method->call(*component, arguments);
}

Json FieldCodec<NamedComponentRef>::write(const NamedComponentRef& r, WriteContext& w) {
    Component* c = r.target.get();
    return c ? Json(w.pathOf(&c->gameObject())) : Json(nullptr);
}

void FieldCodec<NamedComponentRef>::read(const Json& j, NamedComponentRef& r, ReadContext& ctx) {
    r.target.reset();
    if (j.is_null()) return;
    if (!j.is_string()) throw FieldError("expected an object path");
    std::string path = j.get<std::string>();
    // `r` is captured by reference, so it must stay at the same address until this runs;
    // `typeName` is read only then.
    ctx.deferObject(path, [&r, path](GameObject* go) {
        Component* found = go->getComponent(r.typeName);
        if (!found) throw FieldError("object '" + path + "' has no " + r.typeName + " component");
        r.target.reset(found);
    });
}

}  // namespace engine
