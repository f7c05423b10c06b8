/*
 * Draws debug shapes by passing them to a Renderer2D in world space. The solid shapes are built
 * from a translucent fill with the matching outline on top. Line strokes take their width in
 * canvas pixels, but rings and dots are measured in world units, so circle() and point() convert
 * through the current camera.
 */
#include "platform/render/debug_draw.h"

#include "platform/render/renderer2d.h"

namespace engine {

namespace {

StrokeStyle debugStroke(float width, Color color, bool closed = false) {
    StrokeStyle style;
    style.width = width;
    style.unit = StrokeUnit::CanvasPixels;
    style.startColor = style.endColor = color;
    style.closed = closed;
    return style;
}

// Scales the given alpha rather than replacing it: 1.0 becomes 0.25 and 0.4 becomes 0.1.
Color fillOf(Color color) {
    return color.withAlpha(color.a * 0.25f);
}

}  // namespace

void RendererDebugDraw::segment(Vector2 from, Vector2 to, Color color) {
    renderer_.drawLine(from, to, debugStroke(lineWidth_, color));
}

void RendererDebugDraw::circle(Vector2 centre, float radius, Color color) {
    // The ring's width is in world units, so convert the pixel width through the camera.
    float width =
        lineWidth_ * renderer_.camera().canvasScale() / renderer_.pixelsPerUnit(Space::World);
    renderer_.drawRing(centre, radius, width, color);
}

void RendererDebugDraw::solidCircle(Vector2 centre, float radius, Vector2 axis, Color color) {
    renderer_.fillCircle(centre, radius, fillOf(color));
    circle(centre, radius, color);
    // Normalizing makes the spoke end on the rim, whatever the length of axis.
    segment(centre, centre + axis.normalized() * radius, color);
}

void RendererDebugDraw::polygon(std::span<const Vector2> points, Color color) {
    // Closing the stroke joins the last point to the first, so callers need not repeat it.
    renderer_.drawPolyline(points, debugStroke(lineWidth_, color, true));
}

void RendererDebugDraw::solidPolygon(std::span<const Vector2> points, Color color) {
    renderer_.fillPolygon(points, fillOf(color));
    polygon(points, color);
}

void RendererDebugDraw::point(Vector2 at, float sizePixels, Color color) {
    // sizePixels is a diameter, hence the half: 6 pixels at scale 1 and 100 pixels per unit give a
    // radius of 0.03 units.
    float radius = 0.5f * sizePixels * renderer_.camera().canvasScale() /
                   renderer_.pixelsPerUnit(Space::World);
    renderer_.fillCircle(at, radius, color);
}

}  // namespace engine
