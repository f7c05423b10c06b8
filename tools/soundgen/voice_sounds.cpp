// Voices of the target characters: coughs and a laugh.
#include <cmath>
#include <numbers>

#include "sounds.h"

namespace soundgen {
namespace {

struct CoughBurst {
    double start;   // seconds
    double length;  // seconds
    double pitch;   // Hz of the voiced rasp
    double level;
};

struct CoughStyle {
    std::uint64_t seed;
    double formant1;
    double formant2;
    std::vector<CoughBurst> bursts;
};

/// One cough: breathy noise through two vocal formants, with a little voiced rasp.
void addBurst(Buffer& out, const CoughStyle& style, const CoughBurst& b, Noise& noise) {
    Biquad f1 = Biquad::bandPass(style.formant1, 2.5);
    Biquad f2 = Biquad::bandPass(style.formant2, 3.0);
    Biquad air = Biquad::lowPass(3500.0);
    Biquad voiceFilter = Biquad::lowPass(900.0);
    const std::size_t s0 = static_cast<std::size_t>(samplesFor(b.start));
    const std::size_t n = static_cast<std::size_t>(samplesFor(b.length));
    double phase = 0.0;
    for (std::size_t i = 0; i < n && s0 + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Hard onset, short hold, quick decay: the shape of a cough.
        const double env = attackRamp(t, 0.006) * (t < 0.035 ? 1.0 : decay(t - 0.035, 0.07));
        const double w = noise.white();
        const double breath = 1.4 * f1.process(w) + 0.9 * f2.process(w) + 0.25 * air.process(w);
        phase += kTwoPi * b.pitch * (1.0 - 0.25 * t / b.length) / kRate;
        const double saw = 2.0 * (phase / kTwoPi - std::floor(phase / kTwoPi + 0.5));
        const double voice = voiceFilter.process(saw) * 0.35 * (1.0 + 0.5 * w);
        out[s0 + i] += b.level * env * (breath + voice);
    }
}

}  // namespace

Buffer makeCough(int variant) {
    static const CoughStyle styles[] = {
        {101, 650.0, 1500.0, {{0.0, 0.32, 180.0, 1.0}}},
        {202, 720.0, 1700.0, {{0.0, 0.22, 210.0, 1.0}, {0.26, 0.3, 195.0, 0.8}}},
        {303,
         520.0,
         1250.0,
         {{0.0, 0.2, 130.0, 0.9}, {0.22, 0.2, 125.0, 1.0}, {0.46, 0.28, 118.0, 0.7}}},
    };
    const CoughStyle& style = styles[(variant - 1) % 3];
    const CoughBurst& last = style.bursts.back();
    Buffer out = silence(last.start + last.length + 0.05);
    Noise noise(style.seed);
    for (const CoughBurst& b : style.bursts) addBurst(out, style, b, noise);
    softClip(out, 2.0);
    return out;
}

Buffer makeLaugh() {
    // "Ha-ha-ha-ha-ha" with a silly pitch wobble, each syllable a little lower.
    constexpr int kSyllables = 5;
    const double rate = 0.16;
    Buffer out = silence(rate * kSyllables + 0.25);
    Noise noise(404);
    Biquad f1 = Biquad::bandPass(800.0, 3.0);
    Biquad f2 = Biquad::bandPass(1250.0, 4.0);
    Biquad breathFilter = Biquad::bandPass(1500.0, 1.0);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const int k = std::min(kSyllables - 1, static_cast<int>(t / rate));
        const double local = t - k * rate;
        const double env = attackRamp(local, 0.015) * decay(local, 0.07);
        const double pitch = (390.0 - 18.0 * k) * (1.0 + 0.07 * std::sin(kTwoPi * 11.0 * t));
        phase += kTwoPi * pitch / kRate;
        const double saw = 2.0 * (phase / kTwoPi - std::floor(phase / kTwoPi + 0.5));
        const double breath = breathFilter.process(noise.white()) * 0.5;
        const double voiced = 1.3 * f1.process(saw) + 0.8 * f2.process(saw);
        // The "h" at each syllable start is breath before the voice comes in.
        const double h = attackRamp(local, 0.004) * decay(local, 0.02);
        out[i] = env * voiced + (h + env * 0.3) * breath;
    }
    softClip(out, 1.5);
    return out;
}

}  // namespace soundgen
