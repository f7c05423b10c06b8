#pragma once
// The space behind a scene: a backdrop picture that fills the view, and tiling star layers that
// slide against the camera by their parallax factor. Drawn before every other renderer.

#include <vector>

#include "platform/core/field_codec.h"
#include "platform/render/components/renderer.h"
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
};

}  // namespace engine
