/*
 * Records the SDL drawing calls made on one chosen renderer and can draw them again. The linker
 * sends each wrapped SDL call to its __wrap_ function below, which appends an SdlOp to a shared
 * list while that renderer is being captured, then passes the call on with its arguments
 * unchanged. startCapture picks the renderer and empties the list, stopCapture hands the list
 * over, and drawOp replays one op. The renderer and the list are plain globals without a lock, so
 * capture and drawing belong on one thread. Ops hold texture pointers, not pixels, so the textures
 * must still exist at replay.
 */
#include "bench/render/sdl_capture.h"

#include <utility>

// The real SDL entry points, reached through the linker's --wrap.
extern "C" {
// C linkage carries no parameter types, so the linker cannot notice a signature here that differs
// from SDL's header; each must match it. A newly wrapped call needs a declaration here, a __wrap_
// function below, its linker option and, if no existing kind fits, a case in drawOp.
int __real_SDL_SetRenderDrawColor(SDL_Renderer*, Uint8, Uint8, Uint8, Uint8);
int __real_SDL_SetRenderDrawBlendMode(SDL_Renderer*, SDL_BlendMode);
int __real_SDL_RenderClear(SDL_Renderer*);
int __real_SDL_RenderFillRect(SDL_Renderer*, const SDL_Rect*);
int __real_SDL_RenderFillRectF(SDL_Renderer*, const SDL_FRect*);
int __real_SDL_RenderFillRects(SDL_Renderer*, const SDL_Rect*, int);
int __real_SDL_RenderFillRectsF(SDL_Renderer*, const SDL_FRect*, int);
int __real_SDL_RenderSetClipRect(SDL_Renderer*, const SDL_Rect*);
int __real_SDL_RenderGeometry(SDL_Renderer*, SDL_Texture*, const SDL_Vertex*, int, const int*, int);
int __real_SDL_RenderGeometryRaw(SDL_Renderer*, SDL_Texture*, const float*, int, const SDL_Color*,
                                 int, const float*, int, int, const void*, int, int);
int __real_SDL_RenderCopy(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_Rect*);
int __real_SDL_RenderCopyF(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_FRect*);
int __real_SDL_RenderCopyEx(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_Rect*, double,
                            const SDL_Point*, SDL_RendererFlip);
int __real_SDL_RenderCopyExF(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_FRect*, double,
                             const SDL_FPoint*, SDL_RendererFlip);
int __real_SDL_RenderDrawLines(SDL_Renderer*, const SDL_Point*, int);
int __real_SDL_RenderDrawLinesF(SDL_Renderer*, const SDL_FPoint*, int);
int __real_SDL_RenderDrawLine(SDL_Renderer*, int, int, int, int);
int __real_SDL_RenderDrawLineF(SDL_Renderer*, float, float, float, float);
}

namespace bench {
namespace {

// Null while no capture is running. It is only compared with other pointers, never drawn to or
// freed here.
SDL_Renderer* capturing = nullptr;
// Ops in call order. The order matters because draw colour, blend mode and clip are ops of their
// own and act on the ops after them.
std::vector<SdlOp> recorded;

// The null test keeps a call with a null renderer from matching while nothing is captured, when
// both pointers would be null and so equal.
bool recording(SDL_Renderer* renderer) {
    return capturing && renderer == capturing;
}

// Lets the integer and float forms of a call share one kind of op. A float holds whole numbers
// exactly up to 16777216, so a rectangle such as {10, 20, 300, 40} loses nothing.
SDL_FRect toF(const SDL_Rect& r) {
    return {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w),
            static_cast<float>(r.h)};
}

// Reads the blend mode, colour and alpha from the texture at the moment of the draw, because the
// calls that set them are not wrapped. One texture drawn at alpha 255 and then at 128 gives two
// ops, each with its own alpha.
SdlOp textured(SdlOp::Kind kind, SDL_Texture* texture) {
    SdlOp op;
    op.kind = kind;
    op.texture = texture;
    // Without a texture the op keeps its default blend. SDL blends untextured geometry with the
    // renderer's draw blend mode, which is recorded as a separate op.
    if (texture) {
        SDL_GetTextureBlendMode(texture, &op.blend);
        SDL_GetTextureColorMod(texture, &op.textureMod.r, &op.textureMod.g, &op.textureMod.b);
        SDL_GetTextureAlphaMod(texture, &op.textureMod.a);
    }
    return op;
}

// The shared end of the four copy wrappers. An absent source stands for the whole texture, an
// absent dest for the whole target and an absent center for the middle of dest, so each must stay
// absent rather than become a zero value.
void recordCopy(SDL_Texture* texture, const SDL_Rect* source, std::optional<SDL_FRect> dest,
                double angle, std::optional<SDL_FPoint> center, SDL_RendererFlip flip) {
    SdlOp op = textured(SdlOp::Kind::Copy, texture);
    if (source) op.source = *source;
    op.dest = dest;
    op.angle = angle;
    op.center = center;
    op.flip = flip;
    recorded.push_back(std::move(op));
}

// A single line arrives here as two points. A list of n points draws n - 1 joined segments, so 4
// points give 3.
void recordLines(std::vector<SDL_FPoint> points) {
    SdlOp op;
    op.kind = SdlOp::Kind::Lines;
    op.points = std::move(points);
    recorded.push_back(std::move(op));
}

}  // namespace

// State the renderer already holds, such as its draw colour or clip, is not recorded, so a replay
// begins with whatever state its own renderer has. Starting again drops ops not yet collected.
void startCapture(SDL_Renderer* renderer) {
    recorded.clear();
    capturing = renderer;
}

// Leaves the shared list empty, so a second stop without a new start returns no ops.
std::vector<SdlOp> stopCapture() {
    capturing = nullptr;
    return std::exchange(recorded, {});
}

// These SDL names lead to the wrappers too, so replaying onto a renderer under capture would
// record the ops again. SDL's results are dropped: a failed call does not stop the replay.
void drawOp(SDL_Renderer* r, const SdlOp& op) {
    switch (op.kind) {
        case SdlOp::Kind::DrawColor:
            SDL_SetRenderDrawColor(r, op.color.r, op.color.g, op.color.b, op.color.a);
            break;
        case SdlOp::Kind::DrawBlendMode:
            SDL_SetRenderDrawBlendMode(r, op.blend);
            break;
        case SdlOp::Kind::Clear:
            SDL_RenderClear(r);
            break;
        case SdlOp::Kind::FillRect:
            // An empty list means the recorded call passed null, which fills the whole target.
            SDL_RenderFillRectF(r, op.rects.empty() ? nullptr : op.rects.data());
            break;
        case SdlOp::Kind::FillRects:
            // Here an empty list is a count of zero and fills nothing, the opposite of FillRect,
            // so the two kinds cannot be merged.
            SDL_RenderFillRectsF(r, op.rects.data(), static_cast<int>(op.rects.size()));
            break;
        case SdlOp::Kind::ClipRect:
            // No rectangle means the recorded call passed null, which turns clipping off.
            if (op.rects.empty()) {
                SDL_RenderSetClipRect(r, nullptr);
            } else {
                const SDL_FRect& f = op.rects.front();
                // Clip rectangles were integers before toF, so these casts cut off no fraction.
                SDL_Rect clip{static_cast<int>(f.x), static_cast<int>(f.y), static_cast<int>(f.w),
                              static_cast<int>(f.h)};
                SDL_RenderSetClipRect(r, &clip);
            }
            break;
        case SdlOp::Kind::Geometry:
            if (op.texture) {
                // Another draw may have changed the texture since this op was recorded, so its
                // state is put back first. The texture keeps these values afterwards.
                SDL_SetTextureBlendMode(op.texture, op.blend);
                SDL_SetTextureColorMod(op.texture, op.textureMod.r, op.textureMod.g,
                                       op.textureMod.b);
                SDL_SetTextureAlphaMod(op.texture, op.textureMod.a);
            }
            SDL_RenderGeometry(r, op.texture, op.vertices.data(),
                               static_cast<int>(op.vertices.size()), op.indices.data(),
                               static_cast<int>(op.indices.size()));
            break;
        case SdlOp::Kind::Copy:
            SDL_SetTextureBlendMode(op.texture, op.blend);
            SDL_SetTextureColorMod(op.texture, op.textureMod.r, op.textureMod.g, op.textureMod.b);
            SDL_SetTextureAlphaMod(op.texture, op.textureMod.a);
            // One call serves all four copy forms, since plain copies were recorded with angle 0,
            // no center and no flip.
            SDL_RenderCopyExF(r, op.texture, op.source ? &*op.source : nullptr,
                              op.dest ? &*op.dest : nullptr, op.angle,
                              op.center ? &*op.center : nullptr, op.flip);
            break;
        case SdlOp::Kind::Lines:
            SDL_RenderDrawLinesF(r, op.points.data(), static_cast<int>(op.points.size()));
            break;
    }
}

}  // namespace bench

using bench::SdlOp;

extern "C" {

// Like the other wrappers, this records before the real call and whatever its result, so a call
// SDL rejects is in the list as well.
int __wrap_SDL_SetRenderDrawColor(SDL_Renderer* r, Uint8 red, Uint8 green, Uint8 blue, Uint8 a) {
    if (bench::recording(r)) {
        SdlOp op;
        op.kind = SdlOp::Kind::DrawColor;
        op.color = {red, green, blue, a};
        bench::recorded.push_back(op);
    }
    return __real_SDL_SetRenderDrawColor(r, red, green, blue, a);
}

int __wrap_SDL_SetRenderDrawBlendMode(SDL_Renderer* r, SDL_BlendMode mode) {
    if (bench::recording(r)) {
        SdlOp op;
        op.kind = SdlOp::Kind::DrawBlendMode;
        op.blend = mode;
        bench::recorded.push_back(op);
    }
    return __real_SDL_SetRenderDrawBlendMode(r, mode);
}

int __wrap_SDL_RenderClear(SDL_Renderer* r) {
    // The op is left at its defaults, so this line depends on the kind a new SdlOp starts with.
    if (bench::recording(r)) bench::recorded.push_back(SdlOp{});
    return __real_SDL_RenderClear(r);
}

int __wrap_SDL_RenderFillRect(SDL_Renderer* r, const SDL_Rect* rect) {
    if (bench::recording(r)) {
        SdlOp op;
        op.kind = SdlOp::Kind::FillRect;
        // Null leaves the list empty, which drawOp turns back into null.
        if (rect) op.rects.push_back(bench::toF(*rect));
        bench::recorded.push_back(std::move(op));
    }
    return __real_SDL_RenderFillRect(r, rect);
}

int __wrap_SDL_RenderFillRectF(SDL_Renderer* r, const SDL_FRect* rect) {
    if (bench::recording(r)) {
        SdlOp op;
        op.kind = SdlOp::Kind::FillRect;
        if (rect) op.rects.push_back(*rect);
        bench::recorded.push_back(std::move(op));
    }
    return __real_SDL_RenderFillRectF(r, rect);
}

int __wrap_SDL_RenderFillRects(SDL_Renderer* r, const SDL_Rect* rects, int count) {
    if (bench::recording(r)) {
        SdlOp op;
        op.kind = SdlOp::Kind::FillRects;
        for (int i = 0; i < count; ++i) op.rects.push_back(bench::toF(rects[i]));
        bench::recorded.push_back(std::move(op));
    }
    return __real_SDL_RenderFillRects(r, rects, count);
}

int __wrap_SDL_RenderFillRectsF(SDL_Renderer* r, const SDL_FRect* rects, int count) {
    if (bench::recording(r)) {
        SdlOp op;
        op.kind = SdlOp::Kind::FillRects;
        // Copies the caller's array, which need not outlive the call.
        op.rects.assign(rects, rects + count);
        bench::recorded.push_back(std::move(op));
    }
    return __real_SDL_RenderFillRectsF(r, rects, count);
}

int __wrap_SDL_RenderSetClipRect(SDL_Renderer* r, const SDL_Rect* rect) {
    if (bench::recording(r)) {
        SdlOp op;
        op.kind = SdlOp::Kind::ClipRect;
        if (rect) op.rects.push_back(bench::toF(*rect));
        bench::recorded.push_back(std::move(op));
    }
    return __real_SDL_RenderSetClipRect(r, rect);
}

int __wrap_SDL_RenderGeometry(SDL_Renderer* r, SDL_Texture* texture, const SDL_Vertex* vertices,
                              int numVertices, const int* indices, int numIndices) {
    if (bench::recording(r)) {
        SdlOp op = bench::textured(SdlOp::Kind::Geometry, texture);
        op.vertices.assign(vertices, vertices + numVertices);
        // Null indices mean the vertices are used in order, three to a triangle, so the list stays
        // empty.
        if (indices) op.indices.assign(indices, indices + numIndices);
        bench::recorded.push_back(std::move(op));
    }
    return __real_SDL_RenderGeometry(r, texture, vertices, numVertices, indices, numIndices);
}

// Gathers the separate position, colour and texture coordinate arrays into one SDL_Vertex list, so
// that drawOp can replay it as ordinary geometry.
int __wrap_SDL_RenderGeometryRaw(SDL_Renderer* r, SDL_Texture* texture, const float* xy,
                                 int xyStride, const SDL_Color* color, int colorStride,
                                 const float* uv, int uvStride, int numVertices,
                                 const void* indices, int numIndices, int indexSize) {
    if (bench::recording(r)) {
        SdlOp op = bench::textured(SdlOp::Kind::Geometry, texture);
        // Strides count bytes, not elements, hence the byte pointers. With a stride of 20, vertex
        // 2 starts 40 bytes in.
        const auto* xyBytes = reinterpret_cast<const unsigned char*>(xy);
        const auto* colorBytes = reinterpret_cast<const unsigned char*>(color);
        const auto* uvBytes = reinterpret_cast<const unsigned char*>(uv);
        for (int i = 0; i < numVertices; ++i) {
            SDL_Vertex v{};
            const auto* p = reinterpret_cast<const float*>(xyBytes + i * xyStride);
            v.position = {p[0], p[1]};
            v.color = *reinterpret_cast<const SDL_Color*>(colorBytes + i * colorStride);
            // Without uv the coordinates stay at the zeros set by the initialiser above.
            if (uv) {
                const auto* t = reinterpret_cast<const float*>(uvBytes + i * uvStride);
                v.tex_coord = {t[0], t[1]};
            }
            op.vertices.push_back(v);
        }
        const auto* idx = reinterpret_cast<const unsigned char*>(indices);
        // The null test is inside the condition, so unindexed geometry skips the loop whatever
        // numIndices says.
        for (int i = 0; indices && i < numIndices; ++i) {
            // Indices of 1, 2 or 4 bytes are widened to int, the only width SDL_RenderGeometry
            // takes. Other sizes add nothing to the list.
            if (indexSize == 1) op.indices.push_back(idx[i]);
            if (indexSize == 2) op.indices.push_back(reinterpret_cast<const Uint16*>(idx)[i]);
            if (indexSize == 4) op.indices.push_back(reinterpret_cast<const int*>(idx)[i]);
        }
        bench::recorded.push_back(std::move(op));
    }
    return __real_SDL_RenderGeometryRaw(r, texture, xy, xyStride, color, colorStride, uv, uvStride,
                                        numVertices, indices, numIndices, indexSize);
}

int __wrap_SDL_RenderCopy(SDL_Renderer* r, SDL_Texture* texture, const SDL_Rect* source,
                          const SDL_Rect* dest) {
    if (bench::recording(r))
        bench::recordCopy(texture, source,
                          dest ? std::optional<SDL_FRect>(bench::toF(*dest)) : std::nullopt, 0,
                          std::nullopt, SDL_FLIP_NONE);
    return __real_SDL_RenderCopy(r, texture, source, dest);
}

int __wrap_SDL_RenderCopyF(SDL_Renderer* r, SDL_Texture* texture, const SDL_Rect* source,
                           const SDL_FRect* dest) {
    if (bench::recording(r))
        bench::recordCopy(texture, source, dest ? std::optional<SDL_FRect>(*dest) : std::nullopt, 0,
                          std::nullopt, SDL_FLIP_NONE);
    return __real_SDL_RenderCopyF(r, texture, source, dest);
}

int __wrap_SDL_RenderCopyEx(SDL_Renderer* r, SDL_Texture* texture, const SDL_Rect* source,
                            const SDL_Rect* dest, double angle, const SDL_Point* center,
                            SDL_RendererFlip flip) {
    // The center is measured from the top left of dest, not of the screen, so it is converted
    // without adding the position of dest.
    if (bench::recording(r))
        bench::recordCopy(texture, source,
                          dest ? std::optional<SDL_FRect>(bench::toF(*dest)) : std::nullopt, angle,
                          center
                              ? std::optional<SDL_FPoint>(SDL_FPoint{static_cast<float>(center->x),
                                                                     static_cast<float>(center->y)})
                              : std::nullopt,
                          flip);
    return __real_SDL_RenderCopyEx(r, texture, source, dest, angle, center, flip);
}

int __wrap_SDL_RenderCopyExF(SDL_Renderer* r, SDL_Texture* texture, const SDL_Rect* source,
                             const SDL_FRect* dest, double angle, const SDL_FPoint* center,
                             SDL_RendererFlip flip) {
    if (bench::recording(r))
        bench::recordCopy(texture, source, dest ? std::optional<SDL_FRect>(*dest) : std::nullopt,
                          angle, center ? std::optional<SDL_FPoint>(*center) : std::nullopt, flip);
    return __real_SDL_RenderCopyExF(r, texture, source, dest, angle, center, flip);
}

int __wrap_SDL_RenderDrawLines(SDL_Renderer* r, const SDL_Point* points, int count) {
    if (bench::recording(r)) {
        std::vector<SDL_FPoint> p;
        for (int i = 0; i < count; ++i)
            p.push_back({static_cast<float>(points[i].x), static_cast<float>(points[i].y)});
        bench::recordLines(std::move(p));
    }
    return __real_SDL_RenderDrawLines(r, points, count);
}

int __wrap_SDL_RenderDrawLinesF(SDL_Renderer* r, const SDL_FPoint* points, int count) {
    // The braces build a vector from the pointer range, copying count points.
    if (bench::recording(r)) bench::recordLines({points, points + count});
    return __real_SDL_RenderDrawLinesF(r, points, count);
}

int __wrap_SDL_RenderDrawLine(SDL_Renderer* r, int x1, int y1, int x2, int y2) {
    // Two points make one segment, so drawOp needs no separate kind for single lines.
    if (bench::recording(r))
        bench::recordLines({{static_cast<float>(x1), static_cast<float>(y1)},
                            {static_cast<float>(x2), static_cast<float>(y2)}});
    return __real_SDL_RenderDrawLine(r, x1, y1, x2, y2);
}

int __wrap_SDL_RenderDrawLineF(SDL_Renderer* r, float x1, float y1, float x2, float y2) {
    if (bench::recording(r)) bench::recordLines({{x1, y1}, {x2, y2}});
    return __real_SDL_RenderDrawLineF(r, x1, y1, x2, y2);
}

}  // extern "C"
