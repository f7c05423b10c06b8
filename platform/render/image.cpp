#include "platform/render/image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/render/sdl_ptr.h"

namespace engine {

namespace {

std::uint8_t channel(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// An SDL stream that appends to a byte vector: the PNG is made in memory and then written with
// checked file calls, because SDL_image's own file stream drops a failed write (a full disk
// would leave a broken picture behind a reported success).
std::size_t appendToBytes(SDL_RWops* stream, const void* data, std::size_t size,
                          std::size_t count) {
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(stream->hidden.unknown.data1);
    const auto* from = static_cast<const std::uint8_t*>(data);
    bytes->insert(bytes->end(), from, from + size * count);
    return count;
}

// The encoder only appends; a stream that cannot seek or read says so instead of crashing.
Sint64 noSize(SDL_RWops*) {
    return -1;
}
Sint64 noSeek(SDL_RWops*, Sint64, int) {
    return -1;
}
std::size_t noRead(SDL_RWops*, void*, std::size_t, std::size_t) {
    return 0;
}

int closeByteStream(SDL_RWops* stream) {
    SDL_FreeRW(stream);
    return 0;
}

tl::expected<void, std::string> writeFile(const std::vector<std::uint8_t>& bytes,
                                          const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return tl::unexpected("cannot save '" + path + "': " + std::strerror(errno));
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    written = std::fflush(file) == 0 && written;
    int error = errno;
    written = std::fclose(file) == 0 && written;
    if (!written) {
        if (error == 0) error = errno;
        return tl::unexpected("cannot save '" + path + "': " + std::strerror(error));
    }
    return {};
}

}  // namespace

Rgba8 toRgba8(Color c) {
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

Color toColor(Rgba8 p) {
    return {static_cast<float>(p.r) / 255.0f, static_cast<float>(p.g) / 255.0f,
            static_cast<float>(p.b) / 255.0f, static_cast<float>(p.a) / 255.0f};
}

Image::Image(int width, int height, Rgba8 fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)) {
    bytes_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
    fillRect(0, 0, width_, height_, fill);
}

Rgba8 Image::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const std::uint8_t* p = &bytes_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::set(int x, int y, Rgba8 p) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* d = &bytes_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    d[0] = p.r;
    d[1] = p.g;
    d[2] = p.b;
    d[3] = p.a;
}

void Image::fillRect(int x, int y, int w, int h, Rgba8 p) {
    int x0 = std::max(x, 0);
    int y0 = std::max(y, 0);
    int x1 = std::min(x + w, width_);
    int y1 = std::min(y + h, height_);
    for (int yy = y0; yy < y1; ++yy) {
        for (int xx = x0; xx < x1; ++xx) set(xx, yy, p);
    }
}

tl::expected<Image, std::string> loadImage(const std::string& path) {
    detail::SurfacePtr loaded(IMG_Load(path.c_str()));
    if (!loaded) return tl::unexpected("cannot load image '" + path + "': " + IMG_GetError());
    // Pictures with a palette go through a converted copy; the others are converted straight into
    // the image, so a large picture is held twice while it loads, not three times (the peak
    // memory of a start-up).
    if (SDL_ISPIXELFORMAT_INDEXED(loaded->format->format)) {
        loaded.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
        if (!loaded)
            return tl::unexpected("cannot convert image '" + path + "': " + SDL_GetError());
    }
    Image image(loaded->w, loaded->h);
    if (SDL_LockSurface(loaded.get()) != 0) {
        return tl::unexpected("cannot read image '" + path + "': " + SDL_GetError());
    }
    const int converted = SDL_ConvertPixels(loaded->w, loaded->h, loaded->format->format,
                                            loaded->pixels, loaded->pitch, SDL_PIXELFORMAT_RGBA32,
                                            image.bytes().data(), loaded->w * 4);
    SDL_UnlockSurface(loaded.get());
    if (converted != 0)
        return tl::unexpected("cannot convert image '" + path + "': " + SDL_GetError());
    return image;
}

tl::expected<void, std::string> savePng(const Image& image, const std::string& path) {
    if (image.empty()) return tl::unexpected("cannot save empty image to '" + path + "'");
    // SDL only reads the pixels here; the surface does not own or change them.
    detail::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(image.bytes().data()), image.width(), image.height(), 32,
        image.width() * 4, SDL_PIXELFORMAT_RGBA32));
    if (!surface) return tl::unexpected("cannot save '" + path + "': " + SDL_GetError());
    std::vector<std::uint8_t> png;
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) return tl::unexpected("cannot save '" + path + "': " + SDL_GetError());
    stream->size = noSize;
    stream->seek = noSeek;
    stream->read = noRead;
    stream->write = appendToBytes;
    stream->close = closeByteStream;
    stream->hidden.unknown.data1 = &png;
    if (IMG_SavePNG_RW(surface.get(), stream, 1) != 0) {
        return tl::unexpected("cannot save '" + path + "': " + IMG_GetError());
    }
    return writeFile(png, path);
}

}  // namespace engine
