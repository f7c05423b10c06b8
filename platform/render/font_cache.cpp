/*
 * Turns strings into white textures through SDL_ttf and keeps the results for reuse. A render call
 * builds a key from face, size, wrap width, alignment and text and looks it up in index_; on a
 * miss it gets an open font, rasterises to a surface and uploads that through the video's
 * renderer. The list lru_ holds the entries in order of last use and index_ points into it, so the
 * two have to change together. Wrapped or multi-line measuring goes through the same path and
 * fills the same cache.
 */
#include "platform/render/font_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "platform/render/sdl_ptr.h"

namespace engine {

namespace {

constexpr int kMaxPixelSize = 1024;

int wrappedAlign(HAlign align) {
    switch (align) {
        case HAlign::Center:
            return TTF_WRAPPED_ALIGN_CENTER;
        case HAlign::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        case HAlign::Left:
            break;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}

}  // namespace

void FontCache::FontCloser::operator()(TTF_Font* font) const {
    if (font) TTF_CloseFont(font);
}

// A capacity of zero is raised to one, so the newest string is held. A failed TTF_Init is only
// noted here; font() reports it on first use.
FontCache::FontCache(const Video& video, std::size_t textCapacity)
    : video_(video), capacity_(std::max<std::size_t>(textCapacity, 1)) {
    ttfReady_ = TTF_Init() == 0;
}

FontCache::~FontCache() {
    // Fonts have to be closed while SDL_ttf is still running. Members are destroyed after this
    // body, which would be too late, so they are cleared by hand before TTF_Quit.
    index_.clear();
    lru_.clear();
    fonts_.clear();
    if (ttfReady_) TTF_Quit();
}

tl::expected<TTF_Font*, std::string> FontCache::font(FontFace face, int pixelSize) {
    if (!ttfReady_)
        return tl::unexpected(std::string("render: SDL_ttf did not start: ") + TTF_GetError());
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    auto key = std::make_pair(face, pixelSize);
    // The map keeps ownership; callers get a bare pointer that lasts as long as the cache, since
    // open fonts are not evicted.
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
    // The path is looked up once per face. A failed search is not stored, so the next call
    // searches again.
    auto file = files_.find(face);
    if (file == files_.end()) {
        auto found = findFontFile(face);
        if (!found) return tl::unexpected(found.error());
        file = files_.emplace(face, *found).first;
    }
    FontPtr opened(TTF_OpenFont(file->second.c_str(), pixelSize));
    if (!opened) {
        return tl::unexpected("render: cannot open font '" + file->second + "': " + TTF_GetError());
    }
    TTF_Font* raw = opened.get();
    fonts_.emplace(key, std::move(opened));
    return raw;
}

tl::expected<int, std::string> FontCache::lineHeight(FontFace face, int pixelSize) {
    auto f = font(face, pixelSize);
    if (!f) return tl::unexpected(f.error());
    return TTF_FontLineSkip(*f);
}

tl::expected<Vector2, std::string> FontCache::measure(FontFace face, int pixelSize,
                                                      std::string_view text, int wrapWidth) {
    if (text.empty()) return Vector2{};
    // Taking the size from the rendered image makes it match what is drawn. It is cached as
    // left-aligned, so drawing the same text centred rasterises it once more.
    if (wrapWidth > 0 || text.find('\n') != std::string_view::npos) {
        auto image = render(face, pixelSize, text, wrapWidth);
        if (!image) return tl::unexpected(image.error());
        return Vector2{static_cast<float>(image->width), static_cast<float>(image->height)};
    }
    auto f = font(face, pixelSize);
    if (!f) return tl::unexpected(f.error());
    int w = 0;
    int h = 0;
    // A string_view need not end in a zero byte, which SDL_ttf's C strings require.
    std::string str(text);
    if (TTF_SizeUTF8(*f, str.c_str(), &w, &h) != 0) {
        return tl::unexpected("render: cannot measure text: " + std::string(TTF_GetError()));
    }
    return Vector2{static_cast<float>(w), static_cast<float>(h)};
}

tl::expected<TextImage, std::string> FontCache::render(FontFace face, int pixelSize,
                                                       std::string_view text, int wrapWidth,
                                                       HAlign align) {
    if (text.empty()) return TextImage{};
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    wrapWidth = std::max(wrapWidth, 0);
    const bool multiLine = wrapWidth > 0 || text.find('\n') != std::string_view::npos;
    std::string key;
    key.reserve(text.size() + 24);
    key += face == FontFace::Bold ? 'B' : 'R';
    key += std::to_string(pixelSize);
    key += ':';
    key += std::to_string(wrapWidth);
    key += ':';
    // A single line ignores alignment, so all alignments share one entry: Bold, size 24, no wrap,
    // "Hi" gives "B24:0:-:Hi". The text comes last, so colons inside it cannot blur the fields.
    key += multiLine ? static_cast<char>('0' + wrappedAlign(align)) : '-';
    key += ':';
    key += text;
    if (auto it = index_.find(key); it != index_.end()) {
        // Splicing moves the node without invalidating iterators, so index_ stays correct.
        lru_.splice(lru_.begin(), lru_, it->second);
        return it->second->image;
    }

    auto f = font(face, pixelSize);
    if (!f) return tl::unexpected(f.error());
    std::string str(text);
    const SDL_Color white{255, 255, 255, 255};
    detail::SurfacePtr surface;
    if (multiLine) {
        // The alignment is stored on the font, which other strings share, so it is set before
        // every wrapped render.
        TTF_SetFontWrappedAlign(*f, wrappedAlign(align));
        surface.reset(
            TTF_RenderUTF8_Blended_Wrapped(*f, str.c_str(), white, static_cast<Uint32>(wrapWidth)));
    } else {
        surface.reset(TTF_RenderUTF8_Blended(*f, str.c_str(), white));
    }
    if (!surface)
        return tl::unexpected("render: cannot render text: " + std::string(TTF_GetError()));
    SDL_Texture* raw = SDL_CreateTextureFromSurface(video_.sdlRenderer(), surface.get());
    if (!raw) return tl::unexpected("render: cannot upload text: " + std::string(SDL_GetError()));
    ++renders_;
    TextImage image{std::make_shared<Texture>(video_.rendererRef(), raw, "text:" + str), surface->w,
                    surface->h};
    // The list copies the key before index_ takes it by move; swapping these lines would store an
    // empty key.
    lru_.push_front({key, image});
    index_.emplace(std::move(key), lru_.begin());
    while (lru_.size() > capacity_) {
        // The key is read from the last node, so the index entry goes before the node does.
        index_.erase(lru_.back().key);
        lru_.pop_back();
    }
    return image;
}

}  // namespace engine
