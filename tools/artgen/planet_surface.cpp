/*
 * Computes planet colours from noise, craters and bands at a point on the unit sphere. Noise is
 * read at the 3-D position and not at longitude and latitude, so it has no seam and no pinching at
 * the poles. Each planet function starts from a base blend and lays further features over it, so
 * the order of the mixes decides what covers what. Crater and spot lists come from fixed seeds and
 * are built on first use, which keeps the output the same from run to run. The infected look is a
 * separate layer applied to a finished colour.
 */
#include "planet_surface.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "noise.h"
#include "rng.h"

namespace artgen {
namespace {

struct Crater {
    Vec3 centre;
    double radius;  // angular radius in radians
    double depth;   // 0..1 darkening of the floor
    double reach;   // cosine of the outer edge of the ejecta
};

// The draws per crater run in a fixed order of latitude, longitude, size and depth; adding or
// moving one reshuffles the craters after it.
std::vector<Crater> makeCraters(std::uint64_t seed, int count, double minR, double maxR,
                                double depth) {
    Rng rng(seed);
    std::vector<Crater> craters;
    craters.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // The arcsine of an even spread in height spreads the centres evenly over the sphere's
        // area instead of crowding them at the poles.
        const double lat = std::asin(rng.range(-0.95, 0.95));
        const double lon = rng.range(0.0, 2.0 * std::numbers::pi);
        // Many small craters, few big ones.
        const double t = rng.unit();
        // Cubing t favours small sizes: with the Mercury range 0.04 to 0.26, t = 0.5 gives only
        // 0.0675.
        const double radius = minR + (maxR - minR) * t * t * t;
        craters.push_back(
            {fromLatLon(lat, lon), radius, depth * rng.range(0.6, 1.0), std::cos(radius * 1.35)});
    }
    return craters;
}

/// Multiplier for the albedo from the crater field: dark floors, bright narrow rims.
double craterShade(const std::vector<Crater>& craters, Vec3 q) {
    double shade = 1.0;
    for (const Crater& c : craters) {
        const double d = dot(q, c.centre);
        // Comparing cosines rejects distant craters without an acos. The reach is cos(1.35 *
        // radius), the same 1.35 at which the rim below fades to nothing, so the cut leaves no
        // visible step.
        if (d < c.reach) continue;
        // Rounding can push the dot product of two unit vectors just above 1, where acos would
        // return NaN.
        const double t = std::acos(std::min(1.0, d)) / c.radius;
        // Bowl: darkest in the middle, lifting towards a bright rim, fading into ejecta.
        const double bowl = 1.0 - c.depth * (1.0 - 0.5 * t * t) * (1.0 - smoothstep(0.82, 0.95, t));
        // With depth 0.26 the centre (t = 0) gives bowl 0.74 and rim 0, while the crest (t = 1)
        // gives bowl 1 and rim 0.234, a brightening to 1.234.
        const double rim =
            c.depth * 0.9 * smoothstep(0.8, 0.95, t) * (1.0 - smoothstep(1.0, 1.35, t));
        shade *= bowl + rim;
    }
    return shade;
}

double latitude(Vec3 q) {
    return std::asin(std::clamp(q.y, -1.0, 1.0));
}

double longitude(Vec3 q) {
    return std::atan2(q.x, q.z);
}

// Brings an angle into the range from -pi up to but not including pi. fmod keeps the sign of its
// input, hence the correction: -3 pi / 2 becomes -pi / 2 after the shift, then 3 pi / 2, and comes
// out as pi / 2.
double wrapAngle(double a) {
    const double twoPi = 2.0 * std::numbers::pi;
    a = std::fmod(a + std::numbers::pi, twoPi);
    if (a < 0.0) a += twoPi;
    return a - std::numbers::pi;
}

Rgb mercury(Vec3 q) {
    static const std::vector<Crater> craters = makeCraters(11, 55, 0.04, 0.26, 0.26);
    const double n = fbm3(q.x * 3.0, q.y * 3.0, q.z * 3.0, 5, 101);
    Rgb c = mix(hex(0x6f6e78), hex(0xb9b8c2), std::clamp(0.5 + 0.9 * n, 0.0, 1.0));
    const double fine = fbm3(q.x * 12.0, q.y * 12.0, q.z * 12.0, 3, 102);
    c = scale(c, 1.0 + 0.12 * fine);
    return scale(c, craterShade(craters, q));
}

Rgb venus(Vec3 q) {
    const double warp = fbm3(q.x * 2.2, q.y * 2.2, q.z * 2.2, 5, 201);
    // Latitude makes the stripes and the noise bends them. Times 2.4 below, latitude counts
    // 10.8-fold, about 5.4 light and dark cycles from pole to pole.
    const double v = latitude(q) * 4.5 + warp * 2.6;
    const double t = 0.5 + 0.5 * std::sin(v * 2.4);
    Rgb c = mix(hex(0xc8741c), hex(0xf6cd72), t);
    const double swirl = fbm3(q.x * 5.0 + warp, q.y * 5.0, q.z * 5.0, 4, 202);
    c = mix(c, hex(0xfbe4a8), std::clamp(swirl * 0.9, 0.0, 0.45));
    return c;
}

Rgb earth(Vec3 q) {
    // This one height field decides land against sea, lightens the water near land and places the
    // shallow rim, so those features line up.
    const double land = fbm3(q.x * 1.5 + 3.1, q.y * 1.5, q.z * 1.5, 6, 301);
    const double depth = fbm3(q.x * 4.0, q.y * 4.0, q.z * 4.0, 3, 302);
    Rgb ocean = mix(hex(0x1c56b0), hex(0x3aa0e6), std::clamp(0.55 + depth + land * 1.5, 0.0, 1.0));
    const double dry = fbm3(q.x * 3.0, q.y * 3.0 + 7.0, q.z * 3.0, 4, 303);
    Rgb ground = mix(hex(0x2f8f3a), hex(0x86c24a), std::clamp(0.5 + dry * 1.6, 0.0, 1.0));
    ground = mix(ground, hex(0xcdb36e), smoothstep(0.12, 0.3, dry));
    const double coast = smoothstep(0.03, 0.06, land);
    Rgb c = mix(ocean, ground, coast);
    // Shallow water around the coasts reads as a bright rim.
    c = mix(c, hex(0x5cc8ee), (1.0 - coast) * smoothstep(-0.05, 0.03, land) * 0.6);
    // The absolute height gives both poles a cap, starting at roughly 57 degrees and solid by 62;
    // the dryness noise roughens its edge.
    const double ice = smoothstep(0.84, 0.88, std::abs(q.y) + 0.06 * dry);
    c = mix(c, hex(0xf2f8ff), ice);
    // Scaling y more than x and z squeezes the noise vertically, which draws clouds out along the
    // parallels. They are mixed in last and so cover land, sea and ice alike.
    const double cloud = fbm3(q.x * 2.6 + 9.0, q.y * 4.0, q.z * 2.6, 5, 304);
    c = mix(c, hex(0xffffff), smoothstep(0.12, 0.3, cloud) * 0.75);
    return c;
}

Rgb mars(Vec3 q) {
    static const std::vector<Crater> craters = makeCraters(41, 18, 0.06, 0.22, 0.2);
    const double n = fbm3(q.x * 2.0, q.y * 2.0, q.z * 2.0, 5, 401);
    Rgb c = mix(hex(0xd8602e), hex(0xe98a4a), std::clamp(0.5 + n, 0.0, 1.0));
    c = mix(c, hex(0x8c3420), smoothstep(0.05, 0.2, n) * 0.8);
    const double fine = fbm3(q.x * 10.0, q.y * 10.0, q.z * 10.0, 3, 402);
    c = scale(c, 1.0 + 0.1 * fine);
    c = scale(c, craterShade(craters, q));
    // q.y is signed here, so only the north gets ice, and mixing it in after the crater shading
    // lets the cap hide the craters under it.
    const double ice = smoothstep(0.9, 0.93, q.y + 0.04 * fine);
    return mix(c, hex(0xfff4ea), ice);
}

Rgb jubiter(Vec3 q) {
    static const std::array<Rgb, 12> bands = {
        hex(0xf4e6c8), hex(0xc9925a), hex(0xead3a6), hex(0xa8683c), hex(0xf0dcb4), hex(0xd3a06a),
        hex(0xf7ecd6), hex(0xb87a48), hex(0xe6c898), hex(0x9a5e36), hex(0xefdcba), hex(0xc48a56)};
    const double warp = fbm3(q.x * 3.0, q.y * 1.4, q.z * 3.0, 5, 501);
    const double lat = latitude(q);
    // Band position, rising from south to north. On the equator without warp it is 5.5 + 0.3 =
    // 5.8: band 5, with the last 0.8 of the way mixing in about 20% of band 6.
    const double b = (lat / std::numbers::pi + 0.5) * 11.0 + warp * 0.9 + 0.3;
    const double fb = std::floor(b);
    // The offset and the warp can carry b past either end of the table, so both indices are
    // clamped.
    const int i = std::clamp(static_cast<int>(fb), 0, 11);
    const int j = std::clamp(i + 1, 0, 11);
    // Crisp band edges with a little turbulence inside each band.
    Rgb c = mix(bands[static_cast<std::size_t>(i)], bands[static_cast<std::size_t>(j)],
                smoothstep(0.72, 1.0, b - fb));
    const double fine = fbm3(q.x * 7.0, q.y * 22.0, q.z * 7.0, 3, 502);
    c = scale(c, 1.0 + 0.1 * fine);
    // The great storm: an oval in latitude/longitude.
    const double dl = wrapAngle(longitude(q) - 0.6) / 0.42;
    // The storm sits at longitude 0.6 and latitude -0.36; dividing by the half-widths 0.42 and
    // 0.17 turns the oval into a unit circle, with r = 1 near its edge.
    const double dp = (lat + 0.36) / 0.17;
    const double r = std::sqrt(dl * dl + dp * dp) + 0.12 * warp;
    // These edges run from high to low, so each blend grows towards the centre: a pale collar
    // first, then the red body over it, then a lighter core.
    c = mix(c, hex(0xf7ead2), smoothstep(1.3, 1.05, r) * 0.9);
    c = mix(c, hex(0xc4532c), smoothstep(0.98, 0.8, r));
    c = mix(c, hex(0xe27a4c), smoothstep(0.5, 0.1, r) * 0.6);
    return c;
}

Rgb neptune(Vec3 q) {
    const double warp = fbm3(q.x * 2.5, q.y * 1.5, q.z * 2.5, 4, 601);
    const double lat = latitude(q);
    const double t = 0.5 + 0.5 * std::sin(lat * 6.0 + warp * 1.8);
    Rgb c = mix(hex(0x1f3aa6), hex(0x3d70e0), t);
    // The wrap measures the shorter way round to the dark spot at longitude -1.2, so its shape
    // does not break where longitude jumps from pi to -pi.
    const double dl = wrapAngle(longitude(q) + 1.2) / 0.38;
    const double dp = (lat + 0.3) / 0.16;
    const double r = std::sqrt(dl * dl + dp * dp);
    c = mix(c, hex(0x12226e), smoothstep(1.0, 0.7, r));
    const double streak = noise3(q.x * 2.4, q.y * 16.0, q.z * 2.4, 602) +
                          0.4 * noise3(q.x * 6.0, q.y * 30.0, q.z * 6.0, 603);
    c = mix(c, hex(0xe6f2ff), smoothstep(0.35, 0.6, streak) * 0.85);
    return c;
}

Rgb pluto(Vec3 q) {
    static const std::vector<Crater> craters = makeCraters(71, 14, 0.05, 0.16, 0.14);
    const double n = fbm3(q.x * 2.2, q.y * 2.2, q.z * 2.2, 5, 701);
    Rgb c = mix(hex(0xcfdbe6), hex(0xf4f7fb), std::clamp(0.5 + n, 0.0, 1.0));
    c = mix(c, hex(0xc4a585), smoothstep(0.08, 0.22, n) * 0.75);
    const double fine = fbm3(q.x * 9.0, q.y * 9.0, q.z * 9.0, 3, 702);
    c = scale(c, 1.0 + 0.06 * fine);
    return scale(c, craterShade(craters, q));
}

struct Spot {
    Vec3 centre;
    double radius;
};

std::vector<Spot> makeSpots() {
    Rng rng(2024);
    std::vector<Spot> spots;
    for (int i = 0; i < 60; ++i) {
        const double lat = std::asin(rng.range(-0.9, 0.9));
        const double lon = rng.range(-std::numbers::pi, std::numbers::pi);
        const Vec3 c = fromLatLon(lat, lon);
        // Drawn before the test below so that rejected spots use up the same number of draws;
        // changing the clear window then leaves the remaining spots where they were.
        const double radius = rng.range(0.06, 0.16);
        // Keep the middle of the front clear: the face goes there.
        if (c.z > 0.45 && std::abs(c.x) < 0.62 && c.y > -0.55 && c.y < 0.5) continue;
        spots.push_back({c, radius});
    }
    return spots;
}

}  // namespace

Rgb planetAlbedo(PlanetKind kind, Vec3 q) {
    switch (kind) {
        case PlanetKind::Mercury:
            return mercury(q);
        case PlanetKind::Venus:
            return venus(q);
        case PlanetKind::Earth:
            return earth(q);
        case PlanetKind::Mars:
            return mars(q);
        case PlanetKind::Jubiter:
            return jubiter(q);
        case PlanetKind::Neptune:
            return neptune(q);
        case PlanetKind::Pluto:
            return pluto(q);
    }
    return {};
}

Rgb infectedAlbedo(Rgb healthy, Vec3 q) {
    static const std::vector<Spot> spots = makeSpots();
    const double lum = 0.3 * healthy.r + 0.55 * healthy.g + 0.15 * healthy.b;
    const Rgb sick = mix(hex(0x4c8a1e), hex(0xb8e35a), std::clamp(lum * 1.2, 0.0, 1.0));
    // The sick complexion is strong where the face sits, at the front, and only a light green
    // cast towards the rim, so the planet's own colours still tell the targets apart (a heavy
    // wash all over made Mercury, Venus, Jubiter and Pluto the same yellow-green). The pustules
    // say "infected".
    const double front = (1.0 - smoothstep(0.4, 0.55, std::abs(q.x))) *
                         (1.0 - smoothstep(0.35, 0.5, q.y)) * smoothstep(0.45, 0.6, q.z);
    Rgb c = mix(healthy, sick, 0.2 + 0.35 * front);
    for (const Spot& s : spots) {
        const double d = dot(q, s.centre);
        // 1.3 is also where the dark ring below fades out, so skipping farther points cuts nothing
        // visible.
        if (d < std::cos(s.radius * 1.3)) continue;
        const double t = std::acos(std::min(1.0, d)) / s.radius;
        // A dark ring round a raised yellow-green pustule.
        c = mix(c, hex(0x355f12), smoothstep(1.3, 1.0, t) * 0.8);
        c = mix(c, hex(0xc9ec4c), smoothstep(0.85, 0.65, t));
        c = mix(c, hex(0xf2ffb0), smoothstep(0.4, 0.1, t) * 0.7);
    }
    return c;
}

}  // namespace artgen
