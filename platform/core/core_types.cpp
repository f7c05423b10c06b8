/*
 * Describes Transform to the global type registry, giving each property a name with typed access
 * functions. An early return makes repeated calls harmless.
 */
#include "platform/core/core_types.h"

#include "platform/core/transform.h"
#include "platform/core/type_registry.h"

namespace engine {

void registerCoreTypes() {
    auto& registry = TypeRegistry::global();
    if (registry.find<Transform>()) return;
    // The three local properties can be read and written, while position and angleZ have a getter
    // only, so placement is changed through the local values.
    registry.add<Transform>("Transform")
        .property<Vector3>(
            "localPosition", [](const Transform& t) { return t.localPosition(); },
            [](Transform& t, Vector3 v) { t.setLocalPosition(v); })
        .property<Quaternion>(
            "localRotation", [](const Transform& t) { return t.localRotation(); },
            [](Transform& t, Quaternion q) { t.setLocalRotation(q); })
        .property<Vector3>(
            "localScale", [](const Transform& t) { return t.localScale(); },
            [](Transform& t, Vector3 v) { t.setLocalScale(v); })
        .property<Vector3>("position", [](const Transform& t) { return t.position(); })
        .property<float>("angleZ", [](const Transform& t) { return t.angleZ(); });
}

}  // namespace engine
