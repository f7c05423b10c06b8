/*
 * Maps canvas points to the screen, gives each vertex the same tint and hands all the triangles to
 * SDL in one call.
 */
#include "platform/ui/canvas_fan.h"

#include <SDL.h>

#include <vector>

#include "platform/render/image.h"
#include "platform/render/renderer2d.h"

namespace engine {

void drawCanvasFan(Renderer2D& renderer, const Texture* texture, std::span<const Vector2> points,
                   std::span<const Vector2> uvs, Color color) {
    if (points.size() < 3 || uvs.size() != points.size()) return;
    SDL_Texture* sdlTexture = nullptr;
    if (texture) {
        sdlTexture = texture->sdlTexture();
        // A texture with no SDL texture behind it draws nothing, while a null one gives a plain
        // coloured shape.
        if (!sdlTexture) return;
    }
    const Rgba8 c = toRgba8(color);
    std::vector<SDL_Vertex> vertices(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        Vector2 s = renderer.toScreen(points[i], Space::Canvas);
        vertices[i] = {{s.x, s.y}, {c.r, c.g, c.b, c.a}, {uvs[i].x, uvs[i].y}};
    }
    std::vector<int> indices;
    // Each triangle joins point 0 to two neighbours: 4 points give (0,1,2) and (0,2,3). The last
    // point is not joined back to point 1.
    for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) {
        indices.push_back(0);
        indices.push_back(i);
        indices.push_back(i + 1);
    }
    SDL_Renderer* r = renderer.video().sdlRenderer();
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(r, sdlTexture, vertices.data(), static_cast<int>(vertices.size()),
                       indices.data(), static_cast<int>(indices.size()));
}

}  // namespace engine
