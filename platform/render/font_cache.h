#pragma once
// Fonts through SDL_ttf: one open font per face and pixel size, and a cache of rendered strings
// so text that repeats every frame is rasterised once.

#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include <tl/expected.hpp>

#include "platform/core/math.h"
#include "platform/render/font_locator.h"
#include "platform/render/texture.h"
#include "platform/render/video.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

/// Horizontal placement of text inside its rect.
enum class HAlign { Left, Center, Right };
/// Vertical placement of text inside its rect.
enum class VAlign { Top, Middle, Bottom };

/// A rendered string: white glyphs on transparent, to be tinted when drawn.
struct TextImage {
    /// The texture (null for empty text) and its size in pixels.
    TextureHandle texture;
    int width = 0;
    int height = 0;
};

/// Opens fonts on demand and keeps the most recently used rendered strings.
class FontCache {
  public:
    /// Renders onto `video`; keeps at most `textCapacity` rendered strings.
    explicit FontCache(const Video& video, std::size_t textCapacity = 256);
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    /// Size in pixels of `text` (lines split at '\n'; wrapped at `wrapWidth` pixels when > 0).
    tl::expected<Vector2, std::string> measure(FontFace face, int pixelSize, std::string_view text,
                                               int wrapWidth = 0);
    /// The white image of `text`, from the cache when it was rendered before. Empty text gives
    /// an empty image. Lines of a multi-line text are placed by `align`.
    tl::expected<TextImage, std::string> render(FontFace face, int pixelSize, std::string_view text,
                                                int wrapWidth = 0, HAlign align = HAlign::Left);
    /// Distance between baselines of two lines, in pixels.
    tl::expected<int, std::string> lineHeight(FontFace face, int pixelSize);

    /// Number of rendered strings held.
    std::size_t cachedTextCount() const { return lru_.size(); }
    /// How many strings were rasterised (cache misses) since the cache was made.
    std::size_t renderCount() const { return renders_; }

  private:
    struct FontCloser {
        void operator()(TTF_Font* font) const;
    };
    using FontPtr = std::unique_ptr<TTF_Font, FontCloser>;
    struct Entry {
        std::string key;
        TextImage image;
    };

    tl::expected<TTF_Font*, std::string> font(FontFace face, int pixelSize);

    const Video& video_;
    std::size_t capacity_;
    bool ttfReady_ = false;
    std::map<FontFace, std::string> files_;
    std::map<std::pair<FontFace, int>, FontPtr> fonts_;
    std::list<Entry> lru_;  // most recent first
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
    std::size_t renders_ = 0;
};

}  // namespace engine
