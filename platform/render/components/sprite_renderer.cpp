/*
 * Draws one sprite by combining its size, its object's placement and the material's tint and
 * offset. render() gives up early when there is no path, no texture or no visible placement, then
 * takes one of two routes: a scrolled draw when the material has a texture offset, a plain sprite
 * draw otherwise.
 */
#include "platform/render/components/sprite_renderer.h"

#include <cmath>

#include "platform/render/components/placement.h"
#include "platform/render/components/scene_draw_context.h"
#include "platform/render/components/sprite_textures.h"
#include "platform/render/renderer2d.h"

namespace engine {

Vector2 SpriteRenderer::naturalSize(Vector2 textureSize) const {
    // Both sides must be positive for the explicit size to count; a size of 2 by 0 falls through
    // to the texture.
    if (size.x > 0.0f && size.y > 0.0f) return size;
    Vector2 texels =
        showsWholeTexture(sprite) ? textureSize : Vector2{sprite.rect.width, sprite.rect.height};
    // Zero, negative, infinite and NaN values fall back to the default, which keeps the division
    // sound. At 256 pixels per unit, a 512 by 256 texture measures 2 by 1 world units.
    float ppu = std::isfinite(pixelsPerUnit) && pixelsPerUnit > 0.0f ? pixelsPerUnit
                                                                     : kDefaultPixelsPerUnit;
    return texels / ppu;
}

void SpriteRenderer::render(SceneDrawContext& context) {
    if (sprite.empty()) return;
    TextureHandle texture = context.texture(sprite.texture, *this);
    if (!texture) return;
    Placement2D place = flatPlacement(transform());
    if (!place.visible) return;
    Vector2 natural =
        naturalSize({static_cast<float>(texture->width()), static_cast<float>(texture->height())});
    // The height stays free of the y scale's sign, which the plain draw below turns into a flip
    // instead.
    Vector2 drawn{natural.x * place.scale.x, natural.y * std::fabs(place.scale.y)};
    Color tint = color * materialTint();

    Vector2 offset = mainTextureOffset();
    if (offset != Vector2{}) {
        ScrolledTextureDraw scrolled;
        scrolled.texture = texture.get();
        scrolled.center = place.center;
        scrolled.size = drawn;
        scrolled.rotationDeg = place.angleDeg;
        scrolled.offset = offset;
        scrolled.tint = tint;
        context.renderer().drawScrolledTexture(scrolled);
        return;
    }
    SpriteDraw draw;
    draw.texture = texture.get();
    if (!showsWholeTexture(sprite)) draw.source = sprite.rect;
    draw.center = place.center;
    draw.size = drawn;
    draw.rotationDeg = place.angleDeg;
    draw.flipX = flipX;
    // Two mirrorings cancel out: with flipY set and a y scale of -1, true != true gives false and
    // the picture stays upright.
    draw.flipY = flipY != (place.scale.y < 0.0f);
    draw.tint = tint;
    context.renderer().drawSprite(draw);
}

}  // namespace engine
