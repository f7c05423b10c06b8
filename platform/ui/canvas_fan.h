#pragma once
// A textured triangle fan in canvas pixels: the one shape the renderer has no call for (a radial
// fill of a sprite). Drawn on the renderer's own SDL renderer, inside the frame's clip.

#include <span>

#include "platform/core/math.h"

namespace engine {

class Renderer2D;
class Texture;

/// Draws the fan around `points[0]` (canvas pixels) with texture fractions `uvs` (same count),
/// tinted by `color`; a null texture fills with the colour.
void drawCanvasFan(Renderer2D& renderer, const Texture* texture, std::span<const Vector2> points,
                   std::span<const Vector2> uvs, Color color);

}  // namespace engine
