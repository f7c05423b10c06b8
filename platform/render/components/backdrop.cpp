#include "platform/render/components/backdrop.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/components/scene_draw_context.h"
#include "platform/render/components/sprite_textures.h"
#include "platform/render/renderer2d.h"

namespace engine {

namespace {
int wholePixels(float length) {
    return std::max(1, static_cast<int>(std::lround(length)));
}

/// The part of the whole-pixel span [0, tile) where a repeat starts: a fraction of a tile.
int phase(float fraction, int tile) {
    int p = static_cast<int>(std::lround(fraction * static_cast<float>(tile))) % tile;
    return p < 0 ? p + tile : p;
}
}  // namespace

void Reflect<StarLayer>::fields(RecordFields<StarLayer>& f) {
    f.field("sprite", &StarLayer::sprite)
        .field("parallax", &StarLayer::parallax)
        .field("tileSize", &StarLayer::tileSize)
        .field("scroll", &StarLayer::scroll)
        .field("color", &StarLayer::color);
}

void Backdrop::render(SceneDrawContext& context) {
    const Color tint = materialTint();
    drawPicture(context, tint);
    layerTiles_.resize(layers.size());
    const Vector2 shift = mainTextureOffset();
    for (std::size_t i = 0; i < layers.size(); ++i) {
        drawLayer(context, layers[i], layerTiles_[i], shift, tint);
    }
}

void Backdrop::drawPicture(SceneDrawContext& context, Color tint) {
    TextureHandle picture = context.texture(sprite.texture, *this);
    if (!picture) return;
    const Camera2D& camera = context.camera();
    const Rect view = camera.viewportRect();
    const Rect region = showsWholeTexture(sprite) ? Rect{} : sprite.rect;
    const float w = region.width > 0.0f ? region.width : static_cast<float>(picture->width());
    const float h = region.height > 0.0f ? region.height : static_cast<float>(picture->height());
    // Cover the view, keeping the picture's shape, centred on it.
    const float aspect = h > 0.0f ? w / h : 1.0f;
    const Vector2 cover = view.width / view.height > aspect
                              ? Vector2{view.width, view.width / aspect}
                              : Vector2{view.height * aspect, view.height};
    const PixelSize size{wholePixels(cover.x), wholePixels(cover.y)};
    if (auto error = picture_.update(context.renderer(), picture, region, size); !error.empty())
        world().log().write(error);
    const float x = std::round(view.x + (view.width - static_cast<float>(size.width)) * 0.5f);
    const float y = std::round(view.y + (view.height - static_cast<float>(size.height)) * 0.5f);
    picture_.draw(context.renderer(),
                  {x, y, static_cast<float>(size.width), static_cast<float>(size.height)},
                  color * tint);
}

void Backdrop::drawLayer(SceneDrawContext& context, const StarLayer& layer, ShownTexture& shown,
                         Vector2 shift, Color tint) {
    TextureHandle stars = context.texture(layer.sprite.texture, *this);
    if (!stars || layer.tileSize.x <= 0.0f || layer.tileSize.y <= 0.0f) return;
    const Camera2D& camera = context.camera();
    const Vector2 centre = camera.position.xy();
    const Vector2 viewSize = camera.worldViewSize();
    const Rect view = camera.viewportRect();
    const float ppu = camera.pixelsPerUnit();
    const PixelSize tile{wholePixels(layer.tileSize.x * ppu), wholePixels(layer.tileSize.y * ppu)};
    if (auto error = shown.update(context.renderer(), stars, {}, tile); !error.empty())
        world().log().write(error);

    // Where the pattern's origin sits in the world this frame.
    const float now = world().time().time();
    const Vector2 anchor = centre * (1.0f - layer.parallax) + layer.scroll * now;
    const float left = centre.x - viewSize.x * 0.5f;
    const float top = centre.y + viewSize.y * 0.5f;
    // The texture coordinate at the view's top-left corner, in tiles; only its fraction matters,
    // and dropping the whole part keeps the float exact far out.
    Vector2 offset{(left - anchor.x) / layer.tileSize.x, (anchor.y - top) / layer.tileSize.y};
    offset += shift;
    offset = {offset.x - std::floor(offset.x), offset.y - std::floor(offset.y)};

    // Whole tiles from just left of and above the view until it is covered; the view's clip
    // trims them.
    const Color layerTint = layer.color * tint;
    const float right = view.x + view.width;
    const float bottom = view.y + view.height;
    const float tw = static_cast<float>(tile.width);
    const float th = static_cast<float>(tile.height);
    for (float y = view.y - static_cast<float>(phase(offset.y, tile.height)); y < bottom; y += th) {
        for (float x = view.x - static_cast<float>(phase(offset.x, tile.width)); x < right;
             x += tw) {
            shown.draw(context.renderer(), {x, y, tw, th}, layerTint);
        }
    }
}

}  // namespace engine
