#pragma once
// Scene data, the save's readers and the inspector write a planet kind by its member name
// ("Jubiter"); the one table of those names for the engine's reflection.

#include <array>
#include <string_view>

#include "level/target_type.h"
#include "platform/core/reflection.h"

namespace engine {

/// `TargetType` members by value.
template <>
struct EnumNames<StoreManagement::TargetType> {
    static constexpr std::array<std::string_view, 7> names{"Mercury", "Venus",   "Earth", "Mars",
                                                           "Jubiter", "Neptune", "Pluto"};
};

}  // namespace engine
