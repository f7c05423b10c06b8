// Shapes and upright sprites drawn from pictures kept at their on-screen size: see
// Renderer2D::drawShape and Renderer2D::drawKeptSprite.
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
    std::erase_if(keptSprites_, [&](const KeptSprite& s) { return s.lastFrame + 1 < frame_; });
    std::erase_if(fillTiles_, [&](const FillTile& t) { return t.lastFrame + 1 < frame_; });
}

void Renderer2D::drawShape(const Mesh& mesh, bool blended) {
    if (mesh.empty()) return;
    auto it = std::find_if(kept_.begin(), kept_.end(), [&](const KeptShape& s) {
        return s.lastFrame != frame_ && s.blended == blended && s.clip == clip_ &&
               sameMesh(s.mesh, mesh);
    });
    if (it == kept_.end()) {
        kept_.push_back({mesh, blended, frame_, clip_, {}, nullptr});
        if (!keep(kept_.back())) {
            kept_.pop_back();
            drawMesh(mesh, nullptr);
            return;
        }
        it = kept_.end() - 1;
    }
    it->lastFrame = frame_;
    blit(*it->picture, it->bounds);
}

bool Renderer2D::drawKeptSprite(const SpriteDraw& sprite, Rect source, Vector2 centre,
                                Vector2 size) {
    const Texture& texture = *sprite.texture;
    // A texture drawn into may change under its copy.
    if (texture.drawnInto()) return false;
    // Whole pixels the way SDL's software renderer places a copy: truncated, at least one.
    const PixelSize pixels{std::max(static_cast<int>(size.x), 1),
                           std::max(static_cast<int>(size.y), 1)};
    const Vector2 topLeft = centre - size * 0.5f;
    const Rect to{static_cast<float>(static_cast<int>(topLeft.x)),
                  static_cast<float>(static_cast<int>(topLeft.y)), static_cast<float>(pixels.width),
                  static_cast<float>(pixels.height)};
    const bool upright = sprite.rotationDeg == 0.0f;
    if (upright && !sprite.flipX && !sprite.flipY &&
        static_cast<float>(pixels.width) == source.width &&
        static_cast<float>(pixels.height) == source.height) {
        blit(texture, to, sprite.tint, source);  // already its own size
        return true;
    }
    auto it = std::find_if(keptSprites_.begin(), keptSprites_.end(), [&](const KeptSprite& s) {
        return s.serial == texture.serial() && s.region == source && s.size == pixels &&
               s.flipX == sprite.flipX && s.flipY == sprite.flipY;
    });
    if (it == keptSprites_.end()) {
        auto made = makeResized(texture, source, pixels, texture.name() + " kept", sprite.flipX,
                                sprite.flipY);
        if (!made) return false;
        keptSprites_.push_back(
            {texture.serial(), source, pixels, sprite.flipX, sprite.flipY, frame_, *made});
        it = keptSprites_.end() - 1;
    }
    it->lastFrame = frame_;
    if (upright) {
        blit(*it->picture, to, sprite.tint);
        return true;
    }
    // Turned as a copy of its own size: SDL rotates the small copy instead of resampling the
    // whole texture through triangles.
    SDL_Texture* copy = it->picture->sdlTexture();
    if (!copy) return false;
    const Rgba8 mod = toRgba8(sprite.tint);
    SDL_SetTextureColorMod(copy, mod.r, mod.g, mod.b);
    SDL_SetTextureAlphaMod(copy, mod.a);
    const SDL_FRect turned{centre.x - static_cast<float>(pixels.width) * 0.5f,
                           centre.y - static_cast<float>(pixels.height) * 0.5f,
                           static_cast<float>(pixels.width), static_cast<float>(pixels.height)};
    // SDL turns clockwise on screen; the sprite's angle is counter-clockwise.
    SDL_RenderCopyExF(video_.sdlRenderer(), copy, nullptr, &turned, -sprite.rotationDeg, nullptr,
                      SDL_FLIP_NONE);
    SDL_SetTextureColorMod(copy, 255, 255, 255);
    SDL_SetTextureAlphaMod(copy, 255);
    ++stats_.drawCalls;
    return true;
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
