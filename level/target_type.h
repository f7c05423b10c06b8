#pragma once
// The kinds of planet that balls and targets are made of; their names are compared as text.

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/core/named_enum.h"

namespace StoreManagement {

/// Planet kinds, spelled as the scenes spell them ("Jubiter" included).
ENGINE_NAMED_ENUM(TargetType, std::int32_t, Mercury, Venus, Earth, Mars, Jubiter, Neptune, Pluto)

/// The member's name ("Mercury" … "Pluto"); empty for a value outside the enumeration.
std::string_view targetTypeName(TargetType type);
/// The member with that exact name, or nothing.
std::optional<TargetType> targetTypeFromName(std::string_view name);

}  // namespace StoreManagement
