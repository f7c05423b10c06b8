#include "platform/render/components/physics_overlay.h"

#include <vector>

#include "platform/render/debug_draw.h"

namespace engine {

namespace {
Color shapeColor(const DebugShape& shape, const PhysicsOverlayColors& colors) {
    if (shape.isTrigger) return colors.trigger;
    if (shape.bodyType == BodyType::Static) return colors.staticShape;
    return shape.awake ? colors.dynamicShape : colors.sleepingShape;
}
}  // namespace

void drawPhysicsOverlay(const PhysicsDebugData& data, DebugDraw& draw,
                        const PhysicsOverlayColors& colors) {
    for (const DebugShape& shape : data.shapes) {
        Color color = shapeColor(shape, colors);
        switch (shape.kind) {
            case DebugShapeKind::Circle:
                draw.circle(shape.center, shape.radius, color);
                break;
            case DebugShapeKind::Polygon:
                draw.polygon(shape.points, color);
                break;
            case DebugShapeKind::Chain:
                for (std::size_t i = 1; i < shape.points.size(); ++i)
                    draw.segment(shape.points[i - 1], shape.points[i], color);
                if (shape.closed && shape.points.size() > 2)
                    draw.segment(shape.points.back(), shape.points.front(), color);
                break;
        }
    }
    // The same cast is recorded again every frame it is made (a guide line's trace), so the
    // record holds it several times. An opaque ray drawn again covers every pixel it covered
    // before, so only its last drawing shows: the earlier ones are skipped. See-through ones
    // all stay, as each darkens the picture a little more.
    const auto opaque = [&](const DebugRay& ray) {
        return ray.hit && colors.rayHit.a >= 1.0f && colors.normal.a >= 1.0f;
    };
    const auto same = [](const DebugRay& a, const DebugRay& b) {
        return a.origin == b.origin && a.end == b.end && a.hit == b.hit && a.normal == b.normal;
    };
    std::vector<bool> drawnLater(data.rays.size(), false);
    for (std::size_t i = 0; i < data.rays.size(); ++i) {
        if (!opaque(data.rays[i])) continue;
        for (std::size_t j = i + 1; j < data.rays.size() && !drawnLater[i]; ++j)
            drawnLater[i] = same(data.rays[i], data.rays[j]);
    }
    for (std::size_t i = 0; i < data.rays.size(); ++i) {
        if (drawnLater[i]) continue;
        const DebugRay& ray = data.rays[i];
        draw.segment(ray.origin, ray.end, ray.hit ? colors.rayHit : colors.ray);
        if (ray.hit) {
            draw.point(ray.end, 6.0f, colors.rayHit);
            draw.segment(ray.end, ray.end + ray.normal * 0.4f, colors.normal);
        }
    }
}

}  // namespace engine
