/*
 * Draws a shaded planet ball into an image, either singly or as the frames of one full turn. A
 * ShadingPlan first works out, for a given size and outline, where each sub-sample of the ball
 * looks and how it is lit; its render method then asks a callback for the surface colour of those
 * samples and blends them into pixels. Because the light is fixed to the view and not to the
 * planet, one plan serves a whole spin, and turning the planet only shifts the longitude looked up
 * in the shared PlanetMap.
 */
#include "planet.h"

#include <cmath>
#include <numbers>

#include "planet_map.h"
#include "planet_surface.h"
#include "shapes.h"
#include "vec3.h"

namespace artgen {

// The text becomes part of the output paths built in planets.cpp, so changing a case renames the
// written images.
std::string planetName(PlanetKind kind) {
    switch (kind) {
        case PlanetKind::Mercury:
            return "Mercury";
        case PlanetKind::Venus:
            return "Venus";
        case PlanetKind::Earth:
            return "Earth";
        case PlanetKind::Mars:
            return "Mars";
        case PlanetKind::Jubiter:
            return "Jubiter";
        case PlanetKind::Neptune:
            return "Neptune";
        case PlanetKind::Pluto:
            return "Pluto";
    }
    return "";
}

Rgb planetBaseColor(PlanetKind kind) {
    switch (kind) {
        case PlanetKind::Mercury:
            return hex(0x9a99a3);
        case PlanetKind::Venus:
            return hex(0xe0a040);
        case PlanetKind::Earth:
            return hex(0x2f86d6);
        case PlanetKind::Mars:
            return hex(0xd9572b);
        case PlanetKind::Jubiter:
            return hex(0xd2a46e);
        case PlanetKind::Neptune:
            return hex(0x2c4fd1);
        case PlanetKind::Pluto:
            return hex(0xc9d6e2);
    }
    return {};
}

namespace {

const Vec3 kLight = normalized({-0.52, 0.62, 0.58});
// Halfway between the light and a viewer at (0, 0, 1): both are unit vectors, so adding 1 to z and
// normalising bisects the angle. It must stay below kLight, which has to be initialised first.
const Vec3 kHalf = normalized({kLight.x, kLight.y, kLight.z + 1.0});
const Vec3 kRimLight = normalized({0.75, -0.62, 0.0});

/// The view-space part of one sub-sample: where it looks on the map and how it is lit.
struct Sample {
    Vec3 normal;
    double lon;
    double lat;
    double light;
    double cool;
    double spec;
    double rim;
    double edge;
    double cover;
};

constexpr int kSub = 2;

/// Precomputes lighting for every sub-sample of a size x size ball; the same for any surface.
/// Pixels near the silhouette or the outline get 2 x 2 sub-samples, the smooth interior one.
class ShadingPlan {
  public:
    ShadingPlan(int size, double outlinePx) : size_(size) {
        const double centre = size / 2.0;
        const double radius = size / 2.0 - 2.0;
        const double outline = outlinePx > 0.0 ? outlinePx : std::max(2.0, size / 64.0);
        const double inner = radius - outline;
        // One entry per pixel plus a closing one, so pixel p owns the samples from starts_[p] up
        // to but not including starts_[p + 1].
        starts_.reserve(static_cast<std::size_t>(size) * size + 1);
        for (int py = 0; py < size; ++py) {
            for (int px = 0; px < size; ++px) {
                // Recorded before the early continue below, so a pixel outside the ball gets an
                // empty range and the index still equals py * size + px.
                starts_.push_back(static_cast<std::uint32_t>(samples_.size()));
                const double dc = std::hypot(px + 0.5 - centre, py + 0.5 - centre);
                if (dc > radius + 1.0) continue;
                // A 256 px ball has radius 126, a default outline of 4 and inner 122, so pixels
                // closer than 120.5 to the centre take one sample. Even their corners stay short
                // of 121.4, where the outline blend begins.
                const bool smooth = dc < inner - 1.5;
                const int sub = smooth ? 1 : kSub;
                for (int s = 0; s < sub * sub; ++s) {
                    const double x = px + (s % sub + 0.5) / sub - centre;
                    const double y = py + (s / sub + 0.5) / sub - centre;
                    addSample(x, y, radius, inner);
                }
            }
        }
        starts_.push_back(static_cast<std::uint32_t>(samples_.size()));
    }

    template <typename Albedo>
    Image render(Rgb outlineColor, Albedo&& albedo) const {
        Image img(size_, size_);
        img.flush();
        std::size_t p = 0;
        for (int py = 0; py < size_; ++py) {
            std::uint32_t* row = img.row(py);
            for (int px = 0; px < size_; ++px, ++p) {
                const std::uint32_t begin = starts_[p];
                const std::uint32_t end = starts_[p + 1];
                double r = 0.0, g = 0.0, b = 0.0, a = 0.0;
                for (std::uint32_t i = begin; i < end; ++i) {
                    const Sample& sm = samples_[i];
                    // Such a sample has no normal or lighting filled in, yet it still counts in
                    // the divisor for alpha below.
                    if (sm.cover <= 0.0) continue;
                    Rgb c = scale(albedo(sm), sm.light);
                    c = mix(c, Rgb{c.r * 0.78, c.g * 0.82, c.b * 1.18}, sm.cool);
                    c = {c.r + sm.spec, c.g + sm.spec, c.b + sm.spec};
                    // Light alone can reach 1.14 and the highlight adds up to 0.2, so the colour
                    // is clamped before the rim and outline are mixed in.
                    c = mix(clamp01(c), hex(0x9fb8ff), sm.rim);
                    c = mix(c, outlineColor, sm.edge);
                    r += c.r * sm.cover;
                    g += c.g * sm.cover;
                    b += c.b * sm.cover;
                    a += sm.cover;
                }
                const double count = static_cast<double>(end - begin);
                // Colour is averaged by cover, alpha over the full sample count: covers 1, 1, 0.5
                // and 0 give a = 2.5, so the sums are divided by 2.5 and alpha is 0.625. An empty
                // pixel has a = 0 and skips both divisions.
                row[px] = a > 0.0 ? packPremultiplied({r / a, g / a, b / a}, a / count) : 0U;
            }
        }
        img.markDirty();
        return img;
    }

  private:
    void addSample(double x, double y, double radius, double inner) {
        const double dist = std::sqrt(x * x + y * y);
        Sample out{};
        // A one-pixel ramp across the silhouette: with radius 126, distance 125.5 gives 1, 126
        // gives 0.5 and 126.5 gives 0.
        out.cover = std::clamp(radius - dist + 0.5, 0.0, 1.0);
        if (out.cover > 0.0) {
            double dx = x / radius;
            // Image rows grow downwards while the normals and light vectors use y up.
            double dy = -y / radius;
            double d2 = dx * dx + dy * dy;
            // Sub-samples just past the edge take the colour of the edge itself.
            if (d2 > 0.9995) {
                const double k = std::sqrt(0.9995 / d2);
                dx *= k;
                dy *= k;
                d2 = 0.9995;
            }
            const Vec3 n{dx, dy, std::sqrt(1.0 - d2)};
            out.normal = n;
            // Longitude 0 faces the viewer and grows to the right, the same convention as
            // longitude() in planet_surface.cpp.
            out.lon = std::atan2(n.x, n.z);
            out.lat = std::asin(n.y);
            // Wrapped Lambert keeps the night side readable instead of black.
            const double w = std::clamp((dot(n, kLight) + 0.3) / 1.3, 0.0, 1.0);
            out.light = 0.14 + 1.0 * std::pow(w, 1.35);
            out.cool = (1.0 - w) * 0.8;
            out.spec = std::pow(std::max(0.0, dot(n, kHalf)), 36.0) * 0.2;
            // A cool bounce light on the lower right edge lifts the ball off the dark sky.
            out.rim = std::pow(1.0 - n.z, 2.2) * std::max(0.0, dot(n, kRimLight)) * 0.45;
            out.edge = smoothstep(inner - 0.6, inner + 0.6, dist);
        }
        samples_.push_back(out);
    }

    int size_;
    std::vector<Sample> samples_;
    std::vector<std::uint32_t> starts_;
};

Rgb outlineFor(PlanetKind kind, bool infected) {
    const Rgb base = planetBaseColor(kind);
    return mix(darker(infected ? mix(base, hex(0x5a9a20), 0.2) : base, 0.7), kInk, 0.35);
}

}  // namespace

Image renderPlanet(PlanetKind kind, int size, const PlanetLook& look) {
    const ShadingPlan plan(size, look.outlinePx);
    const PlanetMap& map = planetMap(kind);
    const double spin = look.spinTurns * 2.0 * std::numbers::pi;
    return plan.render(outlineFor(kind, look.infected), [&](const Sample& s) {
        // Subtracting the spin makes a feature at map longitude L appear at view longitude L +
        // spin. The sick layer gets the unspun normal, so its spots keep their place in the view
        // whatever the spin.
        const Rgb healthy = map.sample(s.lon - spin, s.lat);
        return look.infected ? infectedAlbedo(healthy, s.normal) : healthy;
    });
}

std::vector<Image> renderSpinFrames(PlanetKind kind, int size, int frames) {
    const ShadingPlan plan(size, 0.0);
    const PlanetMap& map = planetMap(kind);
    std::vector<Image> out;
    out.reserve(static_cast<std::size_t>(frames));
    for (int f = 0; f < frames; ++f) {
        // The last frame stops one step short of a full turn, so a loop shows no frame twice: 16
        // frames step by 22.5 degrees and end at 337.5.
        const double spin = 2.0 * std::numbers::pi * f / frames;
        out.push_back(plan.render(outlineFor(kind, false), [&](const Sample& s) {
            return map.sample(s.lon - spin, s.lat);
        }));
    }
    return out;
}

}  // namespace artgen
