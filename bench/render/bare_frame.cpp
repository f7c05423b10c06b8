/*
 * Turns a recorded list of SDL calls into a plan for a second renderer, drawing with copies and
 * fills where the recording used triangles that form rectangles. The constructor walks the
 * recording once and keeps the drawing order; triangles that fit no rectangle stay geometry. An
 * SDL texture belongs to one renderer, so pixels are read back through the source renderer and
 * uploaded to textures of the target. Drawing then replays the finished plan without touching the
 * source. A failed texture copy leaves a message in error_ and stops the walk before the next
 * recorded op.
 */
#include "bench/render/bare_frame.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace bench {
namespace {

// Tolerance in uv units, where 1 spans the whole texture: on a 1000-pixel-wide texture it is one
// pixel.
constexpr float kUvEps = 1e-3f;

bool sameColor(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool near(float a, float b, float eps) {
    return std::fabs(a - b) <= eps;
}

/// The four vertices of two triangles that share an edge, or false.
bool quadOf(const std::array<int, 6>& tri, std::array<int, 4>& out) {
    int n = 0;
    for (int index : tri) {
        // Gathers distinct indices in order of first use: 0,1,2,2,3,0 gives 0,1,2,3. A fifth
        // distinct index means the triangles share fewer than two vertices, and fewer than four
        // means they don't span a quad.
        if (std::find(out.begin(), out.begin() + n, index) != out.begin() + n) continue;
        if (n == 4) return false;
        out[n++] = index;
    }
    return n == 4;
}

// Corners are named by their place in the texture, not on screen, so a to b follows u and a to c
// follows v even when the shape is turned or mirrored.
struct Quad {
    SDL_FPoint a, b, c, d;  // positions at uv (u0,v0), (u1,v0), (u0,v1), (u1,v1)
    float u0, u1, v0, v1;
    SDL_Color color;
};

/// Reads a textured rectangle off four vertices: each at a corner of their uv box, the
/// positions a parallelogram with a right angle, one colour.
bool rectangleOf(const std::vector<SDL_Vertex>& v, const std::array<int, 4>& ids, Quad& q) {
    q.u0 = q.v0 = 1e9f;
    q.u1 = q.v1 = -1e9f;
    for (int id : ids) {
        q.u0 = std::min(q.u0, v[id].tex_coord.x);
        q.u1 = std::max(q.u1, v[id].tex_coord.x);
        q.v0 = std::min(q.v0, v[id].tex_coord.y);
        q.v1 = std::max(q.v1, v[id].tex_coord.y);
    }
    // A uv box with no width or height gives no way to tell the corners apart.
    if (q.u1 - q.u0 < kUvEps || q.v1 - q.v0 < kUvEps) return false;
    bool seen[4] = {false, false, false, false};
    q.color = v[ids[0]].color;
    for (int id : ids) {
        const SDL_Vertex& x = v[id];
        if (!sameColor(x.color, q.color)) return false;
        bool left = near(x.tex_coord.x, q.u0, kUvEps), right = near(x.tex_coord.x, q.u1, kUvEps);
        bool top = near(x.tex_coord.y, q.v0, kUvEps), bottom = near(x.tex_coord.y, q.v1, kUvEps);
        if (!(left || right) || !(top || bottom)) return false;
        // Bit 0 is right and bit 1 is bottom, so a vertex at (u1,v0) is corner 1 and lands in b.
        // Refusing a repeated corner makes the four vertices fill all four.
        int corner = (right ? 1 : 0) + (bottom ? 2 : 0);
        if (seen[corner]) return false;
        seen[corner] = true;
        (corner == 0 ? q.a : corner == 1 ? q.b : corner == 2 ? q.c : q.d) = x.position;
    }
    const float abx = q.b.x - q.a.x, aby = q.b.y - q.a.y;
    const float acx = q.c.x - q.a.x, acy = q.c.y - q.a.y;
    const float size = std::max({std::fabs(abx), std::fabs(aby), std::fabs(acx), std::fabs(acy)});
    if (size < 1e-3f) return false;
    // The slack grows with the shape: an edge of 100 pixels allows 2.01. In a parallelogram a + d
    // equals b + c, since the diagonals share a midpoint.
    const float eps = 0.02f * size + 0.01f;
    if (!near(q.a.x + q.d.x, q.b.x + q.c.x, eps) || !near(q.a.y + q.d.y, q.b.y + q.c.y, eps))
        return false;
    const float w = std::hypot(abx, aby), h = std::hypot(acx, acy);
    // The dot product over both lengths is the cosine of the corner, so 0.02 accepts about one
    // degree away from a right angle.
    return std::fabs(abx * acx + aby * acy) <= 0.02f * w * h;
}

}  // namespace

BareFrame::BareFrame(const std::vector<SdlOp>& ops, SDL_Renderer* source, SDL_Renderer* target,
                     bool atShownSize)
    : source_(source), target_(target), atShownSize_(atShownSize) {
    for (const SdlOp& op : ops) {
        if (!error_.empty()) return;
        switch (op.kind) {
            case SdlOp::Kind::DrawColor:
                // Remembered so that addGeometry can put the recorded colour back after a fill
                // that needs its own.
                drawColor_ = op.color;
                plan_.push_back(op);
                break;
            case SdlOp::Kind::Geometry:
                addGeometry(op);
                break;
            case SdlOp::Kind::Copy:
                addCopy(op, op.texture);
                break;
            case SdlOp::Kind::FillRect:
            case SdlOp::Kind::FillRects:
                plan_.push_back(op);
                // An op that carries no rectangles still counts as one fill.
                counts_.fills += static_cast<int>(std::max<std::size_t>(op.rects.size(), 1));
                break;
            case SdlOp::Kind::Lines:
                plan_.push_back(op);
                ++counts_.lines;
                break;
            default:
                plan_.push_back(op);
        }
    }
}

// Textures named in plan_ are borrowed from these two containers. The target renderer must still
// exist here, because SDL frees a renderer's textures along with it.
BareFrame::~BareFrame() {
    for (auto& [original, twin] : twins_) SDL_DestroyTexture(twin);
    for (SDL_Texture* texture : resized_) SDL_DestroyTexture(texture);
}

SDL_Texture* BareFrame::twinOf(SDL_Texture* texture) {
    if (!texture) return nullptr;
    // One twin serves all uses of a texture, keyed by its pointer, so it holds the pixels found at
    // first use.
    if (auto found = twins_.find(texture); found != twins_.end()) return found->second;
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    SDL_Texture* twin = readBack(texture, nullptr, w, h);
    if (twin) twins_[texture] = twin;
    return twin;
}

void BareFrame::addCopy(SdlOp copy, SDL_Texture* original) {
    ++counts_.copies;
    int texW = 0, texH = 0;
    SDL_QueryTexture(original, nullptr, nullptr, &texW, &texH);
    const SDL_Rect region = copy.source ? *copy.source : SDL_Rect{0, 0, texW, texH};
    // Sizes are compared in whole pixels: a 64x64 region shown at 64.3x64 counts as unscaled.
    // Without a destination the copy is treated as unscaled too.
    const int shownW = copy.dest ? static_cast<int>(std::lround(copy.dest->w)) : 0;
    const int shownH = copy.dest ? static_cast<int>(std::lround(copy.dest->h)) : 0;
    const bool scaled = copy.dest && (shownW != region.w || shownH != region.h);
    // Scaling ahead of time is limited to upright, unflipped copies up to 4096 pixels a side;
    // others share the full-size twin and, if scaled, are counted as such.
    if (scaled && atShownSize_ && copy.angle == 0 && copy.flip == SDL_FLIP_NONE && shownW > 0 &&
        shownH > 0 && shownW <= 4096 && shownH <= 4096) {
        copy.texture = readBack(original, &region, shownW, shownH);
        if (copy.texture) resized_.push_back(copy.texture);
        // The new texture holds just the region, already at its shown size, so the old source
        // rectangle no longer applies. Rounding the destination, say 32.4 to 32, makes the replay
        // one texel per pixel.
        copy.source.reset();
        copy.dest->w = static_cast<float>(shownW);
        copy.dest->h = static_cast<float>(shownH);
    } else {
        copy.texture = twinOf(original);
        counts_.scaledCopies += scaled ? 1 : 0;
    }
    plan_.push_back(std::move(copy));
}

SDL_Texture* BareFrame::readBack(SDL_Texture* texture, const SDL_Rect* source, int w, int h) {
    // Read the texture back by drawing it, unblended, into a target of its size. The twin keeps
    // the texture's format: one without alpha blends at constant alpha, far cheaper per pixel.
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr);
    if (format != SDL_PIXELFORMAT_RGB888) format = SDL_PIXELFORMAT_ARGB8888;
    // The scratch target lives on the source renderer, which alone can draw the original texture;
    // the twin lives on the target renderer.
    SDL_Texture* scratch =
        SDL_CreateTexture(source_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    SDL_Texture* twin = SDL_CreateTexture(target_, format, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!scratch || !twin) {
        error_ = std::string("cannot copy a ") + std::to_string(w) + "x" + std::to_string(h) +
                 " texture: " + SDL_GetError();
        if (scratch) SDL_DestroyTexture(scratch);
        if (twin) SDL_DestroyTexture(twin);
        return nullptr;
    }
    // Saves the texture's and the renderer's state changed below, so the source can go on drawing
    // as before.
    SDL_BlendMode blend;
    Uint8 r, g, b, a, dr, dg, db, da;
    SDL_GetTextureBlendMode(texture, &blend);
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    SDL_GetRenderDrawColor(source_, &dr, &dg, &db, &da);
    SDL_Texture* previous = SDL_GetRenderTarget(source_);
    SDL_SetRenderTarget(source_, scratch);
    SDL_SetRenderDrawColor(source_, 0, 0, 0, 0);
    SDL_RenderClear(source_);
    // With blending off and neutral modulation the raw colour and alpha arrive unchanged;
    // otherwise the current tint would be baked into the twin.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    // The null destination stretches the region over the whole scratch texture, which is what
    // resizes it for addCopy.
    SDL_RenderCopy(source_, texture, source, nullptr);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    // Reads from the current render target, so it must come before the previous target is
    // restored. Both possible formats take four bytes a pixel, hence the row length of w * 4.
    SDL_RenderReadPixels(source_, nullptr, format, pixels.data(), w * 4);
    SDL_SetRenderTarget(source_, previous);
    SDL_SetTextureBlendMode(texture, blend);
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
    SDL_SetRenderDrawColor(source_, dr, dg, db, da);
    SDL_DestroyTexture(scratch);
    SDL_UpdateTexture(twin, nullptr, pixels.data(), w * 4);
    return twin;
}

void BareFrame::addGeometry(const SdlOp& op) {
    std::vector<int> indices = op.indices;
    // Without indices, SDL takes the vertices in order, three to a triangle.
    if (indices.empty())
        for (int i = 0; i < static_cast<int>(op.vertices.size()); ++i) indices.push_back(i);
    int texW = 0, texH = 0;
    SDL_Texture* twin = twinOf(op.texture);
    if (op.texture) SDL_QueryTexture(op.texture, nullptr, nullptr, &texW, &texH);

    SdlOp rest;
    rest.kind = SdlOp::Kind::Geometry;
    rest.texture = twin;
    rest.blend = op.blend;
    rest.textureMod = op.textureMod;
    rest.vertices = op.vertices;
    // Emits the triangles gathered so far as one call. It must run before any copy or fill is
    // added, or earlier triangles would be drawn over later ones.
    auto flushRest = [&] {
        if (rest.indices.empty()) return;
        counts_.geometryTriangles += static_cast<int>(rest.indices.size() / 3);
        ++counts_.geometryCalls;
        plan_.push_back(rest);
        rest.indices.clear();
    };

    std::size_t t = 0;
    // Pairs are taken at fixed steps of six, so a rectangle is found only if its two triangles
    // start at a multiple of six.
    for (; t + 6 <= indices.size(); t += 6) {
        std::array<int, 6> tri{};
        std::copy(indices.begin() + static_cast<std::ptrdiff_t>(t),
                  indices.begin() + static_cast<std::ptrdiff_t>(t + 6), tri.begin());
        std::array<int, 4> ids{};
        Quad q{};
        bool rect = quadOf(tri, ids);
        // Texture coordinates outside 0 to 1 stay geometry, since a copy's source rectangle cannot
        // reach beyond the texture.
        if (rect && op.texture) {
            rect = rectangleOf(op.vertices, ids, q) && q.u0 >= -kUvEps && q.v0 >= -kUvEps &&
                   q.u1 <= 1 + kUvEps && q.v1 <= 1 + kUvEps;
        } else if (rect) {
            // A plain rectangle: one colour, axis-aligned.
            float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
            for (int id : ids) {
                const SDL_Vertex& v = op.vertices[static_cast<std::size_t>(id)];
                rect =
                    rect && sameColor(v.color, op.vertices[static_cast<std::size_t>(ids[0])].color);
                x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
                y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
            }
            // Each vertex must sit at a corner of the bounding box, which leaves turned rectangles
            // as geometry.
            for (int id : ids) {
                const SDL_FPoint p = op.vertices[static_cast<std::size_t>(id)].position;
                rect = rect && (near(p.x, x0, 0.01f) || near(p.x, x1, 0.01f)) &&
                       (near(p.y, y0, 0.01f) || near(p.y, y1, 0.01f));
            }
            if (rect) {
                flushRest();
                // A fill uses the renderer's draw colour, so the plan sets the vertex colour,
                // fills, then returns to the recorded colour for the ops that follow.
                SdlOp color;
                color.kind = SdlOp::Kind::DrawColor;
                color.color = op.vertices[static_cast<std::size_t>(ids[0])].color;
                plan_.push_back(color);
                SdlOp fill;
                fill.kind = SdlOp::Kind::FillRect;
                fill.rects.push_back({x0, y0, x1 - x0, y1 - y0});
                plan_.push_back(std::move(fill));
                color.color = drawColor_;
                plan_.push_back(color);
                ++counts_.fills;
                continue;
            }
        }
        if (rect && op.texture) {
            flushRest();
            SdlOp copy;
            copy.kind = SdlOp::Kind::Copy;
            copy.blend = op.blend;
            // Vertex colour and texture tint multiply into one modulation: 200 with 128 gives 200
            // * 128 / 255 = 100.
            copy.textureMod = {static_cast<Uint8>(q.color.r * op.textureMod.r / 255),
                               static_cast<Uint8>(q.color.g * op.textureMod.g / 255),
                               static_cast<Uint8>(q.color.b * op.textureMod.b / 255),
                               static_cast<Uint8>(q.color.a * op.textureMod.a / 255)};
            auto clampUv = [](float u) { return std::clamp(u, 0.0f, 1.0f); };
            const int sx = static_cast<int>(std::lround(clampUv(q.u0) * static_cast<float>(texW)));
            const int sy = static_cast<int>(std::lround(clampUv(q.v0) * static_cast<float>(texH)));
            const int ex = static_cast<int>(std::lround(clampUv(q.u1) * static_cast<float>(texW)));
            const int ey = static_cast<int>(std::lround(clampUv(q.v1) * static_cast<float>(texH)));
            // Rounding can collapse a thin region to nothing, so at least one texel is kept.
            copy.source = SDL_Rect{sx, sy, std::max(ex - sx, 1), std::max(ey - sy, 1)};
            const float abx = q.b.x - q.a.x, aby = q.b.y - q.a.y;
            const float acx = q.c.x - q.a.x, acy = q.c.y - q.a.y;
            const float w = std::hypot(abx, aby), h = std::hypot(acx, acy);
            // SDL turns a copy about the centre of its destination, so the upright rectangle is
            // placed around the shape's centre. With a (10,0), b (10,20), c (0,0), d (0,20), the
            // destination is 20x10 at (-5,5), turned by 90 degrees.
            const float cx = (q.a.x + q.d.x) * 0.5f, cy = (q.a.y + q.d.y) * 0.5f;
            copy.dest = SDL_FRect{cx - w * 0.5f, cy - h * 0.5f, w, h};
            double angle = std::atan2(aby, abx) * 180.0 / std::numbers::pi;
            // Snapping to exactly zero lets addCopy's test for an upright copy succeed despite
            // rounding noise.
            if (std::fabs(angle) < 0.01) angle = 0;
            copy.angle = angle;
            // A negative cross product means a mirrored shape. One mirrored left to right gets an
            // angle of 180 plus a vertical flip, which together give that mirror.
            copy.flip = (abx * acy - aby * acx) < 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
            addCopy(std::move(copy), op.texture);
            continue;
        }
        rest.indices.insert(rest.indices.end(), tri.begin(), tri.end());
    }
    // Fewer than six indices remain, such as a lone last triangle; they go out with the final
    // flush.
    rest.indices.insert(rest.indices.end(), indices.begin() + static_cast<std::ptrdiff_t>(t),
                        indices.end());
    flushRest();
}

// Leaves plan_ unchanged, so the frame can be drawn repeatedly; presenting is part of each draw.
void BareFrame::draw() {
    for (const SdlOp& op : plan_) drawOp(target_, op);
    SDL_RenderPresent(target_);
}

}  // namespace bench
