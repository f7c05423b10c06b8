// The deep-space backdrop and two tileable star layers for parallax. Each is made at the size it
// shows at in a 1280x720 frame (the scenes' 16 x 9 unit view at 80 px per unit), so the game
// draws them with plain copies; the art is laid out in a 2560x1440 design space and scaled.
#include <cmath>
#include <numbers>
#include <vector>

#include "jobs.h"
#include "noise.h"
#include "rng.h"
#include "shapes.h"
#include "vec3.h"

namespace artgen {
namespace {

// The design space every position and size below is written in.
constexpr int kDesignWidth = 2560;
constexpr int kDesignHeight = 1440;
// The backdrop fills the 1280x720 view.
constexpr int kBackdropWidth = 1280;
constexpr int kBackdropHeight = 720;

/// Nebula density on a coarse grid; it is soft, so bilinear upsampling loses nothing.
class NebulaField {
  public:
    static constexpr int kCell = 8;
    NebulaField() : w_(kDesignWidth / kCell + 2), h_(kDesignHeight / kCell + 2) {
        violet_.resize(static_cast<std::size_t>(w_) * h_);
        teal_.resize(violet_.size());
        for (int y = 0; y < h_; ++y) {
            for (int x = 0; x < w_; ++x) {
                const double u = x * kCell / 1100.0;
                const double v = y * kCell / 1100.0;
                const double warp = fbm3(u * 1.3, v * 1.3, 4.0, 4, 901);
                const double a = fbm3(u + warp * 0.8, v + warp * 0.5, 0.5, 6, 902);
                const double b = fbm3(u * 1.2 + 5.0, v * 1.2 - warp * 0.6, 2.5, 6, 903);
                // A diagonal lane so the clouds gather instead of covering everything evenly.
                const double lane = std::exp(-std::pow((v - 0.55 * u - 0.35) / 0.45, 2.0));
                const std::size_t i = static_cast<std::size_t>(y) * w_ + x;
                violet_[i] = smoothstep(-0.1, 0.4, a) * (0.2 + 0.8 * lane);
                teal_[i] = smoothstep(-0.05, 0.45, b) * (0.15 + 0.6 * (1.0 - lane));
            }
        }
    }
    void at(double px, double py, double& violet, double& teal) const {
        const double gx = px / kCell;
        const double gy = py / kCell;
        const int x0 = static_cast<int>(gx);
        const int y0 = static_cast<int>(gy);
        const double tx = gx - x0;
        const double ty = gy - y0;
        auto bl = [&](const std::vector<double>& f) {
            auto v = [&](int x, int y) { return f[static_cast<std::size_t>(y) * w_ + x]; };
            return (v(x0, y0) * (1 - tx) + v(x0 + 1, y0) * tx) * (1 - ty) +
                   (v(x0, y0 + 1) * (1 - tx) + v(x0 + 1, y0 + 1) * tx) * ty;
        };
        violet = bl(violet_);
        teal = bl(teal_);
    }

  private:
    int w_;
    int h_;
    std::vector<double> violet_;
    std::vector<double> teal_;
};

void writeBackdrop(const Output& out) {
    constexpr int kWidth = kBackdropWidth;
    constexpr int kHeight = kBackdropHeight;
    constexpr double kScale = static_cast<double>(kWidth) / kDesignWidth;
    Image img(kWidth, kHeight);
    img.flush();
    const NebulaField nebula;
    Rng dither(77);
    const Rgb top = hex(0x0b0f2a);
    const Rgb bottom = hex(0x1d1347);
    for (int y = 0; y < kHeight; ++y) {
        std::uint32_t* row = img.row(y);
        for (int x = 0; x < kWidth; ++x) {
            const double t = std::clamp(0.78 * y / kHeight + 0.22 * x / kWidth, 0.0, 1.0);
            Rgb c = mix(top, bottom, t);
            double violet = 0.0;
            double teal = 0.0;
            nebula.at((x + 0.5) / kScale, (y + 0.5) / kScale, violet, teal);
            c = mix(c, hex(0x5b2a86), violet * 0.5);
            c = mix(c, hex(0xb0509e), std::pow(violet, 2.5) * 0.3);
            c = mix(c, hex(0x1d6a8c), teal * 0.38);
            // Dither by a fraction of a level so the dark gradient does not band.
            const double d = (dither.unit() - 0.5) / 255.0;
            row[x] = packPremultiplied({c.r + d, c.g + d, c.b + d}, 1.0);
        }
    }
    img.markDirty();
    {
        // Faint dust: the farthest layer of stars, fixed to the backdrop.
        Canvas cr(img);
        Rng rng(78);
        for (int i = 0; i < 1400; ++i) {
            const double x = rng.range(0, kWidth);
            const double y = rng.range(0, kHeight);
            circlePath(cr, x, y, rng.range(0.6, 1.3) * kScale);
            setColor(cr, mix(hex(0xbfcaff), hex(0xffffff), rng.unit()), rng.range(0.12, 0.38));
            cairo_fill(cr);
        }
    }
    out.png(img, "art/backdrop.png");
}

struct StarStyle {
    int count;
    double minR;
    double maxR;
    double minAlpha;
    double maxAlpha;
    double glowScale;
    double sparkleShare;
    std::uint64_t seed;
};

Rgb starColor(Rng& rng) {
    const double pick = rng.unit();
    if (pick < 0.55) return hex(0xffffff);
    if (pick < 0.8) return hex(0xcfe0ff);
    if (pick < 0.93) return hex(0xfff1c9);
    return hex(0xffc9e6);
}

/// One tile of a layer, `width` x `height` pixels: the scene's tile size at 80 px per unit.
void writeStars(const Output& out, const StarStyle& style, int width, int height,
                const std::string& file) {
    const int kWidth = width;
    const int kHeight = height;
    const double kScale = static_cast<double>(width) / kDesignWidth;
    Image img(kWidth, kHeight);
    Canvas cr(img);
    Rng rng(style.seed);
    for (int i = 0; i < style.count; ++i) {
        const double x = rng.range(0, kWidth);
        const double y = rng.range(0, kHeight);
        const double t = rng.unit();
        const double r = (style.minR + (style.maxR - style.minR) * t * t) * kScale;
        const double a = rng.range(style.minAlpha, style.maxAlpha);
        const Rgb color = starColor(rng);
        const bool sparkles = rng.unit() < style.sparkleShare;
        // Copies across the edges make the layer tile when it scrolls.
        for (int ox = -1; ox <= 1; ++ox) {
            for (int oy = -1; oy <= 1; ++oy) {
                const double cx = x + ox * kWidth;
                const double cy = y + oy * kHeight;
                const double reach = r * std::max(style.glowScale, sparkles ? 7.0 : 1.0);
                if (cx + reach < 0 || cx - reach > kWidth || cy + reach < 0 ||
                    cy - reach > kHeight) {
                    continue;
                }
                if (style.glowScale > 1.0) glow(cr, cx, cy, r * style.glowScale, color, a * 0.35);
                if (sparkles) sparkle(cr, cx, cy, r * 6.0, color, a * 0.8);
                circlePath(cr, cx, cy, r);
                setColor(cr, color, a);
                cairo_fill(cr);
            }
        }
    }
    out.png(img, file);
}

}  // namespace

void addBackdropJobs(std::vector<Job>& jobs) {
    jobs.push_back({"backdrop", "backdrop", writeBackdrop});
    jobs.push_back({"backdrop", "far stars", [](const Output& out) {
                        // 16 x 9 units.
                        writeStars(out, {900, 0.8, 2.2, 0.35, 0.85, 2.5, 0.0, 91}, 1280, 720,
                                   "art/stars_far.png");
                    }});
    jobs.push_back({"backdrop", "near stars", [](const Output& out) {
                        // 20 x 11.25 units.
                        writeStars(out, {170, 1.8, 4.2, 0.6, 1.0, 4.0, 0.14, 92}, 1600, 900,
                                   "art/stars_near.png");
                    }});
}

}  // namespace artgen
