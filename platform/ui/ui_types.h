#pragma once

namespace engine {

/// Registers every UI component type (with the core's) in the global registry; idempotent.
void registerUiTypes();

}  // namespace engine
