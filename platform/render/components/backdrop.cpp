#include "platform/render/components/backdrop.h"

#include <cmath>

#include "platform/core/world.h"
#include "platform/render/components/scene_draw_context.h"
#include "platform/render/components/sprite_textures.h"
#include "platform/render/renderer2d.h"

namespace engine {

void Reflect<StarLayer>::fields(RecordFields<StarLayer>& f) {
    f.field("sprite", &StarLayer::sprite)
        .field("parallax", &StarLayer::parallax)
        .field("tileSize", &StarLayer::tileSize)
        .field("scroll", &StarLayer::scroll)
        .field("color", &StarLayer::color);
}

void Backdrop::render(SceneDrawContext& context) {
    Renderer2D& renderer = context.renderer();
    const Camera2D& camera = context.camera();
    const Vector2 centre = camera.position.xy();
    const Vector2 view = camera.worldViewSize();
    const Color tint = materialTint();

    if (TextureHandle picture = context.texture(sprite.texture, *this)) {
        // Cover the view, keeping the picture's shape.
        float aspect = picture->height() > 0 ? static_cast<float>(picture->width()) /
                                                   static_cast<float>(picture->height())
                                             : 1.0f;
        Vector2 size = view.x / view.y > aspect ? Vector2{view.x, view.x / aspect}
                                                : Vector2{view.y * aspect, view.y};
        SpriteDraw draw;
        draw.texture = picture.get();
        if (!showsWholeTexture(sprite)) draw.source = sprite.rect;
        draw.center = centre;
        draw.size = size;
        draw.tint = color * tint;
        renderer.drawSprite(draw);
    }

    const float now = world().time().time();
    const Vector2 shift = mainTextureOffset();
    for (const StarLayer& layer : layers) {
        TextureHandle stars = context.texture(layer.sprite.texture, *this);
        if (!stars || layer.tileSize.x <= 0.0f || layer.tileSize.y <= 0.0f) continue;
        // Where the pattern's origin sits in the world this frame.
        const Vector2 anchor = centre * (1.0f - layer.parallax) + layer.scroll * now;
        const float left = centre.x - view.x * 0.5f;
        const float top = centre.y + view.y * 0.5f;
        ScrolledTextureDraw draw;
        draw.texture = stars.get();
        draw.center = centre;
        draw.size = view;
        draw.tiling = {view.x / layer.tileSize.x, view.y / layer.tileSize.y};
        Vector2 offset{(left - anchor.x) / layer.tileSize.x, (anchor.y - top) / layer.tileSize.y};
        offset += shift;
        // Only the fraction matters; dropping the whole part keeps the float exact far out.
        draw.offset = {offset.x - std::floor(offset.x), offset.y - std::floor(offset.y)};
        draw.tint = layer.color * tint;
        renderer.drawScrolledTexture(draw);
    }
}

}  // namespace engine
