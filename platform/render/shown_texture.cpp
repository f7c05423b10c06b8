/*
 * Serves one picture from either a resized copy or the source itself, with at most one of the two
 * handles set: update chooses and draw follows that choice.
 */
#include "platform/render/shown_texture.h"

#include <cmath>

#include "platform/render/renderer2d.h"

namespace engine {

namespace {
// Rounds to whole texels, so an x offset of 0.3 still counts as the whole texture.
bool wholeRegion(Rect region, const Texture& texture) {
    if (region.width <= 0.0f || region.height <= 0.0f) return true;
    return std::lround(region.x) == 0 && std::lround(region.y) == 0 &&
           std::lround(region.width) == texture.width() &&
           std::lround(region.height) == texture.height();
}
}  // namespace

bool ShownTexture::matches(const TextureHandle& source, Rect region, PixelSize size) const {
    return !source_.expired() && source_.lock() == source && region_.x == region.x &&
           region_.y == region.y && region_.width == region.width &&
           region_.height == region.height && size_ == size;
}

std::string ShownTexture::update(Renderer2D& renderer, const TextureHandle& source, Rect region,
                                 PixelSize size) {
    if (!source) {
        // Clearing counts as a change only if there was a picture, so repeated null updates leave
        // the version alone.
        if (texture()) ++version_;
        source_.reset();
        shown_.reset();
        direct_.reset();
        return {};
    }
    if (matches(source, region, size)) return {};
    ++version_;
    // Recorded before the copy is tried, so a failed request also matches next time and is not
    // retried every frame.
    source_ = source;
    region_ = region;
    size_ = size;
    shown_.reset();
    direct_.reset();
    if (wholeRegion(region, *source) && size.width == source->width() &&
        size.height == source->height()) {
        direct_ = source;
        return {};
    }
    auto made = renderer.makeResized(
        *source, region, size,
        source->name() + " at " + std::to_string(size.width) + "x" + std::to_string(size.height));
    if (!made) {
        direct_ = source;
        return made.error();
    }
    shown_ = std::move(*made);
    return {};
}

const Texture* ShownTexture::texture() const {
    return shown_ ? shown_.get() : direct_.get();
}

void ShownTexture::draw(Renderer2D& renderer, Rect dest, Color tint) const {
    // The copy already holds just the region, so it is blitted whole; the source still needs
    // region_.
    if (shown_) {
        renderer.blit(*shown_, dest, tint);
    } else if (direct_) {
        renderer.blit(*direct_, dest, tint, region_);
    }
}

}  // namespace engine
