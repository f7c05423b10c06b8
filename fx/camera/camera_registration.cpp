/*
 * Adds the scroll-direction holder and the scrolling camera to the global type table, tying field
 * names to members.
 */
#include "fx/camera/camera_registration.h"

#include "fx/camera/camera_movement.h"
#include "fx/camera/space_manager.h"
#include "platform/core/reference_fields.h"
#include "platform/core/type_registry.h"

namespace {
// The holder starts (and undoes changes) before any camera reads it.
constexpr int kHolderOrder = -50;
}  // namespace

void registerFxCameraTypes() {
    auto& registry = engine::TypeRegistry::global();
    // SpaceManager stands for both types here: it is added first, so finding it means an earlier
    // call has already run.
    if (registry.find<SpaceManager>()) return;

    using S = SpaceManager;
    registry.add<S>("SpaceManager")
        .order(kHolderOrder)
        .field("scrollDirection", &S::scrollDirection)
        .property<ScrollDirection>("direction", [](const S& s) { return s.startDirection(); })
        .property<engine::Ref<S>>("instance", [](const S&) { return S::instance; });

    using C = CameraMovement;
    registry.add<C>("CameraMovement")
        .field("cameraSpeed", &C::cameraSpeed)
        .field("currentScrollPosition", &C::currentScrollPosition);
}
