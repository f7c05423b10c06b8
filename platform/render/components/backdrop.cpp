/*
 * Draws a picture and tiled star layers behind the scene, from a kept copy where possible. Each
 * frame render gathers a Composition, and placePicture and placeLayer bring the sized textures up
 * to date on the way. compose compares it with the last one and redraws the kept target only when
 * they differ. drawParts does the drawing for both paths: into the target from a zero origin, or
 * straight to the output from the view's corner.
 */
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
    // At least 1, because a tile of zero pixels would keep the loops in drawParts from ever
    // advancing.
    return std::max(1, static_cast<int>(std::lround(length)));
}

/// Where in [0, tile) pixels a repeat starts, for a fraction of a tile.
int phase(float fraction, int tile) {
    // Rounding can reach a full tile: 0.999 of 100 pixels rounds to 100, which the remainder wraps
    // to 0.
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
    Renderer2D& renderer = context.renderer();
    const Rect view = context.camera().viewportRect();
    const Color tint = materialTint();
    Composition now;
    now.renderer = &renderer;
    now.view = {wholePixels(view.width), wholePixels(view.height)};
    now.picture = placePicture(context, color * tint);
    // Kept parallel to layers, since placeLayer and drawParts pair the two by index.
    layerTiles_.resize(layers.size());
    const Vector2 shift = mainTextureOffset();
    for (std::size_t i = 0; i < layers.size(); ++i) {
        now.layers.push_back(placeLayer(context, layers[i], layerTiles_[i], shift, tint));
    }

    // An opaque picture that covers the view hides everything behind it, so the whole backdrop
    // can be kept as one picture, made again only when a layer moves by a whole pixel (a few
    // times a second) or anything else changes; most frames then cost one plain copy.
    const Texture* picture = picture_.texture();
    // dest is relative to the view's corner, so the edges are tested against 0 and the view's
    // size. A tint that is not fully opaque would let what lies behind show through, so it rules
    // the kept copy out.
    const bool covers = picture && picture->opaque() && now.picture.tint.a == 255 &&
                        now.picture.dest.x <= 0.0f && now.picture.dest.y <= 0.0f &&
                        now.picture.dest.x + now.picture.dest.width >= view.width &&
                        now.picture.dest.y + now.picture.dest.height >= view.height;
    // When compose fails, the same parts are drawn directly below, so the frame still gets its
    // backdrop.
    if (covers && compose(renderer, now)) {
        renderer.blit(*composed_, view);
        return;
    }
    // Drops the kept target while it is not in use; the next covering frame makes a new one.
    composed_.reset();
    drawParts(renderer, now, {view.x, view.y});
}

bool Backdrop::compose(Renderer2D& renderer, const Composition& now) {
    // The comparison includes the texture versions and pixel phases, so camera movement too small
    // to shift a phase reuses the copy.
    if (composed_ && composed_->sdlTexture() && now == composition_) return true;
    // A moved layer or new tint redraws into the same target; only a missing texture, another
    // renderer or another view size needs a new one.
    if (!composed_ || !composed_->sdlTexture() || composition_.renderer != now.renderer ||
        !(composition_.view == now.view)) {
        auto made = renderer.makeTarget(now.view, "backdrop of " + gameObject().path(), true);
        if (!made) {
            world().log().write(made.error());
            return false;
        }
        composed_ = std::move(*made);
    }
    if (!renderer.drawInto(*composed_, [&] { drawParts(renderer, now, {0.0f, 0.0f}); })) {
        return false;
    }
    // Recorded only after the drawing succeeded, so a failed attempt is never taken for a finished
    // copy.
    composition_ = now;
    return true;
}

void Backdrop::drawParts(Renderer2D& renderer, const Composition& parts, Vector2 origin) const {
    const Rect& p = parts.picture.dest;
    picture_.draw(renderer, {origin.x + p.x, origin.y + p.y, p.width, p.height},
                  toColor(parts.picture.tint));
    const float right = origin.x + static_cast<float>(parts.view.width);
    const float bottom = origin.y + static_cast<float>(parts.view.height);
    for (std::size_t i = 0; i < parts.layers.size() && i < layerTiles_.size(); ++i) {
        const LayerPlace& layer = parts.layers[i];
        if (!layer.drawn) continue;
        // Whole tiles from just left of and above the view until it is covered; the view's clip
        // trims them.
        const float tw = static_cast<float>(layer.tile.width);
        const float th = static_cast<float>(layer.tile.height);
        // With a phase of 30, a tile of 100 and a view of 250 pixels, tiles start at -30, 70 and
        // 170; 270 is past the edge and ends the loop.
        for (float y = origin.y - static_cast<float>(layer.phaseY); y < bottom; y += th) {
            for (float x = origin.x - static_cast<float>(layer.phaseX); x < right; x += tw) {
                layerTiles_[i].draw(renderer, {x, y, tw, th}, toColor(layer.tint));
            }
        }
    }
}

Backdrop::PicturePlace Backdrop::placePicture(SceneDrawContext& context, Color tint) {
    PicturePlace place;
    TextureHandle picture = context.texture(sprite.texture, *this);
    // An empty rectangle stands for the whole texture. The copy is requested at coverSize, the
    // same size dest gets below, so the two must stay in step.
    if (auto error = picture_.update(context.renderer(), picture,
                                     showsWholeTexture(sprite) ? Rect{} : sprite.rect,
                                     coverSize(context, picture.get()));
        !error.empty()) {
        world().log().write(error);
    }
    place.version = picture_.version();
    // The default place has a tint alpha of 0, so render's cover test fails and the layers are
    // drawn directly.
    if (!picture) return place;
    const Rect view = context.camera().viewportRect();
    const PixelSize size = coverSize(context, picture.get());
    // Centred on the view, in pixels from its top-left corner.
    place.dest = {std::round((view.width - static_cast<float>(size.width)) * 0.5f),
                  std::round((view.height - static_cast<float>(size.height)) * 0.5f),
                  static_cast<float>(size.width), static_cast<float>(size.height)};
    place.tint = toRgba8(tint);
    return place;
}

PixelSize Backdrop::coverSize(SceneDrawContext& context, const Texture* picture) const {
    if (!picture) return {};
    const Rect view = context.camera().viewportRect();
    const Rect region = showsWholeTexture(sprite) ? Rect{} : sprite.rect;
    // A region without a positive width or height falls back to the texture's own.
    const float w = region.width > 0.0f ? region.width : static_cast<float>(picture->width());
    const float h = region.height > 0.0f ? region.height : static_cast<float>(picture->height());
    // Cover the view, keeping the picture's shape.
    const float aspect = h > 0.0f ? w / h : 1.0f;
    // The side that would fall short is fitted and the other overflows: a square picture in a
    // 1280x720 view becomes 1280x1280, and centring puts its top at -280.
    const Vector2 cover = view.width / view.height > aspect
                              ? Vector2{view.width, view.width / aspect}
                              : Vector2{view.height * aspect, view.height};
    return {wholePixels(cover.x), wholePixels(cover.y)};
}

Backdrop::LayerPlace Backdrop::placeLayer(SceneDrawContext& context, const StarLayer& layer,
                                          ShownTexture& shown, Vector2 shift, Color tint) {
    LayerPlace place;
    TextureHandle stars = context.texture(layer.sprite.texture, *this);
    // Treating a bad tile size as no picture makes the early return below guard the divisions by
    // tileSize.
    if (layer.tileSize.x <= 0.0f || layer.tileSize.y <= 0.0f) stars = nullptr;
    const Camera2D& camera = context.camera();
    const float ppu = camera.pixelsPerUnit();
    // At 80 pixels per unit, a 16 x 9 tile becomes 1280x720 pixels.
    place.tile = {wholePixels(layer.tileSize.x * ppu), wholePixels(layer.tileSize.y * ppu)};
    if (auto error = shown.update(context.renderer(), stars, {}, place.tile); !error.empty())
        world().log().write(error);
    place.version = shown.version();
    if (!stars) return place;

    // Where the pattern's origin sits in the world this frame.
    const Vector2 centre = camera.position.xy();
    const Vector2 viewSize = camera.worldViewSize();
    const float now = world().time().time();
    // At parallax 0 the anchor follows the camera, so the pattern looks still; at 1 it ignores the
    // camera. At 0.2, a camera move of 10 units carries the anchor 8, and the stars slide 2 across
    // the view.
    const Vector2 anchor = centre * (1.0f - layer.parallax) + layer.scroll * now;
    const float left = centre.x - viewSize.x * 0.5f;
    // World y points up but tiles are laid downward, so the vertical offset below is anchor minus
    // top, the reverse of the horizontal one.
    const float top = centre.y + viewSize.y * 0.5f;
    // The texture coordinate at the view's top-left corner, in tiles; only its fraction matters,
    // and dropping the whole part keeps the float exact far out.
    Vector2 offset{(left - anchor.x) / layer.tileSize.x, (anchor.y - top) / layer.tileSize.y};
    offset += shift;
    // floor also brings negatives into range: -0.25 becomes 0.75.
    offset = {offset.x - std::floor(offset.x), offset.y - std::floor(offset.y)};
    place.drawn = true;
    place.phaseX = phase(offset.x, place.tile.width);
    place.phaseY = phase(offset.y, place.tile.height);
    place.tint = toRgba8(layer.color * tint);
    return place;
}

}  // namespace engine
