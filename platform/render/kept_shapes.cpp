// Shapes and upright sprites drawn from pictures kept at their on-screen size: see
// Renderer2D::drawShape and Renderer2D::drawKeptSprite.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/renderer2d.h"

namespace engine {

namespace {
// Compares exactly, so a mesh that moved by a fraction of a pixel counts as another shape. The
// indices and the vertex count are checked before the vertices are walked.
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
    // The box starts inside out, so the first vertex inside the clip sets both sides, and a mesh
    // without vertices ends up with zero width after the clamp below.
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
    // Rounds outward and adds a pixel on each side for edge pixels, then cuts to the clip: x from
    // 10.3 to 20.6 becomes 9 to 22, a width of 13.
    x0 = std::max(std::floor(x0) - 1.0f, clip.x);
    y0 = std::max(std::floor(y0) - 1.0f, clip.y);
    x1 = std::min(std::ceil(x1) + 1.0f, clip.x + clip.width);
    y1 = std::min(std::ceil(y1) + 1.0f, clip.y + clip.height);
    return {x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
}
}  // namespace

// Drops pictures that were used neither in this frame nor in the one before: at frame 10 one last
// used in frame 9 stays and one from frame 8 goes. Pointers returned by keptSprite do not survive
// this.
void Renderer2D::forgetStaleShapes() {
    std::erase_if(kept_, [&](const KeptShape& s) { return s.lastFrame + 1 < frame_; });
    std::erase_if(keptSprites_, [&](const KeptSprite& s) { return s.lastFrame + 1 < frame_; });
    std::erase_if(fillTiles_, [&](const FillTile& t) { return t.lastFrame + 1 < frame_; });
}

void Renderer2D::drawShape(const Mesh& mesh, bool blended) {
    if (mesh.empty()) return;
    // An entry serves one draw per frame, so a mesh drawn twice in a frame gets two entries, and
    // both are found again in the next. The clip is part of the match because the picture was cut
    // to it.
    auto it = std::find_if(kept_.begin(), kept_.end(), [&](const KeptShape& s) {
        return s.lastFrame != frame_ && s.blended == blended && s.clip == clip_ &&
               sameMesh(s.mesh, mesh);
    });
    if (it == kept_.end()) {
        kept_.push_back({mesh, blended, frame_, clip_, {}, nullptr, {}});
        // When no picture can be made, the half-filled entry is removed and the mesh is drawn
        // directly, so the shape still appears.
        if (!keep(kept_.back())) {
            kept_.pop_back();
            drawMesh(mesh, nullptr);
            return;
        }
        it = kept_.end() - 1;
    }
    it->lastFrame = frame_;
    drawPicture(*it->picture, it->core, it->bounds, Color::white());
}

// Draws the sprite from a copy already scaled, flipped and turned to its shown size. Returns false
// with nothing drawn when no copy can be used, which leaves the drawing to the caller.
bool Renderer2D::drawKeptSprite(const SpriteDraw& sprite, Rect source, Vector2 centre,
                                Vector2 size) {
    const Texture& texture = *sprite.texture;
    // A texture drawn into may change under its copy.
    if (texture.drawnInto()) return false;
    // Whole pixels the way SDL's software renderer places a copy: truncated, at least one.
    const PixelSize pixels{std::max(static_cast<int>(size.x), 1),
                           std::max(static_cast<int>(size.y), 1)};
    // A sprite shown far larger than the output (zoomed in on) would need a copy larger still.
    const PixelSize output = video_.outputSize();
    // The limit is four times the output's area: at 1280x720 that is 3,686,400 pixels, so
    // 3000x1000 passes and 3000x1500 does not. The products are taken in double so large sizes
    // cannot overflow an int.
    if (static_cast<double>(pixels.width) * pixels.height >
        4.0 * output.width * static_cast<double>(output.height)) {
        return false;
    }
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
    KeptSprite* kept = keptSprite(sprite, source, pixels, sprite.rotationDeg);
    if (!kept) return false;
    if (upright) {
        drawPicture(*kept->picture, kept->core, to, sprite.tint);
        return true;
    }
    // A turned picture is larger than the sprite, so it is placed by its own size around the same
    // centre instead of at `to`.
    const float w = static_cast<float>(kept->picture->width());
    const float h = static_cast<float>(kept->picture->height());
    blit(*kept->picture,
         {static_cast<float>(static_cast<int>(centre.x - w * 0.5f)),
          static_cast<float>(static_cast<int>(centre.y - h * 0.5f)), w, h},
         sprite.tint);
    return true;
}

// Finds the copy for this texture, region, size, flips and angle, or makes it; null when that
// fails. Angles match exactly, so each new angle of a spinning sprite gets its own picture. The
// pointer holds only until keptSprites_ next grows or shrinks.
Renderer2D::KeptSprite* Renderer2D::keptSprite(const SpriteDraw& sprite, Rect source,
                                               PixelSize pixels, float angle) {
    const Texture& texture = *sprite.texture;
    auto it = std::find_if(keptSprites_.begin(), keptSprites_.end(), [&](const KeptSprite& s) {
        return s.serial == texture.serial() && s.region == source && s.size == pixels &&
               s.flipX == sprite.flipX && s.flipY == sprite.flipY && s.angle == angle;
    });
    if (it != keptSprites_.end()) {
        it->lastFrame = frame_;
        return &*it;
    }
    // This branch also ends the recursion below, which asks for the same sprite at angle zero.
    if (angle == 0.0f) {
        auto made = makeResized(texture, source, pixels, texture.name() + " kept", sprite.flipX,
                                sprite.flipY);
        if (!made) return nullptr;
        keptSprites_.push_back({texture.serial(), source, pixels, sprite.flipX, sprite.flipY, 0.0f,
                                frame_, *made, coreOf(**made)});
        return &keptSprites_.back();
    }
    // Turned from the upright copy at the same size, which stays kept while it spins: SDL turns
    // a small picture of the shown size instead of resampling the whole texture.
    KeptSprite* upright = keptSprite(sprite, source, pixels, 0.0f);
    if (!upright) return nullptr;
    // Keeps a handle to the picture rather than relying on the entry, whose address may change
    // when keptSprites_ grows.
    const TextureHandle from = upright->picture;
    SDL_Texture* copy = from->sdlTexture();
    const float rad = angle * kDegToRad;
    const float c = std::fabs(std::cos(rad));
    const float s = std::fabs(std::sin(rad));
    const auto w = static_cast<float>(pixels.width);
    const auto h = static_cast<float>(pixels.height);
    // The box around the turned rectangle, plus a pixel on each side. For 100x40 at 30 degrees the
    // width is 86.6 + 20, rounded up to 107 and then 109; the height is 50 + 34.6, giving 87.
    const PixelSize bounds{static_cast<int>(std::ceil(w * c + h * s)) + 2,
                           static_cast<int>(std::ceil(w * s + h * c)) + 2};
    auto made = makeTarget(bounds, texture.name() + " turned", false);
    if (!made || !copy) return nullptr;
    SDL_Renderer* r = video_.sdlRenderer();
    // Centred in the target, because SDL turns around the middle of this rectangle when no pivot
    // is given; elsewhere the corners would be cut off.
    const SDL_FRect turned{(static_cast<float>(bounds.width) - w) * 0.5f,
                           (static_cast<float>(bounds.height) - h) * 0.5f, w, h};
    const bool drawn = drawInto(**made, [&] {
        // Copied, not blended: the frame blends the turned texels once.
        SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_NONE);
        // SDL turns clockwise on screen; the sprite's angle is counter-clockwise.
        SDL_RenderCopyExF(r, copy, nullptr, &turned, -angle, nullptr, SDL_FLIP_NONE);
        // The upright copy is also drawn by itself, where its soft edges need blending.
        SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    });
    if (!drawn) return nullptr;
    // The core is left empty, as turned pictures are blitted whole and do not go through
    // drawPicture.
    keptSprites_.push_back(
        {texture.serial(), source, pixels, sprite.flipX, sprite.flipY, angle, frame_, *made, {}});
    return &keptSprites_.back();
}

// Reads the picture's pixels back to find its core. Reading back is slow, so it is done once when
// a picture is made and the result is stored beside it. Any failure gives an empty core, which
// makes drawPicture blit the whole picture.
PictureCore Renderer2D::coreOf(const Texture& picture) {
    SDL_Renderer* r = video_.sdlRenderer();
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    if (!picture.sdlTexture() || SDL_SetRenderTarget(r, picture.sdlTexture()) != 0) return {};
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(picture.width()) *
                                      static_cast<std::size_t>(picture.height()));
    const bool read = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                                           picture.width() * 4) == 0;
    // Back on the frame, SDL restores the frame's viewport and clip rect.
    SDL_SetRenderTarget(r, previous);
    return read ? findPictureCore(pixels, picture.width(), picture.height()) : PictureCore{};
}

// Splits the picture into a blended border and a core drawn as one plain rectangle, which saves
// blending the core texel by texel. Only the corner of `to` places the parts, at one texel per
// pixel, so its size has to equal the picture's.
void Renderer2D::drawPicture(const Texture& picture, const PictureCore& core, Rect to, Color tint) {
    const Rgba8 mod = toRgba8(tint);
    const bool opaque = core.color.a == 255;
    const bool white = mod.r == 255 && mod.g == 255 && mod.b == 255;
    // A see-through tint makes an opaque core blend; a coloured one a see-through core's colour.
    if (core.empty() || (opaque && mod.a < 255) || (!opaque && !white)) {
        blit(picture, to, tint);
        return;
    }
    const int w = picture.width();
    const int h = picture.height();
    const PixelRect c = core.rect;
    // Top and bottom strips take the full width, and the side strips only the core's height, so no
    // pixel is blended twice. A 100x60 picture with an 80x40 core at (10, 10) gives two strips of
    // 100x10 and two of 10x40.
    const PixelRect ring[4] = {{0, 0, w, c.y},
                               {0, c.y + c.height, w, h - c.y - c.height},
                               {0, c.y, c.x, c.height},
                               {c.x + c.width, c.y, w - c.x - c.width, c.height}};
    for (const PixelRect& part : ring) {
        if (part.width <= 0 || part.height <= 0) continue;
        const Rect from{static_cast<float>(part.x), static_cast<float>(part.y),
                        static_cast<float>(part.width), static_cast<float>(part.height)};
        blit(picture, {to.x + from.x, to.y + from.y, from.width, from.height}, tint, from);
    }
    const SDL_Rect dest{static_cast<int>(std::lround(to.x)) + c.x,
                        static_cast<int>(std::lround(to.y)) + c.y, c.width, c.height};
    if (!opaque) {
        // The two alphas multiply on a 0..255 scale: 128 and 128 give 64. The colour is the core's
        // own, since a coloured tint has already been sent to the plain blit above.
        const Rgba8 fill{core.color.r, core.color.g, core.color.b,
                         static_cast<std::uint8_t>(core.color.a * mod.a / 255)};
        if (blendFill(dest, fill)) return;
    }
    SDL_Texture* texture = picture.sdlTexture();
    if (!texture) return;
    const SDL_Rect from{c.x, c.y, c.width, c.height};
    // Opaque texels over anything give themselves: copied without blending.
    SDL_SetTextureColorMod(texture, mod.r, mod.g, mod.b);
    // The tint's alpha is 255 whenever this runs, as an opaque core under a see-through tint
    // returned earlier.
    if (opaque) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(video_.sdlRenderer(), texture, &from, &dest);
    // SDL stores blend mode and colour on the texture, so both are put back or they would carry
    // over to its later draws.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    ++stats_.drawCalls;
}

// Draws the shape's mesh into a picture of its own and fills in bounds, picture and core. On false
// the entry is unfinished and the caller has to remove it.
bool Renderer2D::keep(KeptShape& shape) {
    shape.bounds = wholeBounds(shape.mesh, clip_);
    const PixelSize size{static_cast<int>(shape.bounds.width),
                         static_cast<int>(shape.bounds.height)};
    if (size.width <= 0 || size.height <= 0) return false;
    auto made = makeTarget(size, "kept shape", false);
    if (!made) return false;
    // Only a copy is shifted: shape.mesh stays in frame coordinates because drawShape compares
    // later meshes with it.
    Mesh local = shape.mesh;
    for (MeshVertex& v : local.vertices) {
        // Moves the corner of the bounds to the picture's origin: with bounds at (100, 50), a
        // vertex at (110, 55) lands on (10, 5).
        v.position -= Vector2{shape.bounds.x, shape.bounds.y};
    }
    SDL_Renderer* r = video_.sdlRenderer();
    const bool drawn = drawInto(**made, [&] {
        // One colour in a fan: copied as it is, for the frame to blend once.
        if (!shape.blended) SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        drawMesh(local, nullptr);
        // The draw mode belongs to the renderer, so blending is restored for whatever is drawn
        // next.
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    });
    if (!drawn) return false;
    shape.picture = std::move(*made);
    // The core is read from the finished pixels, so this has to follow the drawing.
    shape.core = coreOf(*shape.picture);
    return true;
}

}  // namespace engine
