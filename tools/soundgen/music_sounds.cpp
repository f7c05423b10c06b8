// Musical cues: the win arpeggio, the lose phrase and the ambient loop.
#include <cmath>
#include <numbers>

#include "sounds.h"

namespace soundgen {
namespace {

/// A soft pluck: a few harmonics, each fading on its own.
Buffer pluck(double hz, double seconds, double tau) {
    return bellTone(hz, seconds, {1.0, 2.0, 3.0, 4.0}, {1.0, 0.35, 0.12, 0.05}, tau);
}

}  // namespace

Buffer makeWin() {
    // C5 E5 G5 C6, then a held E6 over G5 for the finish.
    Buffer out = silence(1.3);
    const double notes[] = {523.25, 659.26, 783.99, 1046.5};
    for (int k = 0; k < 4; ++k) {
        mixInto(out, pluck(notes[k], 0.7, 0.22), samplesFor(0.11 * k), 0.8);
    }
    mixInto(out, pluck(1318.5, 0.85, 0.4), samplesFor(0.46), 0.6);
    mixInto(out, pluck(783.99, 0.85, 0.4), samplesFor(0.46), 0.4);
    out.resize(static_cast<std::size_t>(samplesFor(1.3)));
    return out;
}

Buffer makeLose() {
    // G4 -> E4 -> C4, legato and mellow, the last note sagging.
    const double notes[] = {392.0, 329.63, 261.63};
    const double step = 0.3;
    Buffer out = silence(1.4);
    Biquad mellow = Biquad::lowPass(1400.0);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const int k = std::min(2, static_cast<int>(t / step));
        const double local = t - k * step;
        double hz = notes[k];
        if (k == 2) hz *= 1.0 - 0.04 * std::min(1.0, local / 0.8);
        hz *= 1.0 + 0.006 * std::sin(kTwoPi * 5.0 * t);
        phase += kTwoPi * hz / kRate;
        // Triangle-ish: odd harmonics that fall off fast.
        const double tone =
            std::sin(phase) - std::sin(3.0 * phase) / 9.0 + std::sin(5.0 * phase) / 25.0;
        // Each note eases out just before the next eases in, so the joins never click.
        const double release = k < 2 ? 1.0 - attackRamp(local - (step - 0.045), 0.045) : 1.0;
        const double body = k < 2 ? 0.85 + 0.15 * decay(local, 0.1) : decay(local, 0.45);
        const double env = attackRamp(local, 0.03) * body * release;
        out[i] = mellow.process(tone) * env * attackRamp(t, 0.01);
    }
    return out;
}

Buffer makeAmbientLoop() {
    constexpr double kLoopSec = 16.0;
    const std::size_t n = static_cast<std::size_t>(samplesFor(kLoopSec));
    Buffer out(n, 0.0);
    // Every frequency is a whole number of cycles per loop (a multiple of 1/16 Hz) and every
    // slow movement has a period that divides 16 s, so sample n wraps exactly onto sample 0.
    auto snap = [&](double hz) { return std::round(hz * kLoopSec) / kLoopSec; };
    struct Voice {
        double hz;
        double level;
        int chord;  // 0 = A minor add9, 1 = F major 7
    };
    const Voice voices[] = {
        {110.0, 0.5, 0},   {164.81, 0.35, 0}, {220.0, 0.3, 0},   {261.63, 0.22, 0},
        {329.63, 0.18, 0}, {493.88, 0.1, 0},  {87.31, 0.5, 1},   {130.81, 0.35, 1},
        {174.61, 0.3, 1},  {220.0, 0.22, 1},  {329.63, 0.18, 1}, {392.0, 0.1, 1},
    };
    for (const Voice& v : voices) {
        const double f = snap(v.hz);
        // A second copy two cycles per loop higher gives a slow, gentle chorus.
        const double g = f + 2.0 / kLoopSec;
        for (std::size_t i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double crossfade = 0.5 + 0.5 * std::cos(kTwoPi * t / kLoopSec);
            const double w = v.chord == 0 ? crossfade : 1.0 - crossfade;
            const double breath = 0.85 + 0.15 * std::sin(kTwoPi * 4.0 * t / kLoopSec + v.hz);
            const double s = std::sin(kTwoPi * f * t) + std::sin(kTwoPi * g * t + 1.0) +
                             0.2 * std::sin(kTwoPi * 2.0 * f * t);
            out[i] += v.level * w * breath * s;
        }
    }
    // Soft air: filtered noise run round the loop twice so the filter state wraps too.
    Noise noise(77);
    Buffer raw(n);
    for (double& s : raw) s = noise.white();
    Biquad air = Biquad::bandPass(700.0, 0.8);
    Biquad air2 = Biquad::lowPass(1800.0);
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < n; ++i) {
            const double y = air2.process(air.process(raw[i]));
            if (pass == 1) {
                const double t = static_cast<double>(i) / kRate;
                out[i] += y * 0.25 * (0.6 + 0.4 * std::sin(kTwoPi * 2.0 * t / kLoopSec));
            }
        }
    }
    // A few far-off bell notes; their tails wrap round the end into the start.
    const double bells[][2] = {{1.2, 880.0},   {4.9, 1318.5},  {7.6, 1046.5},
                               {10.1, 1760.0}, {12.8, 1174.7}, {14.9, 1568.0}};
    for (const auto& b : bells) {
        const Buffer tone = bellTone(snap(b[1]), 4.0, {1.0, 2.0, 3.0}, {1.0, 0.2, 0.05}, 1.1);
        const std::size_t start = static_cast<std::size_t>(samplesFor(b[0]));
        for (std::size_t i = 0; i < tone.size(); ++i) out[(start + i) % n] += 0.35 * tone[i];
    }
    return out;
}

}  // namespace soundgen
