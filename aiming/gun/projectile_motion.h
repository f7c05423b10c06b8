#pragma once
// What both gun bullets do alike: the launch (an impulse along the aim, a spin, no gravity unless
// asked for, a lifetime) and the strike on a hurdle (one with a body of its own starts to fall
// and is gone two seconds later).

#include "platform/core/math.h"

namespace engine {
class Component;
class GameObject;
class Rigidbody2D;
}  // namespace engine

namespace orbitkick {

/// How a bullet leaves the muzzle.
struct LaunchDef {
    /// Impulse per unit of direction, and the spin impulse.
    float speed = 5.0f;
    /// When false the body's gravity scale is set to 0.
    bool useGravity = false;
    /// Seconds until the bullet's object is destroyed.
    float destroyTime = 2.0f;
};

/// Launches `body` (the bullet's own) along `direction` and schedules the end of `bullet`'s object.
void launchProjectile(engine::Component& bullet, engine::Rigidbody2D& body,
                      engine::Vector2 direction, const LaunchDef& launch);

/// Whether `other` is on layer "Hurdle"; when it is and has a 2D rigid body, that body's gravity
/// scale becomes 1 and the object is destroyed two seconds later.
bool strikeHurdle(engine::GameObject& other);

}  // namespace orbitkick
