/*
 * Fills one TextDraw from the label's settings and its laid-out node and hands it to the renderer,
 * reporting a failed draw with the object's path.
 */
#include "platform/ui/text.h"

#include "platform/render/renderer2d.h"

namespace engine {

void Text::draw(UiDrawContext& context, const UiNode& node) const {
    const Color c = drawColor(node);
    if (text.empty() || c.a <= 0.0f || fontSize <= 0) return;
    // Anchors are listed row by row, three to a row: LowerCenter is 7, so 7 % 3 = 1 picks Center
    // and 7 / 3 = 2 picks Bottom.
    const int a = static_cast<int>(alignment);
    static constexpr HAlign kH[3] = {HAlign::Left, HAlign::Center, HAlign::Right};
    static constexpr VAlign kV[3] = {VAlign::Top, VAlign::Middle, VAlign::Bottom};
    TextDraw d;
    d.text = text;
    d.face = bold ? FontFace::Bold : FontFace::Regular;
    d.size = static_cast<float>(fontSize) * node.scale().y;
    d.color = c;
    d.rect = node.canvasRect();
    d.hAlign = kH[a % 3];
    d.vAlign = kV[a / 3];
    d.wrap = wrap;
    d.space = Space::Canvas;
    if (d.size < 1.0f) return;
    auto drawn = context.renderer().drawText(d);
    if (!drawn) context.reportOnce("ui: text of '" + gameObject().path() + "': " + drawn.error());
}

}  // namespace engine
