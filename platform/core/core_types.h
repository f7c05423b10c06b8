#pragma once

namespace engine {

/// Register the core's own component types (Transform) with the global registry; idempotent.
void registerCoreTypes();

}  // namespace engine
