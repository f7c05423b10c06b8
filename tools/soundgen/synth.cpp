/*
 * Supplies the building blocks of the synthesized sounds: seeded noise, filter designs, envelopes,
 * mixing and soft clipping. Times in seconds become sample counts through samplesFor, which sizes
 * the buffers and places sounds in them. Filters are designed once and may be retuned during a
 * sweep, while their past samples stay in the Biquad. Noise and filters carry state, so the order
 * and number of calls shape the result.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {

// Rounds to the nearest sample, so a product that lands just under a whole number does not lose
// one.
int samplesFor(double seconds) {
    return static_cast<int>(std::lround(seconds * kRate));
}

Buffer silence(double seconds) {
    return Buffer(static_cast<std::size_t>(samplesFor(seconds)), 0.0);
}

double Noise::unit() {
    // Only the counter is stored; the mixing works on a copy. The top 53 bits, scaled by 2^-53,
    // fill a double exactly, so the result can be 0 but never 1.
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
}

double Noise::white() {
    return unit() * 2.0 - 1.0;
}

namespace {

// Coefficients already divided by a0, as the Biquad constructor expects.
struct Coeffs {
    double b0, b1, b2, a1, a2;
};

Coeffs designLowPass(double hz, double q) {
    const double w = 2.0 * std::numbers::pi * hz / kRate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double c = std::cos(w);
    const double a0 = 1.0 + alpha;
    return {(1.0 - c) / 2.0 / a0, (1.0 - c) / a0, (1.0 - c) / 2.0 / a0, -2.0 * c / a0,
            (1.0 - alpha) / a0};
}

Coeffs designBandPass(double hz, double q) {
    const double w = 2.0 * std::numbers::pi * hz / kRate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double c = std::cos(w);
    const double a0 = 1.0 + alpha;
    return {alpha / a0, 0.0, -alpha / a0, -2.0 * c / a0, (1.0 - alpha) / a0};
}

}  // namespace

Biquad Biquad::lowPass(double hz, double q) {
    const Coeffs c = designLowPass(hz, q);
    return {c.b0, c.b1, c.b2, c.a1, c.a2};
}

Biquad Biquad::highPass(double hz, double q) {
    const double w = 2.0 * std::numbers::pi * hz / kRate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double c = std::cos(w);
    const double a0 = 1.0 + alpha;
    return {(1.0 + c) / 2.0 / a0, -(1.0 + c) / a0, (1.0 + c) / 2.0 / a0, -2.0 * c / a0,
            (1.0 - alpha) / a0};
}

Biquad Biquad::bandPass(double hz, double q) {
    const Coeffs c = designBandPass(hz, q);
    return {c.b0, c.b1, c.b2, c.a1, c.a2};
}

void Biquad::retuneBandPass(double hz, double q) {
    const Coeffs c = designBandPass(hz, q);
    // Replaces the coefficients only. Clearing the stored inputs and outputs as well would break
    // the signal at each retune.
    b0_ = c.b0;
    b1_ = c.b1;
    b2_ = c.b2;
    a1_ = c.a1;
    a2_ = c.a2;
}

void Biquad::retuneLowPass(double hz, double q) {
    const Coeffs c = designLowPass(hz, q);
    b0_ = c.b0;
    b1_ = c.b1;
    b2_ = c.b2;
    a1_ = c.a1;
    a2_ = c.a2;
}

double decay(double t, double tau) {
    return std::exp(-t / tau);
}

double attackRamp(double t, double attack) {
    // Testing this first means an attack of 0 returns 1 and never reaches the division.
    if (t >= attack) return 1.0;
    if (t <= 0.0) return 0.0;
    return 0.5 - 0.5 * std::cos(std::numbers::pi * t / attack);
}

void mixInto(Buffer& dst, const Buffer& src, int offset, double gain) {
    // The offset must not be negative, as the cast would turn it into a huge index.
    const std::size_t end = static_cast<std::size_t>(offset) + src.size();
    if (dst.size() < end) dst.resize(end, 0.0);
    for (std::size_t i = 0; i < src.size(); ++i)
        dst[static_cast<std::size_t>(offset) + i] += src[i] * gain;
}

void softClip(Buffer& samples, double drive) {
    double p = 0.0;
    for (double s : samples) p = std::max(p, std::abs(s));
    // Silent or empty buffers stop here, before the division by the peak.
    if (p <= 0.0) return;
    const double norm = std::tanh(drive);
    // Dividing by tanh(drive) puts the peak back at 1. With drive 2.5, a sample at half the peak
    // rises to about 0.86.
    for (double& s : samples) s = std::tanh(drive * s / p) / norm;
}

// Needs at least as many amps as ratios, since both are read with the same index.
Buffer bellTone(double hz, double seconds, const std::vector<double>& ratios,
                const std::vector<double>& amps, double tau) {
    Buffer out = silence(seconds);
    const double twoPi = 2.0 * std::numbers::pi;
    for (std::size_t p = 0; p < ratios.size(); ++p) {
        const double f = hz * ratios[p];
        // Partials at or above half the sample rate would fold back as false lower tones: 6000 Hz
        // * 3.9 = 23400 Hz is dropped.
        if (f >= kRate / 2.0) continue;
        // Higher partials fade faster, as on a real bell.
        const double partialTau = tau / (1.0 + 0.6 * p);
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            out[i] +=
                amps[p] * std::sin(twoPi * f * t) * decay(t, partialTau) * attackRamp(t, 0.002);
        }
    }
    return out;
}

}  // namespace soundgen
