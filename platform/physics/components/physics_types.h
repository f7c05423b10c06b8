#pragma once
// Registration of the 2D physics component types, under the names scenes use.

namespace engine {

/// Registers Rigidbody2D, Collider2D, BoxCollider2D, CircleCollider2D, PolygonCollider2D and
/// EdgeCollider2D with their fields; calling it again does nothing.
void registerPhysicsTypes();

}  // namespace engine
