#pragma once
// The physics debug overlay (F3): collider outlines coloured by kind, and the recent ray casts
// with their hit points and normals, drawn over the scene.

#include <functional>

#include "platform/core/math.h"
#include "platform/physics/debug_data.h"

namespace engine {

class DebugDraw;

/// Colours of the overlay.
struct PhysicsOverlayColors {
    /// Static colliders, moving bodies, sleeping bodies, triggers.
    Color staticShape{0.3f, 1.0f, 0.45f, 1.0f};
    Color dynamicShape{0.35f, 0.75f, 1.0f, 1.0f};
    Color sleepingShape{0.55f, 0.6f, 0.7f, 1.0f};
    Color trigger{1.0f, 0.85f, 0.25f, 1.0f};
    /// Rays that met nothing, rays that hit, hit points and their normals.
    Color ray{1.0f, 0.55f, 0.2f, 0.8f};
    Color rayHit{1.0f, 0.3f, 0.3f, 1.0f};
    Color normal{1.0f, 1.0f, 1.0f, 1.0f};
};

/// Where the overlay gets its data: a snapshot of the physics world, and a switch for recording
/// ray casts (turned on while the overlay shows). Either may be empty.
struct PhysicsDebugSource {
    /// A fresh snapshot of every collider and the recorded rays.
    std::function<PhysicsDebugData()> snapshot;
    /// Turns recording of ray casts on or off.
    std::function<void(bool)> setRecording;
};

/// Draws `data` through `draw`.
void drawPhysicsOverlay(const PhysicsDebugData& data, DebugDraw& draw,
                        const PhysicsOverlayColors& colors = {});

}  // namespace engine
