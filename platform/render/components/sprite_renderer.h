#pragma once
// A sprite drawn at its object's place: world position, z turn and lossy scale.

#include "platform/render/components/renderer.h"
#include "platform/ui/sprite.h"

namespace engine {

/// Texture pixels per world unit of sprites sized from their texture (the art is drawn at 2x).
inline constexpr float kDefaultPixelsPerUnit = 256.0f;

/// Draws one sprite, tinted by `color` and the material's tint.
class SpriteRenderer : public Renderer {
  public:
    /// The texture (and sheet rect) to show; empty shows nothing.
    Sprite sprite;
    /// Multiplies the texels, alpha included.
    Color color = Color::white();
    /// Mirror the picture left-right / top-bottom (in the object's own axes).
    bool flipX = false;
    bool flipY = false;
    /// Size in world units before the object's scale; zero takes the texture (or rect) size over
    /// `pixelsPerUnit`.
    Vector2 size{};
    /// Texture pixels per world unit when `size` is zero.
    float pixelsPerUnit = kDefaultPixelsPerUnit;

    /// The size drawn before the object's scale, for a texture of `textureSize` texels.
    Vector2 naturalSize(Vector2 textureSize) const;

    /// Draws the sprite; a main texture offset on the material scrolls the whole texture (then
    /// the rect and flips are not used).
    void render(SceneDrawContext& context) override;
};

}  // namespace engine
