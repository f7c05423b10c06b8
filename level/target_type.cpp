/*
 * Converts planet kinds to their names and back through one compile-time table indexed by the
 * enumeration's value, so both directions rely on the members counting up from 0 without gaps.
 */
#include "level/target_type.h"

#include <array>

namespace StoreManagement {
namespace {

constexpr auto kNames = enumMemberNames(TargetType{});

}  // namespace

std::string_view targetTypeName(TargetType type) {
    const auto index = static_cast<std::int32_t>(type);
    if (index < 0 || index >= static_cast<std::int32_t>(kNames.size())) return {};
    return kNames[static_cast<std::size_t>(index)];
}

std::optional<TargetType> targetTypeFromName(std::string_view name) {
    for (std::size_t index = 0; index < kNames.size(); ++index) {
        if (kNames[index] == name) return static_cast<TargetType>(index);
    }
    return std::nullopt;
}

}  // namespace StoreManagement
