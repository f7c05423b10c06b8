#pragma once
// The kinds of planet that balls and targets are made of; their names are compared as text.

#include <cstdint>
#include <optional>
#include <string_view>

namespace StoreManagement {

/// Planet kinds, spelled as the scenes spell them ("Jubiter" included).
enum class TargetType : std::int32_t {
    Mercury = 0,
    Venus = 1,
    Earth = 2,
    Mars = 3,
    Jubiter = 4,
    Neptune = 5,
    Pluto = 6,
};

/// The member's name ("Mercury" … "Pluto"); empty for a value outside the enumeration.
std::string_view targetTypeName(TargetType type);
/// The member with that exact name, or nothing.
std::optional<TargetType> targetTypeFromName(std::string_view name);

}  // namespace StoreManagement
