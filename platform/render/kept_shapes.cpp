// Shapes that look the same frame after frame, kept as pictures at their on-screen size: see
// Renderer2D::drawShape.
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/render/renderer2d.h"

namespace engine {

namespace {
bool sameMesh(const Mesh& a, const Mesh& b) {
    if (a.indices != b.indices || a.vertices.size() != b.vertices.size()) return false;
    for (std::size_t i = 0; i < a.vertices.size(); ++i) {
        if (a.vertices[i].position != b.vertices[i].position ||
            a.vertices[i].color != b.vertices[i].color) {
            return false;
        }
    }
    return true;
}

// The mesh's bounds in whole pixels, inside `clip`.
Rect wholeBounds(const Mesh& mesh, Rect clip) {
    float x0 = clip.x + clip.width;
    float y0 = clip.y + clip.height;
    float x1 = clip.x;
    float y1 = clip.y;
    for (const MeshVertex& v : mesh.vertices) {
        x0 = std::min(x0, v.position.x);
        y0 = std::min(y0, v.position.y);
        x1 = std::max(x1, v.position.x);
        y1 = std::max(y1, v.position.y);
    }
    x0 = std::max(std::floor(x0) - 1.0f, clip.x);
    y0 = std::max(std::floor(y0) - 1.0f, clip.y);
    x1 = std::min(std::ceil(x1) + 1.0f, clip.x + clip.width);
    y1 = std::min(std::ceil(y1) + 1.0f, clip.y + clip.height);
    return {x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
}
}  // namespace

void Renderer2D::forgetStaleShapes() {
    std::erase_if(kept_, [&](const KeptShape& s) { return s.lastFrame + 1 < frame_; });
}

void Renderer2D::drawShape(const Mesh& mesh, bool blended) {
    if (mesh.empty()) return;
    auto it = std::find_if(kept_.begin(), kept_.end(), [&](const KeptShape& s) {
        return s.lastFrame != frame_ && s.blended == blended && s.clip == clip_ &&
               sameMesh(s.mesh, mesh);
    });
    if (it == kept_.end()) {
        kept_.push_back({mesh, blended, frame_, frame_, clip_, {}, nullptr});
        drawMesh(mesh, nullptr);
        return;
    }
    it->lastFrame = frame_;
    if (!it->picture && it->firstFrame < frame_ && !keep(*it)) {
        drawMesh(mesh, nullptr);
        return;
    }
    if (it->picture) blit(*it->picture, it->bounds);
}

bool Renderer2D::keep(KeptShape& shape) {
    shape.bounds = wholeBounds(shape.mesh, clip_);
    const PixelSize size{static_cast<int>(shape.bounds.width),
                         static_cast<int>(shape.bounds.height)};
    if (size.width <= 0 || size.height <= 0) return false;
    auto made = makeTarget(size, "kept shape", false);
    if (!made) return false;
    Mesh local = shape.mesh;
    for (MeshVertex& v : local.vertices) {
        v.position -= Vector2{shape.bounds.x, shape.bounds.y};
    }
    SDL_Renderer* r = video_.sdlRenderer();
    const bool drawn = drawInto(**made, [&] {
        // One colour in a fan: copied as it is, for the frame to blend once.
        if (!shape.blended) SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        drawMesh(local, nullptr);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    });
    if (!drawn) return false;
    shape.picture = std::move(*made);
    return true;
}

}  // namespace engine
