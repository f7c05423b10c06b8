/*
 * Finds a rect around a picture's centre pixel whose pixels are all opaque, or all of one
 * see-through colour. It measures the run of fitting pixels in each row outward from the centre,
 * then narrows those runs step by step so that each row knows the columns shared by everything
 * between it and the centre. Pairs of candidate top and bottom rows are then compared by area. A
 * winner covering less than half the picture is dropped.
 */
#include "platform/render/picture_core.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
// Below this many pixels the extra copies of the ring cost more than the core saves.
constexpr int kSmallestPicture = 4096;

// Alpha sits in the top byte: 0x80FF0000 becomes red 255, green 0, blue 0, alpha 128.
Rgba8 fromArgb(std::uint32_t p) {
    return {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
            static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 24)};
}
}  // namespace

PictureCore findPictureCore(std::span<const std::uint32_t> pixels, int width, int height) {
    if (width <= 0 || height <= 0 || width * height < kSmallestPicture ||
        pixels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        return {};
    }
    const int cx = width / 2;
    const int cy = height / 2;
    const std::uint32_t centre = pixels[static_cast<std::size_t>(cy) * width + cx];
    // An opaque centre accepts neighbours of any colour as long as they are opaque; a see-through
    // one accepts only its exact value, alpha included.
    const bool opaque = (centre >> 24) == 0xff;
    auto fits = [&](int x, int y) {
        const std::uint32_t p = pixels[static_cast<std::size_t>(y) * width + x];
        return opaque ? (p >> 24) == 0xff : p == centre;
    };
    // Each row's run of fitting pixels through the centre column; rows without one end the band.
    std::vector<int> left(static_cast<std::size_t>(height), 0);
    std::vector<int> right(static_cast<std::size_t>(height), 0);
    int top = cy;
    int bottom = cy;
    // Both passes start on the centre row, and the centre pixel fits itself, so `top <= cy <=
    // bottom` holds and the band has at least one row.
    for (int step : {-1, 1}) {
        for (int y = cy; y >= 0 && y < height && fits(cx, y); y += step) {
            int l = cx;
            // The run is half open, `l` inside and `r` just past the end.
            int r = cx + 1;
            while (l > 0 && fits(l - 1, y)) --l;
            while (r < width && fits(r, y)) ++r;
            left[static_cast<std::size_t>(y)] = l;
            right[static_cast<std::size_t>(y)] = r;
            (step < 0 ? top : bottom) = y;
        }
    }
    // The runs shared by rows t..cy and by cy..b; a rect from t to b holds the tighter of both.
    const auto n = static_cast<std::size_t>(height);
    std::vector<int> upLeft(n), upRight(n), downLeft(n), downRight(n);
    // Runs of 10..90 and 20..95 share 20..90, so the left edge only grows and the right edge only
    // shrinks.
    for (int y = cy, l = 0, r = width; y >= top; --y) {
        l = std::max(l, left[static_cast<std::size_t>(y)]);
        r = std::min(r, right[static_cast<std::size_t>(y)]);
        upLeft[static_cast<std::size_t>(y)] = l;
        upRight[static_cast<std::size_t>(y)] = r;
    }
    for (int y = cy, l = 0, r = width; y <= bottom; ++y) {
        l = std::max(l, left[static_cast<std::size_t>(y)]);
        r = std::min(r, right[static_cast<std::size_t>(y)]);
        downLeft[static_cast<std::size_t>(y)] = l;
        downRight[static_cast<std::size_t>(y)] = r;
    }
    // Only rows where the shared run narrows can bound the best rect (plus the band's ends).
    auto bounds = [&](int from, int to, int step, const std::vector<int>& l,
                      const std::vector<int>& r) {
        std::vector<int> rows;
        for (int y = from; y != to + step; y += step) {
            const auto i = static_cast<std::size_t>(y);
            const auto next = static_cast<std::size_t>(y + step);
            // The test for `to` comes first, so `next` is not used as an index past the band,
            // where it could lie outside the vectors.
            if (y == to || l[next] != l[i] || r[next] != r[i]) rows.push_back(y);
        }
        return rows;
    };
    const std::vector<int> tops = bounds(cy, top, -1, upLeft, upRight);
    const std::vector<int> bottoms = bounds(cy, bottom, 1, downLeft, downRight);
    PictureCore best;
    long bestArea = 0;
    for (int t : tops) {
        for (int b : bottoms) {
            const int l = std::max(upLeft[static_cast<std::size_t>(t)],
                                   downLeft[static_cast<std::size_t>(b)]);
            const int r = std::min(upRight[static_cast<std::size_t>(t)],
                                   downRight[static_cast<std::size_t>(b)]);
            const long area = static_cast<long>(r - l) * (b - t + 1);
            if (r > l && area > bestArea) {
                bestArea = area;
                best.rect = {l, t, r - l, b - t + 1};
            }
        }
    }
    // A 100 x 100 picture needs a core of at least 5000 pixels.
    if (bestArea * 2 < static_cast<long>(width) * height) return {};
    best.color = fromArgb(centre);
    return best;
}

}  // namespace engine
