/*
 * Turns a UI image's settings into renderer calls in canvas space. Drawing first settles which
 * part of the texture is shown and how wide the border is, then takes one of two ways. A radial
 * fill becomes a fan of points; everything else is sliced into quads, cropped when partly filled,
 * and drawn piece by piece.
 */
#include "platform/ui/image.h"

#include <algorithm>

#include "platform/render/renderer2d.h"
#include "platform/ui/canvas_fan.h"

namespace engine {

namespace {
void fillQuad(Renderer2D& r, const UiQuad& q, Color c, float rotationDeg) {
    if (rotationDeg == 0.0f) {
        r.fillRect(q.dest, c, Space::Canvas);
        return;
    }
    // Turned about its centre; counter-clockwise on screen is clockwise in y-down canvas pixels.
    Vector2 centre = q.dest.center();
    // At 90 degrees cs is 0 and sn is -1, so the top right offset (hw, -hh) becomes (-hh, -hw),
    // now on the top left.
    float a = -rotationDeg * kDegToRad, cs = std::cos(a), sn = std::sin(a);
    float hw = q.dest.width * 0.5f, hh = q.dest.height * 0.5f;
    Vector2 pts[4];
    const Vector2 offsets[4] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    for (int i = 0; i < 4; ++i)
        pts[i] = {centre.x + offsets[i].x * cs - offsets[i].y * sn,
                  centre.y + offsets[i].x * sn + offsets[i].y * cs};
    r.fillPolygon(pts, c, Space::Canvas);
}
}  // namespace

void UiImage::draw(UiDrawContext& context, const UiNode& node) const {
    Rect rect = node.canvasRect();
    const Color c = drawColor(node);
    const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    if (rect.width <= 0.0f || rect.height <= 0.0f || c.a <= 0.0f || fill <= 0.0f) return;
    Renderer2D& r = context.renderer();
    const Texture* texture = context.texture(sprite.texture);

    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
    SpriteBorder borderPx, borderUv;
    if (texture && texture->width() > 0 && texture->height() > 0) {
        const float tw = static_cast<float>(texture->width());
        const float th = static_cast<float>(texture->height());
        Rect src = sprite.rect;
        // A sprite rect without an area stands for the whole texture, which also keeps the aspect
        // division below away from zero.
        if (src.width <= 0.0f || src.height <= 0.0f) src = {0.0f, 0.0f, tw, th};
        uv = {src.x / tw, src.y / th, src.width / tw, src.height / th};
        if (sprite.border.any()) {
            const Vector2 s = node.scale();
            // A 20 texel border with a multiplier of 2 at scale 1.5 covers 20 * 0.5 * 1.5 = 15
            // canvas pixels. The texture side of the border stays unscaled.
            const float k = 1.0f / std::max(pixelsPerUnitMultiplier, 1e-3f);
            const SpriteBorder& b = sprite.border;
            borderPx = {b.left * k * s.x, b.bottom * k * s.y, b.right * k * s.x, b.top * k * s.y};
            borderUv = {b.left / tw, b.bottom / th, b.right / tw, b.top / th};
        } else if (preserveAspect) {
            // Fitting comes before the fill, so a partial fill is measured on the fitted rect and
            // not on the node's.
            rect = fitAspect(rect, src.width / src.height);
        }
    }

    if (fill < 1.0f && fillMethod == FillMethod::Radial360) {
        std::vector<Vector2> unit = radialFillPolygon(fill, fillOrigin, fillClockwise);
        std::vector<Vector2> points, uvs;
        for (Vector2 p : unit) {
            // The same fractions place a point on the canvas and in the texture, so the picture is
            // uncovered in place, not squeezed into the wedge.
            points.push_back({rect.x + p.x * rect.width, rect.y + p.y * rect.height});
            uvs.push_back({uv.x + p.x * uv.width, uv.y + p.y * uv.height});
        }
        drawCanvasFan(r, texture, points, uvs, c);
        return;
    }

    // Slicing the full rect before cropping keeps the border pieces at their size while a bar
    // shrinks.
    std::vector<UiQuad> quads = slicedQuads(rect, uv, borderPx, borderUv);
    const bool cut = fill < 1.0f;
    if (cut) quads = cropQuads(quads, linearFillRect(rect, fillMethod, fillOrigin, fill));
    // Only a whole, single-piece image turns with its transform.
    const float rotation = (!cut && quads.size() == 1) ? node.rotationDeg : 0.0f;

    if (!texture) {
        // The radius stops at half the shorter side: 20 on a 100 by 30 rect at scale 1 becomes 15.
        if (cornerRadius > 0.0f && !quads.empty()) {
            const Rect& d = quads.front().dest;
            float radius =
                std::min({cornerRadius * node.scale().y, d.width * 0.5f, d.height * 0.5f});
            r.fillRoundedRect(d, radius, c, Space::Canvas);
            return;
        }
        for (const UiQuad& q : quads) fillQuad(r, q, c, rotation);
        return;
    }
    const float tw = static_cast<float>(texture->width());
    const float th = static_cast<float>(texture->height());
    for (const UiQuad& q : quads) {
        SpriteDraw d;
        d.texture = texture;
        // Quads carry texture fractions, so they are scaled back to texels here.
        d.source = {q.uv.x * tw, q.uv.y * th, q.uv.width * tw, q.uv.height * th};
        d.center = q.dest.center();
        d.size = {q.dest.width, q.dest.height};
        d.rotationDeg = rotation;
        d.tint = c;
        d.space = Space::Canvas;
        r.drawSprite(d);
    }
}

}  // namespace engine
