/*
 * Publishes the reflecting preview line to the type registry, so its fields and its show/hide
 * operation can be reached by name. Tuning values and scene references are registered as fields,
 * while state the component computes itself, such as its origin and vertices, is read-only.
 */
#include "aiming/preview/preview_types.h"

#include "aiming/preview/reflect_rays.h"
#include "platform/core/reference_fields.h"
#include "platform/core/type_registry.h"

void registerPreviewTypes() {
    engine::TypeRegistry& registry = engine::TypeRegistry::global();
    // The type's own entry marks the work as done, so a second call adds no duplicate.
    if (registry.find<ReflectRays>()) return;
    using R = ReflectRays;
    registry.add<R>("ReflectRays")
        .field("Infinity", &R::Infinity)
        .field("maxReflections", &R::maxReflections)
        .readOnly("currentReflections", &R::currentReflections)
        .readOnly("startPoint", &R::startPoint)
        .readOnly("direction", &R::direction)
        .readOnly("Points", &R::Points)
        .field("defaultRayDistance", &R::defaultRayDistance)
        .readOnly("lr", &R::lr)
        .field("CollideLayer", &R::CollideLayer)
        .readOnly("canShow", &R::canShow)
        .field("toDirection", &R::toDirection)
        .field("modelTransform", &R::modelTransform)
        // The ignored direction is given as two numbers when called by name.
        .method("OnVisible", &R::OnVisibleAt);
}
