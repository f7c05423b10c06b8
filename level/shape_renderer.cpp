/*
 * Draws a level solid's outline in its object's place. The local points are taken to world space
 * on each draw, so the drawing follows a part that moves or turns, and the colours are multiplied
 * by the material's tint. A closed outline goes out as one slab, an open one as two lines on top
 * of each other.
 */
#include "level/shape_renderer.h"

#include "platform/core/transform.h"
#include "platform/render/components/scene_draw_context.h"
#include "platform/render/renderer2d.h"

std::vector<engine::Vector2> ShapeRenderer::worldPoints() const {
    std::vector<engine::Vector2> out;
    out.reserve(points.size());
    for (engine::Vector2 p : points) out.push_back(transform().TransformPoint(p).xy());
    return out;
}

void ShapeRenderer::render(engine::SceneDrawContext& context) {
    const std::vector<engine::Vector2> outline = worldPoints();
    const engine::Color tint = materialTint();
    engine::Renderer2D& renderer = context.renderer();
    // A slab needs three points to enclose an area. A closed outline with only two falls through
    // and is drawn as a line; with fewer, nothing is drawn.
    if (closed && outline.size() >= 3) {
        engine::SlabStyle style;
        style.fill = fill * tint;
        style.rim = rim * tint;
        style.glow = glow * tint;
        style.rimWidth = rimWidth;
        style.glowWidth = glowWidth;
        style.unit = engine::StrokeUnit::CanvasPixels;
        renderer.drawSlab(outline, style);
        return;
    }
    if (outline.size() < 2) return;
    // An open outline (a chain wall that does not close): a soft wide glow under a solid core.
    engine::StrokeStyle halo;
    halo.unit = engine::StrokeUnit::CanvasPixels;
    // The glow sticks out on both sides of the core, hence twice its width: the defaults give 8 +
    // 2 * 12 = 32 pixels.
    halo.width = lineWidth + 2.0f * glowWidth;
    halo.startColor = halo.endColor = glow * tint;
    renderer.drawPolyline(outline, halo);
    // Drawn second so the core lies over the halo. It takes the rim colour; an open line does not
    // use the fill.
    engine::StrokeStyle body;
    body.unit = engine::StrokeUnit::CanvasPixels;
    body.width = lineWidth;
    body.startColor = body.endColor = rim * tint;
    renderer.drawPolyline(outline, body);
}

void registerShapeRenderer(engine::TypeRegistry& registry) {
    registry.add<ShapeRenderer, engine::Renderer>("ShapeRenderer")
        .field("points", &ShapeRenderer::points)
        .field("closed", &ShapeRenderer::closed)
        .field("fill", &ShapeRenderer::fill)
        .field("rim", &ShapeRenderer::rim)
        .field("glow", &ShapeRenderer::glow)
        .field("rimWidth", &ShapeRenderer::rimWidth)
        .field("glowWidth", &ShapeRenderer::glowWidth)
        .field("lineWidth", &ShapeRenderer::lineWidth);
}
