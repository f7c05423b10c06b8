#pragma once
// The space behind a scene: a backdrop picture that fills the view, and tiling star layers that
// slide against the camera by their parallax factor. Drawn before every other renderer, as plain
// blits of copies made at the size they show at (again after a resize): these cover the whole
// view every frame, which through geometry on a software renderer cost most of a frame.

#include <vector>

#include "platform/core/field_codec.h"
#include "platform/render/components/renderer.h"
#include "platform/render/shown_texture.h"
#include "platform/ui/sprite.h"

namespace engine {

/// One tiling layer of stars.
struct StarLayer {
    /// A tileable picture.
    Sprite sprite;
    /// 1 stays put in the world, 0 moves with the camera (infinitely far); between: parallax.
    float parallax = 0.2f;
    /// World size of one tile of the picture.
    Vector2 tileSize{16.0f, 9.0f};
    /// Slow drift in world units per second of game time.
    Vector2 scroll{};
    /// Multiplies the texels, alpha included.
    Color color = Color::white();
};

template <>
struct Reflect<StarLayer> {
    /// Fields by name, as scene data writes them.
    static void fields(RecordFields<StarLayer>& f);
};

/// Fills the view with the backdrop picture, then draws the star layers far to near. The
/// material's main texture offset (a ScrollBackground, say) shifts every layer, in tiles.
class Backdrop : public Renderer {
  public:
    /// Drawn to cover the whole view, centred on the camera; empty: only the camera colour.
    Sprite sprite;
    /// Multiplies the backdrop picture.
    Color color = Color::white();
    /// Star layers, drawn in order (far first).
    std::vector<StarLayer> layers;

    /// Draws the picture and the layers around the current camera.
    void render(SceneDrawContext& context) override;

  private:
    /// Where the picture goes this frame, in pixels from the view's top-left corner.
    struct PicturePlace {
        Rect dest{};
        Rgba8 tint{255, 255, 255, 0};
        unsigned version = 0;
        bool operator==(const PicturePlace&) const = default;
    };
    /// Where a layer's tiles start this frame: the first whole tile sits this far left and up.
    struct LayerPlace {
        bool drawn = false;
        PixelSize tile{};
        int phaseX = 0;
        int phaseY = 0;
        Rgba8 tint{};
        unsigned version = 0;
        bool operator==(const LayerPlace&) const = default;
    };
    /// Everything the backdrop's pixels depend on this frame.
    struct Composition {
        const Renderer2D* renderer = nullptr;
        PixelSize view{};
        PicturePlace picture;
        std::vector<LayerPlace> layers;
        bool operator==(const Composition&) const = default;
    };

    PicturePlace placePicture(SceneDrawContext& context, Color tint);
    PixelSize coverSize(SceneDrawContext& context, const Texture* picture) const;
    LayerPlace placeLayer(SceneDrawContext& context, const StarLayer& layer, ShownTexture& shown,
                          Vector2 shift, Color tint);
    /// Brings the kept backdrop up to date with `now`; false when the device cannot keep one.
    bool compose(Renderer2D& renderer, const Composition& now);
    void drawParts(Renderer2D& renderer, const Composition& parts, Vector2 origin) const;

    // The picture and one tile of each layer at their on-screen size.
    ShownTexture picture_;
    std::vector<ShownTexture> layerTiles_;
    // The whole backdrop as last composed, and what it was composed from.
    TextureHandle composed_;
    Composition composition_;
};

}  // namespace engine
