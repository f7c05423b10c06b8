#pragma once
// What automation prints about objects: every registered field by its own name.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/world.h"

namespace orbitkick {

/// An object path, or a single word that names no root: the first object carrying a component
/// of that type. nullptr when nothing matches.
engine::GameObject* resolveObject(engine::World& world, std::string_view path);
/// The component of `object` named by type (short or dotted name), or nullptr.
engine::Component* resolveComponent(engine::GameObject& object, std::string_view typeName);

/// {"path", "active", "layer", "tag", "position", "components": [{"type", "enabled", "fields"}]}
nlohmann::json inspectObject(const engine::GameObject& object);
/// Every field of one component, by name.
nlohmann::json componentFields(const engine::Component& component);

/// Compare a field's value with the text of an expectation: numbers numerically (within 1e-4),
/// booleans as true/false, strings and enum names exactly; `contains` for text and lists.
/// Returns empty when it holds, else what was found.
std::string checkExpectation(const nlohmann::json& actual, std::string_view op,
                             std::string_view expected, bool& holds);

}  // namespace orbitkick
