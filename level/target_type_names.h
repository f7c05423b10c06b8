#pragma once
// Scene data and the inspector write a target's planet kind by its member name ("Jubiter").

#include <array>
#include <string_view>

#include "platform/core/reflection.h"
#include "store/target_type.h"

namespace engine {

/// Member names of the planet kinds, in value order.
template <>
struct EnumNames<StoreManagement::TargetType> {
    static constexpr std::array<std::string_view, 7> names = {"Mercury", "Venus",   "Earth", "Mars",
                                                              "Jubiter", "Neptune", "Pluto"};
};

}  // namespace engine
