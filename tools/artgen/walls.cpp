// Tileable fills for wall and hurdle slabs; the renderer adds the bright rim.
#include <cmath>

#include "color.h"
#include "jobs.h"
#include "noise.h"
#include "rng.h"
#include "vec3.h"

namespace artgen {
namespace {

constexpr int kSize = 256;

struct FillStyle {
    Rgb dark;
    Rgb light;
    Rgb glint;
    std::uint32_t seed;
};

void writeFill(const Output& out, const FillStyle& style, const std::string& file) {
    Image img(kSize, kSize);
    img.flush();
    Rng speck(style.seed);
    for (int y = 0; y < kSize; ++y) {
        std::uint32_t* row = img.row(y);
        for (int x = 0; x < kSize; ++x) {
            // Every term repeats every 256 px so the slab texture tiles without seams.
            const double u = x / 64.0;
            const double v = y / 64.0;
            const double cloud = fbm2Periodic(u, v, 4, 4, style.seed);
            const double grain = noise2Periodic(x / 4.0, y / 4.0, 64, style.seed + 7);
            Rgb c = mix(style.dark, style.light, std::clamp(0.5 + cloud * 0.9, 0.0, 1.0));
            c = scale(c, 1.0 + grain * 0.05);
            // Faint diagonal brushing: (x + y) mod 32 keeps the stripes periodic.
            const double stripe = std::fmod(x + y, 32.0) / 32.0;
            c = mix(c, style.glint,
                    smoothstep(0.0, 0.12, stripe) * (1.0 - smoothstep(0.12, 0.3, stripe)) * 0.035);
            row[x] = packPremultiplied(c, 1.0);
        }
    }
    img.markDirty();
    {
        Canvas cr(img);
        for (int i = 0; i < 90; ++i) {
            const double x = speck.range(0, kSize);
            const double y = speck.range(0, kSize);
            const double r = speck.range(0.6, 1.6);
            const double a = speck.range(0.08, 0.25);
            for (int ox = -1; ox <= 1; ++ox) {
                for (int oy = -1; oy <= 1; ++oy) {
                    cairo_new_sub_path(cr);
                    cairo_arc(cr, x + ox * kSize, y + oy * kSize, r, 0, 6.2832);
                }
            }
            cairo_set_source_rgba(cr, style.glint.r, style.glint.g, style.glint.b, a);
            cairo_fill(cr);
        }
    }
    out.png(img, file);
}

}  // namespace

void addWallJobs(std::vector<Job>& jobs) {
    jobs.push_back({"walls", "wall fill", [](const Output& out) {
                        writeFill(out, {hex(0x0a1c28), hex(0x16384a), hex(0x7fe9ff), 31},
                                  "art/walls/wall_fill.png");
                    }});
    jobs.push_back({"walls", "hurdle fill", [](const Output& out) {
                        writeFill(out, {hex(0x170f2e), hex(0x2e1f52), hex(0xd3a6ff), 32},
                                  "art/walls/hurdle_fill.png");
                    }});
}

}  // namespace artgen
