#pragma once
// Draws a level solid from its outline: a closed outline as a slab (body, inner glow and bright
// rim), an open one as a thick glowing line. Walls, hurdles and the border frame use it with
// their own colours.

#include <vector>

#include "platform/core/math.h"
#include "platform/core/type_registry.h"
#include "platform/render/components/renderer.h"

/// A slab or line drawn through `points` in the object's own space.
class ShapeRenderer : public engine::Renderer {
  public:
    /// The outline in the object's local units.
    std::vector<engine::Vector2> points;
    /// A closed outline is filled as a slab; an open one is drawn as a line.
    bool closed = true;
    /// The body colour of a slab.
    engine::Color fill = engine::Color::hex(0x141a3a);
    /// The edge line.
    engine::Color rim = engine::Color::hex(0x39e6ff);
    /// The glow along the edge (fading inward on a slab, around an open line).
    engine::Color glow = engine::Color::hex(0x39e6ff, 0.35f);
    /// Rim width, in canvas pixels (of the 1280 x 720 canvas).
    float rimWidth = 3.0f;
    /// How far the glow reaches, in canvas pixels.
    float glowWidth = 12.0f;
    /// Width of an open line, in canvas pixels.
    float lineWidth = 8.0f;

    /// The outline in world space, as drawn.
    std::vector<engine::Vector2> worldPoints() const;

    /// Draws the slab or line.
    void render(engine::SceneDrawContext& context) override;
};

/// Registers ShapeRenderer (needs the render types registered first).
void registerShapeRenderer(engine::TypeRegistry& registry);
