#pragma once
// Reaching a component whose C++ type this module does not know, by its registered type name
// ("UIManager", "LevelCompleted", "AdsManager", "FxController"), and calling its operations
// through the type's method table. Screens and services built in other modules are reached this
// way; when they are absent the caller stops where it is.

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
}

namespace orbitkick {

/// A scene reference to a component of the registered type `typeName`.
struct NamedComponentRef {
    /// The registered type the referenced component must have (set by the owner).
    std::string typeName;
    /// The component set in scene data, or found in the world by `resolve`.
    engine::Ref<engine::Component> target;

    /// The component: `target` when it is set and alive, else the first component of
    /// `typeName` in `world` (active or not), which is then kept. nullptr when there is none.
    engine::Component* resolve(const engine::World& world);
};

/// The first component registered as `typeName` in `world` (active or not), or nullptr.
engine::Component* findComponentByType(const engine::World& world, std::string_view typeName);

/// Calls operation `operation` of `component` with text arguments; nothing when the component
/// is null or its type has no such operation. The operation's result (null for none) otherwise.
std::optional<engine::Json> callByName(engine::Component* component, std::string_view operation,
                                       const std::vector<std::string>& arguments = {});

}  // namespace orbitkick

namespace engine {

/// Written as the referenced object's path; read from a path whose object must carry the type.
template <>
struct FieldCodec<orbitkick::NamedComponentRef> {
    static Json kind() { return "named component"; }
    static Json write(const orbitkick::NamedComponentRef& r, WriteContext& w);
    static void read(const Json& j, orbitkick::NamedComponentRef& r, ReadContext& ctx);
};

}  // namespace engine
