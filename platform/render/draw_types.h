#pragma once
// What the 2D renderer's draw calls take: spaces, units and the per-call descriptions.

#include <string_view>

#include "platform/core/math.h"
#include "platform/render/font_cache.h"
#include "platform/render/texture.h"

namespace engine {

/// Where a draw call's positions and sizes live.
enum class Space {
    World,   ///< world units, y up, through the camera
    Canvas,  ///< the logical 1280x720 UI canvas, pixels, origin top left of the view
    Screen,  ///< output pixels, origin top left of the whole output
};

/// Units of a stroke's width and dash lengths.
enum class StrokeUnit {
    Space,        ///< the same units as the points (world units for a world line)
    CanvasPixels  ///< pixels of the 1280x720 canvas, so a line keeps its look at any output size
};

/// A textured quad. Positive rotation turns counter-clockwise on screen.
struct SpriteDraw {
    /// Not owned; only used during the call.
    const Texture* texture = nullptr;
    /// Part of the texture in texture pixels (origin top left); zero size means all of it.
    Rect source{};
    /// Centre and full size in the units of `space`.
    Vector2 center;
    Vector2 size{1.0f, 1.0f};
    /// Degrees, counter-clockwise on screen.
    float rotationDeg = 0.0f;
    /// Mirror the texture left-right / top-bottom.
    bool flipX = false;
    bool flipY = false;
    /// Multiplies the texels, alpha included.
    Color tint = Color::white();
    /// Where centre and size live.
    Space space = Space::World;
};

/// A quad (or the disc inside it) showing a repeating texture shifted by `offset`:
/// texture coordinate = offset + local * tiling, with local (0,0) at the top left, (1,1) at
/// the bottom right. A rolling planet scrolls its surface this way inside a round outline.
struct ScrolledTextureDraw {
    /// Not owned; only used during the call.
    const Texture* texture = nullptr;
    /// Centre, full size and rotation as for a sprite.
    Vector2 center;
    Vector2 size{1.0f, 1.0f};
    float rotationDeg = 0.0f;
    /// Shift in whole-texture units; wraps, so only its fraction matters.
    Vector2 offset;
    /// Texture repeats across the quad.
    Vector2 tiling{1.0f, 1.0f};
    /// Clip to the ellipse inscribed in the quad.
    bool round = false;
    /// Multiplies the texels; where the geometry lives.
    Color tint = Color::white();
    Space space = Space::World;
};

/// A thick line's look.
struct StrokeStyle {
    /// Full width, in `unit`.
    float width = 0.1f;
    /// Units of width and dash lengths.
    StrokeUnit unit = StrokeUnit::Space;
    /// Colour at the first point and at the last, blended along the length.
    Color startColor = Color::white();
    Color endColor = Color::white();
    /// Dash and gap lengths (in `unit`); solid when either is zero.
    float dashLength = 0.0f;
    float gapLength = 0.0f;
    /// Shifts the dashes along the line (march them by changing it every frame).
    float dashOffset = 0.0f;
    /// Join the last point back to the first.
    bool closed = false;
};

/// A wall or hurdle: a filled outline with a bright rim and a glow fading inward from it.
struct SlabStyle {
    /// Colours: the body, the edge line, and the glow at the edge (fading to nothing inside).
    Color fill = Color::hex(0x141a3a);
    Color rim = Color::hex(0x39e6ff);
    Color glow = Color::hex(0x39e6ff, 0.35f);
    /// Rim width (centred on the outline) and how far the glow reaches inward.
    float rimWidth = 3.0f;
    float glowWidth = 12.0f;
    /// Units of rimWidth and glowWidth.
    StrokeUnit unit = StrokeUnit::CanvasPixels;
};

/// A string placed inside a rect. In World space the rect's x, y is its lower-left corner;
/// in Canvas and Screen space its top-left corner.
struct TextDraw {
    /// UTF-8; '\n' breaks lines. Only read during the call.
    std::string_view text;
    /// Regular for body text, Bold for numbers and headings.
    FontFace face = FontFace::Regular;
    /// Font size in the units of `space` (canvas pixels for UI text).
    float size = 24.0f;
    /// Text colour, alpha included.
    Color color = Color::white();
    /// The box to align in, in the units of `space`.
    Rect rect{};
    /// Placement inside the box.
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    /// Wrap lines at the rect's width.
    bool wrap = false;
    /// Where rect and size live.
    Space space = Space::Canvas;
};

}  // namespace engine
