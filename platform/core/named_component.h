#pragma once
// Reaching a component by its registered type name ("UIManager", "LevelCompleted"): a scene field
// that names the component it wants by type, and a call of an operation through the type's method
// table for callers that data drives (scripts, the inspector).

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/field_codec.h"
#include "platform/core/object.h"

namespace engine {

class World;

/// A scene reference to a component of the registered type `typeName`.
struct NamedComponentRef {
    /// The registered type the referenced component must have (set by the owner).
    std::string typeName;
    /// The component set in scene data, or found in the world by `resolve`.
    Ref<Component> target;

    /// The component: `target` when it is set and alive, else the first component of
    /// `typeName` in `world` (active or not), which is then kept. nullptr when there is none.
    Component* resolve(const World& world);
};

/// The first component registered as `typeName` in `world` (active or not), or nullptr.
Component* findComponentByType(const World& world, std::string_view typeName);

/// Calls operation `operation` of `component` with text arguments; nothing when the component
/// is null or its type has no such operation. The operation's result (null for none) otherwise.
std::optional<Json> callByName(Component* component, std::string_view operation,
                               const std::vector<std::string>& arguments = {});

/// Written as the referenced object's path; read from a path whose object must carry the type.
template <>
struct FieldCodec<NamedComponentRef> {
    static Json kind() { return "named component"; }
    static Json write(const NamedComponentRef& r, WriteContext& w);
    static void read(const Json& j, NamedComponentRef& r, ReadContext& ctx);
};

}  // namespace engine
