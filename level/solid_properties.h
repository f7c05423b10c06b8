#pragma once
// Properties that every solid piece of a map (wall, hurdle, glass, gate, switch) reads the same
// way.

#include <optional>

#include <fmt/format.h>

#include "level/tiled_map.h"

namespace levels {

/// A solid's `bounciness` when the map sets it; a negative one is refused, naming the object.
inline std::optional<float> readBounciness(const tiled::Properties& props,
                                           const tiled::ObjectRef& object) {
    const auto value = props.getFloat("bounciness");
    if (value && *value < 0.0f) {
        tiled::fail(&object,
                    fmt::format("property \"bounciness\" must not be negative, not {}", *value));
    }
    return value;
}

}  // namespace levels
