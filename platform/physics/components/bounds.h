#pragma once
// An axis-aligned box in world space, as colliders report their extent.

#include <algorithm>

#include "platform/core/field_codec.h"
#include "platform/core/math.h"

namespace engine {

/// Axis-aligned box given by its centre and full size; a 2D collider's has size.z == 0.
struct Bounds {
    Vector3 center{};
    Vector3 size{};

    /// Half the size.
    constexpr Vector3 extents() const { return size * 0.5f; }
    /// The corner with the smallest coordinates.
    constexpr Vector3 min() const { return center - extents(); }
    /// The corner with the largest coordinates.
    constexpr Vector3 max() const { return center + extents(); }
    /// True when `point` lies inside or on the box (x and y; z too when the box has depth).
    constexpr bool Contains(Vector3 point) const {
        Vector3 lo = min(), hi = max();
        bool inXY = point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y;
        return inXY && (size.z == 0.0f || (point.z >= lo.z && point.z <= hi.z));
    }
    /// The box between two corners.
    static constexpr Bounds fromMinMax(Vector3 lo, Vector3 hi) {
        return {(lo + hi) * 0.5f, hi - lo};
    }
    constexpr bool operator==(const Bounds&) const = default;
};

/// Bounds read and write as {"center": [x, y, z], "size": [x, y, z]}.
template <>
struct Reflect<Bounds> {
    static void fields(RecordFields<Bounds>& f) {
        f.field("center", &Bounds::center).field("size", &Bounds::size);
    }
};

}  // namespace engine
