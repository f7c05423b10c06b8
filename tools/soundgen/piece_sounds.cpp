// Sounds of the level pieces: the glass hurdle shattering, a switch clicking, a gate moving.
#include <cmath>
#include <numbers>

#include "sounds.h"

namespace soundgen {

Buffer makeGlassShatter() {
    Buffer out = silence(0.9);
    Noise noise(71);
    Noise tinkles(72);
    Biquad crack = Biquad::highPass(2800.0);
    Biquad body = Biquad::bandPass(5200.0, 1.5);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = tAt(i);
        const double n = noise.white();
        // The break: a sharp bright crack, then a short hiss of falling splinters.
        out[i] = crack.process(n) * decay(t, 0.025) * attackRamp(t, 0.0008) * 1.4 +
                 body.process(n) * decay(t, 0.16) * 0.5;
    }
    // Shards landing: small glassy pings, high and slightly out of tune with each other, thinning
    // out over the tail.
    for (int k = 0; k < 14; ++k) {
        const double at = 0.02 + 0.6 * std::pow(tinkles.unit(), 1.6);
        const double hz = 2600.0 + 3400.0 * tinkles.unit();
        const double gain = 0.35 * (1.0 - at) * (0.6 + 0.4 * tinkles.unit());
        mixInto(out, bellTone(hz, 0.18, {1.0, 2.41, 3.9}, {1.0, 0.4, 0.15}, 0.035), samplesFor(at),
                gain);
    }
    softClip(out, 1.4);
    return out;
}

Buffer makeSwitchClick() {
    // A firm two-part click (press, then latch) with a small rising blip that says "on".
    Buffer out = silence(0.22);
    Noise noise(81);
    Biquad click = Biquad::bandPass(3200.0, 2.5);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = tAt(i);
        const double n = click.process(noise.white());
        const double press = n * decay(t, 0.004);
        const double latch = t > 0.035 ? n * decay(t - 0.035, 0.003) * 0.8 : 0.0;
        out[i] = 1.6 * (press + latch);
    }
    double phase = 0.0;
    for (std::size_t i = static_cast<std::size_t>(samplesFor(0.05)); i < out.size(); ++i) {
        const double t = tAt(i) - 0.05;
        phase += kTwoPi * (880.0 + 900.0 * std::min(1.0, t / 0.06)) / kRate;
        out[i] += 0.35 * std::sin(phase) * attackRamp(t, 0.003) * decay(t, 0.05);
    }
    return out;
}

Buffer makeGateMove() {
    // A short electric slide: a low hum gliding in pitch under a soft filtered whoosh.
    Buffer out = silence(0.45);
    Noise noise(91);
    Biquad air = Biquad::bandPass(900.0, 0.9);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = tAt(i);
        const double env = attackRamp(t, 0.02) * decay(t, 0.14);
        phase += kTwoPi * (140.0 + 160.0 * std::min(1.0, t / 0.3)) / kRate;
        const double hum =
            std::sin(phase) + 0.3 * std::sin(2.0 * phase) + 0.12 * std::sin(3.0 * phase);
        out[i] = env * (0.7 * hum + 0.9 * air.process(noise.white()));
    }
    return out;
}

}  // namespace soundgen
