#pragma once
// A picture kept at the size it shows at on screen, so a frame draws it with a plain blit
// instead of resampling a larger source through geometry. Made again only when the source, the
// part of it shown or the size on screen changes (a resize, another device).

#include <memory>
#include <string>

#include "platform/core/math.h"
#include "platform/render/texture.h"
#include "platform/render/video.h"

namespace engine {

class Renderer2D;

/// One picture at its on-screen size, for one drawer (a backdrop, a star layer).
class ShownTexture {
  public:
    /// Keeps `region` of `source` (texels; zero size: all of it) ready at `size` pixels: the
    /// source itself when it already is that size, else a copy made once. When no copy can be
    /// made the source serves (each blit then stretches it) and the call returns why, once.
    std::string update(Renderer2D& renderer, const TextureHandle& source, Rect region,
                       PixelSize size);
    /// Blits the picture onto `dest` (screen pixels); nothing before an update with a source.
    void draw(Renderer2D& renderer, Rect dest, Color tint) const;
    /// The texture a blit copies from; null before an update with a source.
    const Texture* texture() const;
    /// Counts the times the picture changed (another source, part or size), so a drawer that
    /// keeps something made from it knows when to make that again.
    unsigned version() const { return version_; }

  private:
    bool matches(const TextureHandle& source, Rect region, PixelSize size) const;

    // Weak, so a copy does not keep a large source alive, yet its address is not reused while
    // the pointer is compared.
    std::weak_ptr<const Texture> source_;
    Rect region_{};
    PixelSize size_{};
    TextureHandle shown_;
    // The source while it serves as it is (or in place of a failed copy).
    TextureHandle direct_;
    unsigned version_ = 0;
};

}  // namespace engine
