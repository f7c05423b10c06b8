#include "platform/render/components/physics_overlay.h"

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
    for (const DebugRay& ray : data.rays) {
        draw.segment(ray.origin, ray.end, ray.hit ? colors.rayHit : colors.ray);
        if (ray.hit) {
            draw.point(ray.end, 6.0f, colors.rayHit);
            draw.segment(ray.end, ray.end + ray.normal * 0.4f, colors.normal);
        }
    }
}

}  // namespace engine
