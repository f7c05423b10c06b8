#pragma once
// The whole component type registry as one JSON document. The game's is checked in as a golden
// file (tests/app/registry_schema.json), so that a change of any name scenes, saves, `inspect`
// or `call` use shows as one reviewed diff.

#include <string>

#include "platform/core/type_registry.h"

namespace engine {

/// Every type in registration order: its names, base, execution order, whether data can create
/// it, its own fields in order (name, kind, read-only) and its operations (name, arity), as JSON
/// text with one line per field and per operation, so that a diff of it names what changed.
std::string registrySchema(const TypeRegistry& registry);

}  // namespace engine
