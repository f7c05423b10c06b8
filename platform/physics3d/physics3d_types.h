#pragma once
// Registration of the 3D physics component types, under the names scenes use.

namespace engine {

/// Registers Rigidbody with its fields; calling it again does nothing.
void registerPhysics3DTypes();

}  // namespace engine
