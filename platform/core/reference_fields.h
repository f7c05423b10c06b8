#pragma once
// How references to other objects and components are written in scene data: as object paths.
//   "Canvas/HUD"      an object by path from a root of the same file, else of the world
//   "/Canvas/HUD"     an object by path from a root of the world
//   "." / "./Body"    the root of the prefab or copy being built, or a path below it
// A component reference names the object; the component is that object's first of the type.

#include "platform/core/game_object.h"
#include "platform/core/type_registry.h"

namespace engine {

template <>
struct FieldCodec<Ref<GameObject>> {
    static Json kind() { return "object"; }
    static Json write(const Ref<GameObject>& r, WriteContext& w) {
        return r ? Json(w.pathOf(r.get())) : Json(nullptr);
    }
    static void read(const Json& j, Ref<GameObject>& r, ReadContext& ctx) {
        r.reset();
        if (j.is_null()) return;
        if (!j.is_string()) throw FieldError("expected an object path");
        ctx.deferObject(j.get<std::string>(), [&r](GameObject* go) { r.reset(go); });
    }
};

template <class T>
requires(std::is_base_of_v<Component, T>) struct FieldCodec<Ref<T>> {
    /// Asked when the schema is written, once every type is registered.
    static Json kind() {
        const TypeInfo* type = TypeRegistry::global().find<T>();
        return Json{{"ref", type ? type->name : std::string("component")}};
    }
    static Json write(const Ref<T>& r, WriteContext& w) {
        return r ? Json(w.pathOf(&r->gameObject())) : Json(nullptr);
    }
    static void read(const Json& j, Ref<T>& r, ReadContext& ctx) {
        r.reset();
        if (j.is_null()) return;
        if (!j.is_string()) throw FieldError("expected an object path");
        std::string path = j.get<std::string>();
        ctx.deferObject(path, [&r, path](GameObject* go) {
            T* found = go->GetComponent<T>();
            if (!found)
                throw FieldError("object '" + path + "' has no component of the referenced type");
            r.reset(found);
        });
    }
};

}  // namespace engine
