/*
 * Turns 2D draw requests into SDL renderer calls. Most methods map their points to screen pixels,
 * build triangles in a shared mesh and submit them in one geometry call, while upright rects and
 * blits go to SDL's direct fills and copies. `beginFrame` must come first, since it stores the
 * camera that later conversions read and sets the clip and blend mode that drawing relies on;
 * `endFrame` lifts the clip and flushes. The point and mesh buffers are members reused between
 * calls, so their contents last only until the next draw.
 */
#include "platform/render/renderer2d.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/render/shapes.h"
#include "platform/render/stroke.h"
#include "platform/render/triangulate.h"

namespace engine {

namespace {

// SDL's software renderer tests every pixel of a triangle's bounding box, so a long diagonal
// stroke costs its box, not its area. Points inserted along such segments cut it into pieces
// whose boxes stay near the stroke: the straight joins add no geometry, only cross-sections.
constexpr float kDiagonalSpan = 16.0f;

// Leaves the result in `points`; `out` is scratch space and ends up holding the old points. The
// number of pieces follows the shorter side of the segment's box, so level and upright segments
// stay whole. From (0, 0) to (100, 40) the shorter side is 40, which gives two pieces and one new
// point at (50, 20). Below 32 pixels nothing is inserted.
void splitLongDiagonals(std::vector<Vector2>& points, bool closed, std::vector<Vector2>& out) {
    out.clear();
    const std::size_t n = points.size();
    const std::size_t segments = closed ? n : (n == 0 ? 0 : n - 1);
    for (std::size_t i = 0; i < n; ++i) {
        out.push_back(points[i]);
        // The last point of an open line starts no segment; in a closed one the modulo below leads
        // it back to the first point.
        if (i >= segments) continue;
        const Vector2 from = points[i];
        const Vector2 to = points[(i + 1) % n];
        const float across = std::min(std::fabs(to.x - from.x), std::fabs(to.y - from.y));
        const int pieces = static_cast<int>(across / kDiagonalSpan);
        for (int k = 1; k < pieces; ++k) {
            out.push_back(from +
                          (to - from) * (static_cast<float>(k) / static_cast<float>(pieces)));
        }
    }
    points.swap(out);
}

SDL_Color sdlColor(Color c) {
    Rgba8 p = toRgba8(c);
    return {p.r, p.g, p.b, p.a};
}

}  // namespace

Renderer2D::Renderer2D(Video& video) : video_(video), textures_(video), fonts_(video) {
}

Renderer2D::~Renderer2D() = default;

// The output size is written to the caller's camera before the copy is taken, so the viewport read
// below fits the current output. Changes made to that camera later in the frame do not reach the
// drawing.
void Renderer2D::beginFrame(Camera2D& camera, Color clearColor) {
    camera.setOutputSize(video_.outputSize().toVector());
    camera_ = camera;
    stats_ = {};
    ++frame_;
    forgetStaleShapes();
    SDL_Renderer* r = video_.sdlRenderer();
    // A clip rect still set from before would cut the background fill below.
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    clip_ = camera_.viewportRect();
    SDL_Rect view{static_cast<int>(clip_.x), static_cast<int>(clip_.y),
                  static_cast<int>(clip_.width), static_cast<int>(clip_.height)};
    const PixelSize output = video_.outputSize();
    // Without letterbox bars the view is the whole output: one clear does.
    if (view.x > 0 || view.y > 0 || view.w < output.width || view.h < output.height) {
        // Clearing paints the whole output black, and the fill that follows covers the view, so
        // black remains only in the bars.
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
    }
    Rgba8 c = toRgba8(clearColor);
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, 255);
    SDL_RenderFillRect(r, &view);
    // Later draws count on this mode; methods that change it put it back.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    // Nothing drawn this frame may spill into the letterbox bars.
    SDL_RenderSetClipRect(r, &view);
}

// Flushing submits the queued commands but does not present them.
void Renderer2D::endFrame() {
    SDL_Renderer* r = video_.sdlRenderer();
    SDL_RenderSetClipRect(r, nullptr);
    SDL_RenderFlush(r);
}

Vector2 Renderer2D::toScreen(Vector2 p, Space space) const {
    switch (space) {
        case Space::World:
            return camera_.worldToScreen(p);
        case Space::Canvas:
            return camera_.canvasToScreen(p);
        case Space::Screen:
            break;
    }
    return p;
}

// Scales lengths where `toScreen` maps positions. Both must treat a space alike, or sizes would
// drift from the points they belong to.
float Renderer2D::pixelsPerUnit(Space space) const {
    switch (space) {
        case Space::World:
            return camera_.pixelsPerUnit();
        case Space::Canvas:
            return camera_.canvasScale();
        case Space::Screen:
            break;
    }
    return 1.0f;
}

// A width in canvas pixels ignores the space its points are in, so a stroke on world points does
// not follow the world's scale.
float Renderer2D::strokeScale(const StrokeStyle& style, Space space) const {
    return style.unit == StrokeUnit::CanvasPixels ? camera_.canvasScale() : pixelsPerUnit(space);
}

// The result stays in `screenPoints_` until the next method that fills it, so callers use it
// before drawing anything else.
void Renderer2D::transformToScreen(std::span<const Vector2> points, Space space) {
    screenPoints_.resize(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) screenPoints_[i] = toScreen(points[i], space);
}

// Expects positions already in screen pixels. A null `texture` means plain vertex colours, whereas
// a texture without a device texture drops the draw, so the shape does not appear as a flat block
// of colour.
void Renderer2D::drawMesh(const Mesh& mesh, const Texture* texture) {
    if (mesh.empty()) return;
    SDL_Texture* sdlTexture = nullptr;
    if (texture) {
        sdlTexture = texture->sdlTexture();
        if (!sdlTexture) return;
    }
    sdlVertices_.resize(mesh.vertices.size());
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        const MeshVertex& v = mesh.vertices[i];
        sdlVertices_[i] = {{v.position.x, v.position.y}, sdlColor(v.color), {v.uv.x, v.uv.y}};
    }
    SDL_RenderGeometry(video_.sdlRenderer(), sdlTexture, sdlVertices_.data(),
                       static_cast<int>(sdlVertices_.size()), mesh.indices.data(),
                       static_cast<int>(mesh.indices.size()));
    ++stats_.drawCalls;
    stats_.triangles += mesh.indices.size() / 3;
}

// Appends a convex polygon as a fan, so several can share one mesh; the caller clears it first.
// `uvs` needs at least as many entries as `positions`, as both are read by the same index. Four
// points give the triangles (0, 1, 2) and (0, 2, 3), offset by `first`.
void Renderer2D::addTexturedPolygon(std::span<const Vector2> positions,
                                    std::span<const Vector2> uvs, Color color) {
    const int n = static_cast<int>(positions.size());
    const int first = static_cast<int>(mesh_.vertices.size());
    for (int i = 0; i < n; ++i) mesh_.addVertex(positions[i], color, uvs[i]);
    for (int i = 1; i + 1 < n; ++i) mesh_.addTriangle(first, first + i, first + i + 1);
}

void Renderer2D::drawSprite(const SpriteDraw& s) {
    if (!s.texture || s.texture->width() <= 0 || s.texture->height() <= 0) return;
    const float tw = static_cast<float>(s.texture->width());
    const float th = static_cast<float>(s.texture->height());
    Rect src = s.source;
    // A source without width or height stands for the whole texture.
    if (src.width == 0.0f || src.height == 0.0f) src = {0.0f, 0.0f, tw, th};
    // Pixels become fractions of the texture: with 64 pixels across, a source at 16 that is 32
    // wide runs from 0.25 to 0.75.
    float u0 = src.x / tw;
    float u1 = (src.x + src.width) / tw;
    float v0 = src.y / th;
    float v1 = (src.y + src.height) / th;
    // Swapping the coordinates mirrors the picture while the corners stay where they are.
    if (s.flipX) std::swap(u0, u1);
    if (s.flipY) std::swap(v0, v1);

    const Vector2 c = toScreen(s.center, s.space);
    const float k = pixelsPerUnit(s.space);
    const float hw = s.size.x * k * 0.5f;
    const float hh = s.size.y * k * 0.5f;
    // Only positive sizes may take the kept picture, and a true result means the sprite is already
    // drawn. A negative size goes on to the mesh, where the corners change sides and mirror the
    // sprite.
    if (hw > 0.0f && hh > 0.0f && drawKeptSprite(s, src, c, {hw * 2.0f, hh * 2.0f})) return;
    const float a = s.rotationDeg * kDegToRad;
    const float cs = std::cos(a);
    const float sn = std::sin(a);
    // Offsets are in screen pixels (y down); counter-clockwise on screen is a negative math angle.
    auto corner = [&](float ox, float oy) {
        // At 90 degrees `cs` is 0 and `sn` is 1, so the offset (10, 0) lands at (0, -10): the
        // right side turns to the top.
        return Vector2{c.x + ox * cs + oy * sn, c.y - ox * sn + oy * cs};
    };
    const Vector2 positions[4] = {corner(-hw, -hh), corner(hw, -hh), corner(hw, hh),
                                  corner(-hw, hh)};
    const Vector2 uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    mesh_.clear();
    addTexturedPolygon(positions, uvs, s.tint);
    drawMesh(mesh_, s.texture);
}

void Renderer2D::drawScrolledTexture(const ScrolledTextureDraw& d) {
    if (!d.texture) return;
    const Vector2 c = toScreen(d.center, d.space);
    const float k = pixelsPerUnit(d.space);
    const float hw = d.size.x * k * 0.5f;
    const float hh = d.size.y * k * 0.5f;
    const float a = d.rotationDeg * kDegToRad;
    const float cs = std::cos(a);
    const float sn = std::sin(a);
    auto corner = [&](float ox, float oy) {
        return Vector2{c.x + ox * cs + oy * sn, c.y - ox * sn + oy * cs};
    };
    // One corner and two edge vectors describe the rotated quad, so a point in unit coordinates
    // maps to the screen without further trigonometry; (0.5, 0.5) gives the centre.
    const Vector2 topLeft = corner(-hw, -hh);
    const Vector2 alongX = corner(hw, -hh) - topLeft;
    const Vector2 alongY = corner(-hw, hh) - topLeft;

    static const std::vector<Vector2> kQuad{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    std::vector<Vector2> disc;
    // The segment count follows the larger half size, in pixels, so a stretched disc stays smooth
    // along its long axis. The absolute values allow for negative sizes.
    if (d.round) disc = unitEllipsePoints(circleSegments(std::max(std::fabs(hw), std::fabs(hh))));
    pieces_.clear();
    splitByTextureRepeats(d.round ? disc : kQuad, d.offset, d.tiling, pieces_);
    mesh_.clear();
    for (const WrappedPiece& piece : pieces_) {
        screenPoints_.resize(piece.q.size());
        for (std::size_t i = 0; i < piece.q.size(); ++i) {
            screenPoints_[i] = topLeft + alongX * piece.q[i].x + alongY * piece.q[i].y;
        }
        // All pieces gather in one mesh, so the number of repeats does not change the number of
        // draw calls.
        addTexturedPolygon(screenPoints_, piece.uv, d.tint);
    }
    drawMesh(mesh_, d.texture);
}

void Renderer2D::blit(const Texture& texture, Rect dest, Color tint, Rect source) {
    SDL_Texture* sdlTexture = texture.sdlTexture();
    if (!sdlTexture || dest.width <= 0.0f || dest.height <= 0.0f) return;
    // `dest` is taken as output pixels, without passing through the camera. Position and size
    // round separately: x 10.4 with width 20.6 covers 21 pixels starting at 10.
    const SDL_Rect to{static_cast<int>(std::lround(dest.x)), static_cast<int>(std::lround(dest.y)),
                      static_cast<int>(std::lround(dest.width)),
                      static_cast<int>(std::lround(dest.height))};
    const SDL_Rect from{
        static_cast<int>(std::lround(source.x)), static_cast<int>(std::lround(source.y)),
        static_cast<int>(std::lround(source.width)), static_cast<int>(std::lround(source.height))};
    // A source that rounds to zero width or height selects the whole texture, which SDL expects as
    // a null rect.
    const bool whole = from.w <= 0 || from.h <= 0;
    const Rgba8 mod = toRgba8(tint);
    // The batch keeps the modulation of each copy as it is queued, so it can be reset at once;
    // white keeps SDL on its unmodulated blitters, which are many times faster.
    SDL_SetTextureColorMod(sdlTexture, mod.r, mod.g, mod.b);
    SDL_SetTextureAlphaMod(sdlTexture, mod.a);
    // Opaque texels over anything give themselves: a copy without blending is the same picture.
    const bool copy = texture.opaque() && mod.a == 255;
    // The blend mode belongs to the texture, not to the copy, so it is switched back right after
    // queuing; otherwise later draws of this texture would not blend.
    if (copy) SDL_SetTextureBlendMode(sdlTexture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(video_.sdlRenderer(), sdlTexture, whole ? nullptr : &from, &to);
    if (copy) SDL_SetTextureBlendMode(sdlTexture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(sdlTexture, 255, 255, 255);
    SDL_SetTextureAlphaMod(sdlTexture, 255);
    ++stats_.drawCalls;
}

// Renders `region` of `source`, or all of it when the region rounds to nothing, into a new target
// texture of `size`, optionally mirrored. It borrows the renderer's target and the source's
// modulation and restores both before returning the texture, so it can run in the middle of a
// frame. Failures come back as text.
tl::expected<TextureHandle, std::string> Renderer2D::makeResized(const Texture& source, Rect region,
                                                                 PixelSize size, std::string name,
                                                                 bool flipX, bool flipY) {
    SDL_Texture* from = source.sdlTexture();
    if (!from) return tl::unexpected("render: texture '" + source.name() + "' has no device");
    if (size.width <= 0 || size.height <= 0) {
        return tl::unexpected("render: texture '" + name + "' would have no pixels");
    }
    SDL_Renderer* r = video_.sdlRenderer();
    // The source's own format lets SDL stretch it with its linear scaler, without a conversion.
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    // If the query fails, the format set above stays in use.
    SDL_QueryTexture(from, &format, nullptr, nullptr, nullptr);
    SDL_Texture* target =
        SDL_CreateTexture(r, format, SDL_TEXTUREACCESS_TARGET, size.width, size.height);
    if (!target) return tl::unexpected("render: texture '" + name + "': " + SDL_GetError());
    // `name` is moved into the texture here, so the error message below has to read it from
    // `made`.
    auto made =
        std::make_shared<Texture>(video_.rendererRef(), target, std::move(name), source.opaque());

    // The target may already be another texture, as inside `drawInto`, so the current one is
    // remembered rather than assumed to be the window.
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    if (SDL_SetRenderTarget(r, target) != 0) {
        return tl::unexpected("render: texture '" + made->name() + "': " + SDL_GetError());
    }
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    // A new target's contents are undefined until written, so it starts out fully transparent.
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderClear(r);
    const SDL_Rect part{
        static_cast<int>(std::lround(region.x)), static_cast<int>(std::lround(region.y)),
        static_cast<int>(std::lround(region.width)), static_cast<int>(std::lround(region.height))};
    const bool whole = part.w <= 0 || part.h <= 0;
    // Copied, not blended or tinted: the new texture keeps the source's own texels for the frame
    // to blend. SDL's software renderer leaves the last tint of a quad drawn as geometry on the
    // texture, so it is cleared for the copy and put back after.
    Uint8 red = 255, green = 255, blue = 255, alpha = 255;
    SDL_GetTextureColorMod(from, &red, &green, &blue);
    SDL_GetTextureAlphaMod(from, &alpha);
    SDL_SetTextureColorMod(from, 255, 255, 255);
    SDL_SetTextureAlphaMod(from, 255);
    SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
    // The flags combine, so both together turn the picture by 180 degrees.
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    if (flip == 0) {
        SDL_RenderCopy(r, from, whole ? nullptr : &part, nullptr);
    } else {
        SDL_RenderCopyEx(r, from, whole ? nullptr : &part, nullptr, 0.0, nullptr,
                         static_cast<SDL_RendererFlip>(flip));
    }
    SDL_SetTextureBlendMode(from, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(from, red, green, blue);
    SDL_SetTextureAlphaMod(from, alpha);
    SDL_SetRenderTarget(r, previous);
    // The draw blend mode belongs to the renderer, not to the target, so switching back does not
    // undo the change made for the clear.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    // Back on the frame, SDL restores the frame's viewport and clip rect.
    return TextureHandle(std::move(made));
}

// Creates the texture but leaves its pixels undefined; `drawInto` clears it before drawing. The
// caller answers for `opaque`, because `blit` skips blending for textures that report it.
tl::expected<TextureHandle, std::string> Renderer2D::makeTarget(PixelSize size, std::string name,
                                                                bool opaque) {
    if (size.width <= 0 || size.height <= 0) {
        return tl::unexpected("render: texture '" + name + "' would have no pixels");
    }
    SDL_Renderer* r = video_.sdlRenderer();
    SDL_Texture* target = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                            size.width, size.height);
    if (!target) return tl::unexpected("render: texture '" + name + "': " + SDL_GetError());
    return TextureHandle(
        std::make_shared<Texture>(video_.rendererRef(), target, std::move(name), opaque));
}

// Runs `draw` with its output going to `target`, on a cleared, transparent surface. Returns false
// without calling `draw` when the target has no device texture or SDL refuses it. The earlier
// target is saved and restored, so calls may nest.
bool Renderer2D::drawInto(const Texture& target, const std::function<void()>& draw) {
    SDL_Renderer* r = video_.sdlRenderer();
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    if (!target.sdlTexture() || SDL_SetRenderTarget(r, target.sdlTexture()) != 0) return false;
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderClear(r);
    // Blending was off for the clear; the draw methods called from `draw` expect it on.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    draw();
    // Back on the frame, SDL restores the frame's viewport and clip rect.
    SDL_SetRenderTarget(r, previous);
    return true;
}

void Renderer2D::fillRect(Rect rect, Color color, Space space) {
    const Vector2 corners[4] = {{rect.x, rect.y},
                                {rect.x + rect.width, rect.y},
                                {rect.x + rect.width, rect.y + rect.height},
                                {rect.x, rect.y + rect.height}};
    transformToScreen(corners, space);
    const Vector2 a = screenPoints_[0];
    const Vector2 c = screenPoints_[2];
    // The comparison is exact on purpose of the shortcut: only corners that still share their x
    // and y values describe an SDL rect. A rect turned by the camera falls through to the
    // triangles below.
    if (screenPoints_[1].y == a.y && screenPoints_[3].x == a.x && screenPoints_[1].x == c.x &&
        screenPoints_[3].y == c.y) {
        // Axis-aligned: SDL fills it directly, many times faster than its triangles. Its edges
        // round to the pixels whose centres lie inside, as the triangles' would.
        const int x0 = static_cast<int>(std::lround(std::min(a.x, c.x)));
        // The minimum and maximum put the edges in order even if the space flips an axis. Edges at
        // 10.4 and 20.6 become 10 and 21, so 11 pixels are filled; edges at 10.1 and 10.4 both
        // become 10 and nothing is drawn.
        const int x1 = static_cast<int>(std::lround(std::max(a.x, c.x)));
        const int y0 = static_cast<int>(std::lround(std::min(a.y, c.y)));
        const int y1 = static_cast<int>(std::lround(std::max(a.y, c.y)));
        if (x1 <= x0 || y1 <= y0) return;
        const SDL_Rect pixels{x0, y0, x1 - x0, y1 - y0};
        const Rgba8 p = toRgba8(color);
        // A false result means that no tile could be made, and the ordinary blended fill below
        // takes over.
        if (p.a < 255 && blendFill(pixels, p)) return;
        SDL_Renderer* r = video_.sdlRenderer();
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        // `fillRect` can run under either blend mode, so the one found here is put back after the
        // fill.
        SDL_GetRenderDrawBlendMode(r, &blend);
        // Opaque over anything gives itself: a plain fill is the same picture.
        if (p.a == 255) SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, p.r, p.g, p.b, p.a);
        SDL_RenderFillRect(r, &pixels);
        SDL_SetRenderDrawBlendMode(r, blend);
        ++stats_.drawCalls;
        return;
    }
    mesh_.clear();
    mesh_.addConvexFan(screenPoints_, color);
    drawMesh(mesh_, nullptr);
}

// Blends a flat colour by copying a solid tile at constant alpha. Tiles are looked up by red,
// green and blue alone, since the alpha is set for each fill, so one tile serves every opacity of
// its colour. Returns false only when SDL cannot create the tile.
bool Renderer2D::blendFill(SDL_Rect pixels, Rgba8 color) {
    // Nothing would be visible, and true tells the caller that no further fill is needed.
    if (color.a == 0) return true;
    constexpr int kTileWidth = 512;
    constexpr int kTileHeight = 128;
    auto it = std::find_if(fillTiles_.begin(), fillTiles_.end(), [&](const FillTile& t) {
        return t.color.r == color.r && t.color.g == color.g && t.color.b == color.b;
    });
    if (it == fillTiles_.end()) {
        SDL_Texture* made = SDL_CreateTexture(video_.sdlRenderer(), SDL_PIXELFORMAT_RGB888,
                                              SDL_TEXTUREACCESS_STATIC, kTileWidth, kTileHeight);
        if (!made) return false;
        // Red 255, green 128 and blue 0 pack to 0xFF8000. The pitch passed below is four bytes per
        // texel, matching this 32-bit value.
        const Uint32 texel = (Uint32{color.r} << 16) | (Uint32{color.g} << 8) | Uint32{color.b};
        const std::vector<Uint32> texels(static_cast<std::size_t>(kTileWidth) * kTileHeight, texel);
        SDL_UpdateTexture(made, nullptr, texels.data(), kTileWidth * 4);
        // Texels without alpha: the copy blends at the alpha it is given.
        auto tile = std::make_shared<Texture>(video_.rendererRef(), made, "fill tile", true);
        fillTiles_.push_back({color, frame_, std::move(tile)});
        // Appending may move the vector's storage, so the iterator is taken afresh afterwards.
        it = fillTiles_.end() - 1;
    }
    // Records the frame of last use, for reused and new tiles alike.
    it->lastFrame = frame_;
    SDL_Texture* tile = it->tile->sdlTexture();
    SDL_SetTextureBlendMode(tile, SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(tile, color.a);
    SDL_Renderer* r = video_.sdlRenderer();
    // Copies are cut to the remaining size and never stretched. A fill of 1000 x 200 takes columns
    // of 512 and 488 and rows of 128 and 72, four copies that do not overlap; an overlap would
    // blend twice and show as a seam.
    for (int y = pixels.y; y < pixels.y + pixels.h; y += kTileHeight) {
        for (int x = pixels.x; x < pixels.x + pixels.w; x += kTileWidth) {
            const SDL_Rect to{x, y, std::min(kTileWidth, pixels.x + pixels.w - x),
                              std::min(kTileHeight, pixels.y + pixels.h - y)};
            const SDL_Rect from{0, 0, to.w, to.h};
            SDL_RenderCopy(r, tile, &from, &to);
        }
    }
    SDL_SetTextureAlphaMod(tile, 255);
    // The whole fill counts as one draw call, however many tiles it took.
    ++stats_.drawCalls;
    return true;
}

// Splitting happens after the move to screen space, because its threshold is in pixels.
// `splitLongDiagonals` swaps its buffers, so `screenPoints_` holds the finer line that
// `buildStroke` then reads.
void Renderer2D::drawPolyline(std::span<const Vector2> points, const StrokeStyle& style,
                              Space space) {
    transformToScreen(points, space);
    splitLongDiagonals(screenPoints_, style.closed, splitPoints_);
    const float k = strokeScale(style, space);
    StrokeGeometry g;
    // Half the width goes to each side of the line, and a negative width counts as zero. Dashes
    // and gaps use the same scale, so the pattern keeps its proportions to the width.
    g.leftWidth = g.rightWidth = std::max(style.width, 0.0f) * k * 0.5f;
    g.startColor = style.startColor;
    g.endColor = style.endColor;
    g.dashLength = style.dashLength * k;
    g.gapLength = style.gapLength * k;
    g.dashOffset = style.dashOffset * k;
    g.closed = style.closed;
    mesh_.clear();
    buildStroke(screenPoints_, g, mesh_);
    drawMesh(mesh_, nullptr);
}

void Renderer2D::drawLine(Vector2 from, Vector2 to, const StrokeStyle& style, Space space) {
    const Vector2 points[2] = {from, to};
    drawPolyline(points, style, space);
}

void Renderer2D::fillPolygon(std::span<const Vector2> points, Color color, Space space) {
    transformToScreen(points, space);
    // The indices refer to places in `screenPoints_`, so the vertices must go into an empty mesh
    // in that same order.
    std::vector<int> triangles = triangulatePolygon(screenPoints_);
    mesh_.clear();
    for (Vector2 p : screenPoints_) mesh_.addVertex(p, color);
    mesh_.indices = std::move(triangles);
    drawMesh(mesh_, nullptr);
}

// Builds the fill, the inner glow and the rim in one mesh. Triangles are drawn in index order, so
// the rim lies over the glow and the glow over the fill.
void Renderer2D::drawSlab(std::span<const Vector2> points, const SlabStyle& style, Space space) {
    transformToScreen(points, space);
    mesh_.clear();
    for (Vector2 p : screenPoints_) mesh_.addVertex(p, style.fill);
    // This assignment replaces the whole index list, so it has to come before the strokes append
    // theirs.
    mesh_.indices = triangulatePolygon(screenPoints_);

    const float k =
        style.unit == StrokeUnit::CanvasPixels ? camera_.canvasScale() : pixelsPerUnit(space);
    // With a positive signed area the inside lies to the left of the outline's direction.
    const bool insideLeft = signedArea(screenPoints_) > 0.0f;
    StrokeGeometry glow;
    glow.closed = true;
    glow.startColor = glow.endColor = style.glow;
    const float glowWidth = std::max(style.glowWidth, 0.0f) * k;
    // The glow's full width goes to the inner side and none to the outer, so it does not spill
    // past the outline. The alphas run from 1 at the outline to 0 at the inner edge.
    glow.leftWidth = insideLeft ? glowWidth : 0.0f;
    glow.rightWidth = insideLeft ? 0.0f : glowWidth;
    glow.leftAlpha = insideLeft ? 0.0f : 1.0f;
    glow.rightAlpha = insideLeft ? 1.0f : 0.0f;
    buildStroke(screenPoints_, glow, mesh_);

    StrokeGeometry rim;
    rim.closed = true;
    rim.startColor = rim.endColor = style.rim;
    rim.leftWidth = rim.rightWidth = std::max(style.rimWidth, 0.0f) * k * 0.5f;
    buildStroke(screenPoints_, rim, mesh_);
    // The glow fades inward over the fill; with an opaque fill and rim the picture holds only
    // opaque pixels where the wall is and clear ones around it, so it needs no second blend.
    if (style.fill.a >= 1.0f && style.rim.a >= 1.0f) {
        drawShape(mesh_, true);
    } else {
        drawMesh(mesh_, nullptr);
    }
}

// The points are built in the caller's units, but the segment count comes from the radius in
// pixels, so a circle gains segments as it grows on screen.
void Renderer2D::fillCircle(Vector2 centre, float radius, Color color, Space space) {
    std::vector<Vector2> points =
        circlePoints(centre, radius, circleSegments(radius * pixelsPerUnit(space)));
    transformToScreen(points, space);
    mesh_.clear();
    mesh_.addConvexFan(screenPoints_, color);
    drawMesh(mesh_, nullptr);
}

// Draws the ring as a closed stroke centred on `radius`, with half the thickness on each side. The
// segment count allows for the wider outer edge.
void Renderer2D::drawRing(Vector2 centre, float radius, float thickness, Color color, Space space) {
    std::vector<Vector2> points =
        circlePoints(centre, radius, circleSegments((radius + thickness) * pixelsPerUnit(space)));
    StrokeStyle style;
    style.width = thickness;
    style.startColor = style.endColor = color;
    style.closed = true;
    drawPolyline(points, style, space);
}

void Renderer2D::fillRoundedRect(Rect rect, float radius, Color color, Space space) {
    // Each corner is a quarter circle and gets a quarter of the full circle's segments: 32 give 8.
    // At least two remain for a tiny radius.
    int corner = std::max(2, circleSegments(radius * pixelsPerUnit(space)) / 4);
    std::vector<Vector2> points = roundedRectPoints(rect, radius, corner);
    transformToScreen(points, space);
    mesh_.clear();
    mesh_.addConvexFan(screenPoints_, color);
    // One colour in a fan: the picture holds it unblended, and the frame blends it once.
    drawShape(mesh_, false);
}

void Renderer2D::strokeRoundedRect(Rect rect, float radius, const StrokeStyle& style, Space space) {
    int corner = std::max(2, circleSegments(radius * pixelsPerUnit(space)) / 4);
    std::vector<Vector2> points = roundedRectPoints(rect, radius, corner);
    // The style is copied so that the outline can be forced closed; left open, it would miss the
    // piece between the last and the first point.
    StrokeStyle closed = style;
    closed.closed = true;
    drawPolyline(points, closed, space);
}

// Returns the rect the text covers in screen pixels, whatever space `t` uses, unlike
// `measureText`, which answers in the units of its space.
tl::expected<Rect, std::string> Renderer2D::drawText(const TextDraw& t) {
    Vector2 a = toScreen({t.rect.x, t.rect.y}, t.space);
    Vector2 b = toScreen({t.rect.x + t.rect.width, t.rect.y + t.rect.height}, t.space);
    // A space whose y axis points up swaps the corners on screen, so the box is rebuilt from
    // minima and absolute differences.
    Rect box{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    int pixelSize = std::max(1, static_cast<int>(std::lround(t.size * pixelsPerUnit(t.space))));
    // Zero stands for no wrapping, so a box narrower than a pixel is raised to 1 instead of
    // turning wrapping off.
    int wrap = t.wrap ? std::max(1, static_cast<int>(box.width)) : 0;
    auto image = fonts_.render(t.face, pixelSize, t.text, wrap, t.hAlign);
    if (!image) return tl::unexpected(image.error());
    // Without a texture there is nothing to draw; the result is an empty rect at the box's top
    // left corner, not an error.
    if (!image->texture) return Rect{box.x, box.y, 0.0f, 0.0f};
    const float w = static_cast<float>(image->width);
    const float h = static_cast<float>(image->height);
    float x = box.x;
    // Text 80 wide in a box of 200 moves right by 60. In a box of 50 the shift is -15, so it
    // sticks out equally on both sides.
    if (t.hAlign == HAlign::Center) x += (box.width - w) * 0.5f;
    if (t.hAlign == HAlign::Right) x += box.width - w;
    float y = box.y;
    if (t.vAlign == VAlign::Middle) y += (box.height - h) * 0.5f;
    if (t.vAlign == VAlign::Bottom) y += box.height - h;
    // Whole pixels keep the glyphs as sharp as SDL_ttf drew them.
    x = std::round(x);
    y = std::round(y);
    mesh_.clear();
    mesh_.addVertex({x, y}, t.color, {0, 0});
    mesh_.addVertex({x + w, y}, t.color, {1, 0});
    mesh_.addVertex({x + w, y + h}, t.color, {1, 1});
    mesh_.addVertex({x, y + h}, t.color, {0, 1});
    mesh_.addTriangle(0, 1, 2);
    mesh_.addTriangle(0, 2, 3);
    drawMesh(mesh_, image->texture.get());
    return Rect{x, y, w, h};
}

// Rounds the font size to whole pixels just as `drawText` does, then converts back, so the answer
// fits what would be drawn without wrapping. With 2 pixels per unit, size 12 is measured at 24
// pixels, and a width of 100 pixels returns as 50.
tl::expected<Vector2, std::string> Renderer2D::measureText(std::string_view text, FontFace face,
                                                           float size, Space space) {
    const float k = pixelsPerUnit(space);
    int pixelSize = std::max(1, static_cast<int>(std::lround(size * k)));
    auto measured = fonts_.measure(face, pixelSize, text);
    if (!measured) return tl::unexpected(measured.error());
    return *measured / k;
}

}  // namespace engine
