#pragma once
// The frame's drawing API: sprites, scrolled textures, thick lines, polygons, circles,
// rounded rects and text, in world space through the camera or in canvas/screen pixels.
// Draw order is call order; sorting is the caller's business.

#include <functional>
#include <span>
#include <string>
#include <vector>

#include <tl/expected.hpp>

#include "platform/core/math.h"
#include "platform/render/camera2d.h"
#include "platform/render/draw_types.h"
#include "platform/render/font_cache.h"
#include "platform/render/mesh.h"
#include "platform/render/picture_core.h"
#include "platform/render/texture_cache.h"
#include "platform/render/video.h"
#include "platform/render/wrap_clip.h"

struct SDL_Rect;
struct SDL_Vertex;

namespace engine {

/// Counts for the current frame, for tests and benchmarks.
struct FrameStats {
    /// Geometry calls made and triangles sent.
    std::size_t drawCalls = 0;
    std::size_t triangles = 0;
};

/// Draws onto a video device. Owns the texture and font caches for that device.
class Renderer2D {
  public:
    /// Draws on `video`, which must outlive this renderer.
    explicit Renderer2D(Video& video);
    ~Renderer2D();
    Renderer2D(const Renderer2D&) = delete;
    Renderer2D& operator=(const Renderer2D&) = delete;

    /// Starts a frame: gives `camera` the output size, clears the output black (the bars) and
    /// the view to `clearColor`, and clips drawing to the view. The camera is copied for the frame.
    void beginFrame(Camera2D& camera, Color clearColor);
    /// Ends the frame's drawing (the picture is then ready to read back or present).
    void endFrame();
    /// The camera of the current frame.
    const Camera2D& camera() const { return camera_; }
    /// Counts since `beginFrame`.
    const FrameStats& stats() const { return stats_; }

    /// Textures for this device.
    TextureCache& textures() { return textures_; }
    /// Fonts and rendered strings for this device.
    FontCache& fonts() { return fonts_; }
    /// The device drawn on.
    Video& video() { return video_; }

    /// A point of `space` in screen pixels.
    Vector2 toScreen(Vector2 p, Space space) const;
    /// Screen pixels per unit of `space`.
    float pixelsPerUnit(Space space) const;

    /// Draws a textured quad; a null texture draws nothing.
    void drawSprite(const SpriteDraw& sprite);
    /// Draws a quad or disc with a wrapped, shifted texture.
    void drawScrolledTexture(const ScrolledTextureDraw& draw);
    /// Copies `texture` (its `source` part in texels; zero size: all of it) onto `dest`, an
    /// axis-aligned rect in screen pixels rounded to whole ones. A plain blit, far cheaper than
    /// geometry on a software renderer: for pictures already made at the size they show at.
    void blit(const Texture& texture, Rect dest, Color tint = Color::white(), Rect source = {});
    /// A new texture of `size` pixels holding the `region` of `source` (texels; zero size: all of
    /// it) stretched over it, alpha kept, mirrored as `flipX`/`flipY` ask; `name` is for
    /// messages. Drawing it with `blit` then costs a copy instead of a resample every frame.
    tl::expected<TextureHandle, std::string> makeResized(const Texture& source, Rect region,
                                                         PixelSize size, std::string name,
                                                         bool flipX = false, bool flipY = false);
    /// A blank (transparent) texture of `size` pixels that `drawInto` can draw on; `opaque` says
    /// the caller will cover every texel with opaque ones. `name` is for messages.
    tl::expected<TextureHandle, std::string> makeTarget(PixelSize size, std::string name,
                                                        bool opaque);
    /// Runs `draw` with every call going into `target` (from `makeTarget`) instead of the frame;
    /// screen pixels are then the target's texels. Returns false when the device cannot.
    bool drawInto(const Texture& target, const std::function<void()>& draw);
    /// Fills an axis-aligned rect (x, y = lower left in World, top left otherwise).
    void fillRect(Rect rect, Color color, Space space = Space::Canvas);
    /// Draws a thick polyline as triangles.
    void drawPolyline(std::span<const Vector2> points, const StrokeStyle& style,
                      Space space = Space::World);
    /// Draws one thick segment.
    void drawLine(Vector2 from, Vector2 to, const StrokeStyle& style, Space space = Space::World);
    /// Fills a simple polygon, convex or concave, in either winding.
    void fillPolygon(std::span<const Vector2> points, Color color, Space space = Space::World);
    /// Draws a wall slab: fill, an inner glow along the edge, then the rim.
    void drawSlab(std::span<const Vector2> points, const SlabStyle& style,
                  Space space = Space::World);
    /// Fills a circle.
    void fillCircle(Vector2 centre, float radius, Color color, Space space = Space::World);
    /// Draws a ring of `thickness` centred on `radius`.
    void drawRing(Vector2 centre, float radius, float thickness, Color color,
                  Space space = Space::World);
    /// Fills a rect with rounded corners (a UI panel).
    void fillRoundedRect(Rect rect, float radius, Color color, Space space = Space::Canvas);
    /// Outlines a rect with rounded corners.
    void strokeRoundedRect(Rect rect, float radius, const StrokeStyle& style,
                           Space space = Space::Canvas);
    /// Draws text aligned inside its rect; returns the drawn bounds in screen pixels.
    tl::expected<Rect, std::string> drawText(const TextDraw& text);
    /// Size of `text` in the units of `space`.
    tl::expected<Vector2, std::string> measureText(std::string_view text, FontFace face, float size,
                                                   Space space = Space::Canvas);

  private:
    /// An untextured mesh (a wall, a panel) drawn from a picture of its on-screen bounds, so it
    /// costs a copy instead of rasterising triangles on a software renderer. The picture is made
    /// the first time the mesh is drawn and kept while it is drawn frame after frame; it depends
    /// only on the mesh, so a frame looks the same whatever frames were drawn before it (a
    /// headless run drawing only for screenshots shows what one drawing every frame shows).
    struct KeptShape {
        Mesh mesh;
        bool blended = false;
        std::uint64_t lastFrame = 0;
        Rect clip{};
        Rect bounds{};
        TextureHandle picture;
        PictureCore core;
    };
    /// A part of a texture drawn upright at a size other than its own, kept as a copy made at
    /// that size (on its first drawing, for the same reason), so it costs a plain copy instead of
    /// a resample every frame.
    struct KeptSprite {
        std::uint64_t serial = 0;
        Rect region{};
        PixelSize size{};
        bool flipX = false;
        bool flipY = false;
        /// Degrees it is turned by, counter-clockwise; the picture then holds the turned copy
        /// in its bounds, centred.
        float angle = 0.0f;
        std::uint64_t lastFrame = 0;
        TextureHandle picture;
        PictureCore core;
    };

    /// A tile of one opaque colour that translucent axis-aligned fills are copied from with
    /// their alpha: SDL blends a copy at constant alpha many times faster than it blends a fill.
    struct FillTile {
        Rgba8 color{};
        std::uint64_t lastFrame = 0;
        TextureHandle tile;
    };

    void drawMesh(const Mesh& mesh, const Texture* texture);
    /// The core of a kept `picture` (a texture drawn into), read back from the device.
    PictureCore coreOf(const Texture& picture);
    /// Draws a kept `picture` at `to` (whole pixels, its own size): its core apart when it has
    /// one the tint allows, the ring around it blended.
    void drawPicture(const Texture& picture, const PictureCore& core, Rect to, Color tint);
    /// Blends `color` over the whole-pixel rect `pixels` through its fill tile; false when the
    /// device cannot make one.
    bool blendFill(SDL_Rect pixels, Rgba8 color);
    /// Draws `mesh` (screen pixels, no texture) through its kept picture. `blended`: its
    /// triangles overlap and blend among themselves (then only opaque parts may meet the
    /// transparent surround); otherwise it is one colour in a fan.
    void drawShape(const Mesh& mesh, bool blended);
    /// Makes the kept picture of `shape`; false when the device cannot.
    bool keep(KeptShape& shape);
    /// Draws a sprite through its kept copy at its on-screen size, turned about its centre when
    /// rotated; false when it does not qualify and must be drawn as geometry.
    bool drawKeptSprite(const SpriteDraw& sprite, Rect source, Vector2 centre, Vector2 size);
    /// The kept copy of `sprite`'s `source` at `pixels`, turned by `angle`; null when the device
    /// cannot make it.
    KeptSprite* keptSprite(const SpriteDraw& sprite, Rect source, PixelSize pixels, float angle);
    /// Lets go of pictures not drawn in the frame before.
    void forgetStaleShapes();
    void addTexturedPolygon(std::span<const Vector2> positions, std::span<const Vector2> uvs,
                            Color color);
    void transformToScreen(std::span<const Vector2> points, Space space);
    float strokeScale(const StrokeStyle& style, Space space) const;

    Video& video_;
    Camera2D camera_;
    Rect clip_{};
    TextureCache textures_;
    FontCache fonts_;
    FrameStats stats_;
    std::uint64_t frame_ = 0;
    std::vector<KeptShape> kept_;
    std::vector<KeptSprite> keptSprites_;
    std::vector<FillTile> fillTiles_;
    // Scratch buffers reused across calls so drawing does not allocate every frame.
    Mesh mesh_;
    std::vector<Vector2> screenPoints_;
    std::vector<Vector2> splitPoints_;
    std::vector<WrappedPiece> pieces_;
    std::vector<SDL_Vertex> sdlVertices_;
};

}  // namespace engine
