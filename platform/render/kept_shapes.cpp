// Shapes and upright sprites that look the same frame after frame, kept as pictures at their
// on-screen size: see Renderer2D::drawShape and Renderer2D::drawKeptSprite.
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
    std::erase_if(keptSprites_, [&](const KeptSprite& s) {
        return s.lastFrame + 1 < frame_ || s.source.expired();
    });
}

bool Renderer2D::drawKeptSprite(const Texture& texture, Rect source, Vector2 topLeft, Vector2 size,
                                Color tint) {
    // Whole pixels the way SDL's software renderer places a copy: truncated, at least one.
    const PixelSize pixels{std::max(static_cast<int>(size.x), 1),
                           std::max(static_cast<int>(size.y), 1)};
    if (pixels.width == texture.width() && pixels.height == texture.height() &&
        source == Rect{0.0f, 0.0f, static_cast<float>(texture.width()),
                       static_cast<float>(texture.height())}) {
        return false;  // already a plain copy
    }
    auto it = std::find_if(keptSprites_.begin(), keptSprites_.end(), [&](const KeptSprite& s) {
        return s.texture == &texture && !s.source.expired() && s.region == source &&
               s.size == pixels;
    });
    if (it == keptSprites_.end()) {
        // Only textures the caches share can be kept: the weak reference needs an owner.
        auto owner = textures_.handleOf(texture);
        if (!owner) return false;
        keptSprites_.push_back({owner, &texture, source, pixels, frame_, frame_, nullptr});
        return false;
    }
    it->lastFrame = frame_;
    if (!it->picture) {
        if (it->firstFrame == frame_) return false;
        auto made = makeResized(texture, source, pixels, texture.name() + " kept");
        if (!made) {
            keptSprites_.erase(it);
            return false;
        }
        it->picture = std::move(*made);
    }
    blit(*it->picture,
         {static_cast<float>(static_cast<int>(topLeft.x)),
          static_cast<float>(static_cast<int>(topLeft.y)), static_cast<float>(pixels.width),
          static_cast<float>(pixels.height)},
         tint);
    return true;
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
