#include "platform/render/components/frame_time_overlay.h"

#include <cstdio>

#include "platform/render/renderer2d.h"

namespace engine {

namespace {
constexpr float kTextSize = 18.0f;
constexpr float kMargin = 8.0f;
// Below the HUD's top row of buttons, so both can be read.
constexpr float kTop = 100.0f;
constexpr float kPadding = 6.0f;
const Color kStrip{0.0f, 0.0f, 0.0f, 0.65f};
const Color kText{0.85f, 1.0f, 0.85f, 1.0f};
}  // namespace

std::string frameTimeText(const FrameTimes::Averages& a) {
    if (a.frames == 0) return "-- fps";
    char text[128];
    const double fps = a.frameMs > 0.0 ? 1000.0 / a.frameMs : 0.0;
    std::snprintf(text, sizeof text,
                  "%.0f fps  update %.2f ms  physics %.2f ms  draw %.2f ms  present %.2f ms", fps,
                  a.updateMs, a.physicsMs, a.drawMs, a.presentMs);
    return text;
}

void drawFrameTimes(const FrameTimes& times, Renderer2D& renderer) {
    const std::string text = frameTimeText(times.averages());
    auto size = renderer.measureText(text, FontFace::Bold, kTextSize);
    // Without a font there is nothing to read; the rest of the overlay still shows.
    if (!size) return;
    Rect strip{kMargin, kTop, size->x + 2.0f * kPadding, size->y + 2.0f * kPadding};
    renderer.fillRect(strip, kStrip, Space::Canvas);
    TextDraw draw;
    draw.text = text;
    draw.face = FontFace::Bold;
    draw.size = kTextSize;
    draw.color = kText;
    draw.rect = {kMargin + kPadding, kTop + kPadding, size->x, size->y};
    draw.space = Space::Canvas;
    renderer.drawText(draw);
}

}  // namespace engine
