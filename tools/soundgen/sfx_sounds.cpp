// Short effects: kick, bounce, hit, button, star, coin, whoosh, explosion.
#include <cmath>
#include <numbers>

#include "sounds.h"

namespace soundgen {

Buffer makeKick() {
    Buffer out = silence(0.4);
    Noise noise(1);
    Biquad clickFilter = Biquad::highPass(2500.0);
    Biquad bodyFilter = Biquad::bandPass(420.0, 1.2);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = tAt(i);
        // Thump: a sine falling from 160 Hz to 48 Hz.
        const double f = 48.0 + 112.0 * std::exp(-t / 0.035);
        // Phase is summed sample by sample because the pitch moves; sin(kTwoPi * f * t) with a
        // changing f would distort the glide. At t = 0.035 the pitch is 48 + 112 / e, about 89 Hz.
        phase += kTwoPi * f / kRate;
        const double thump = std::sin(phase) * decay(t, 0.11) * attackRamp(t, 0.002);
        // One draw per sample feeds both filters, so click and body are two bands of the same
        // noise.
        const double n = noise.white();
        const double click = clickFilter.process(n) * decay(t, 0.004) * 0.9;
        const double body = bodyFilter.process(n) * decay(t, 0.03) * 1.2;
        out[i] = thump + click + body;
    }
    softClip(out, 1.6);
    return out;
}

Buffer makeBounce() {
    Buffer out = silence(0.45);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = tAt(i);
        // Boing: the pitch overshoots and wobbles back, the wobble dying away.
        const double wobble = 0.09 * std::sin(kTwoPi * 16.0 * t) * decay(t, 0.12);
        // Starts at 230 * 1.35 = 310.5 Hz and settles on 230. The overshoot fades first (0.03 s),
        // leaving the 16 Hz wobble, at most 9 percent, to die over 0.12 s.
        const double f = 230.0 * (1.0 + 0.35 * decay(t, 0.03) + wobble);
        phase += kTwoPi * f / kRate;
        const double env = attackRamp(t, 0.006) * decay(t, 0.13);
        out[i] =
            env * (std::sin(phase) + 0.25 * std::sin(2.0 * phase) + 0.08 * std::sin(3.0 * phase));
    }
    return out;
}

Buffer makeHit() {
    // E6 bell with slightly inharmonic partials, plus a quiet octave shimmer.
    Buffer out =
        bellTone(1318.5, 1.1, {1.0, 2.0, 2.76, 4.07, 5.4}, {1.0, 0.45, 0.35, 0.18, 0.1}, 0.32);
    // The shimmer starts at sample 882 and ends at 0.62 s, inside the 1.1 s bell, so the buffer
    // does not grow.
    mixInto(out, bellTone(2637.0, 0.6, {1.0, 2.76}, {0.35, 0.1}, 0.12), samplesFor(0.02));
    return out;
}

Buffer makeButton() {
    Buffer out = silence(0.07);
    Noise noise(5);
    Biquad hp = Biquad::highPass(3000.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = tAt(i);
        // The pitch is fixed, so phase comes straight from t without a running sum.
        const double tone = std::sin(kTwoPi * 2200.0 * t) + 0.4 * std::sin(kTwoPi * 4400.0 * t);
        out[i] = tone * decay(t, 0.008) * attackRamp(t, 0.0007) +
                 hp.process(noise.white()) * decay(t, 0.002) * 0.5;
    }
    return out;
}

Buffer makeStar() {
    Buffer out = silence(0.75);
    // Pop: a quick upward sweep.
    double phase = 0.0;
    // The sweep can stop at 0.12 s because its decay is then exp(-4), about 2 percent.
    for (std::size_t i = 0; i < static_cast<std::size_t>(samplesFor(0.12)); ++i) {
        const double t = tAt(i);
        const double f = 500.0 + 1100.0 * (1.0 - std::exp(-t / 0.02));
        phase += kTwoPi * f / kRate;
        out[i] += std::sin(phase) * attackRamp(t, 0.003) * decay(t, 0.03) * 0.9;
    }
    // Sparkles: high pentatonic pings scattered over the next quarter second.
    const double notes[] = {2093.0, 2637.0, 3136.0, 3520.0, 4186.0, 2349.0};
    Noise pick(9);
    for (int k = 0; k < 6; ++k) {
        const double start = 0.03 + 0.045 * k + 0.02 * pick.unit();
        mixInto(out, bellTone(notes[k], 0.4, {1.0, 2.0}, {1.0, 0.2}, 0.09), samplesFor(start),
                0.5 - 0.05 * k);
    }
    // The last ping starts before 0.275 s and ends by 0.675 s, so the length is already right;
    // this holds it at 0.75 s if a later or longer ping makes mixInto grow the buffer.
    out.resize(static_cast<std::size_t>(samplesFor(0.75)));
    return out;
}

Buffer makeCoin() {
    Buffer out = silence(0.5);
    // Two quick notes, B5 then E6, with a soft square-ish colour.
    auto note = [&](double hz, double start, double len, double tau) {
        const std::size_t s0 = static_cast<std::size_t>(samplesFor(start));
        for (std::size_t i = 0;
             i < static_cast<std::size_t>(samplesFor(len)) && s0 + i < out.size(); ++i) {
            const double t = tAt(i);
            const double p = kTwoPi * hz * t;
            const double tone = std::sin(p) + 0.22 * std::sin(3.0 * p) + 0.08 * std::sin(5.0 * p);
            // Adds rather than assigns, since the second note enters at 0.07 s while the first
            // runs until 0.09 s.
            out[s0 + i] += tone * attackRamp(t, 0.003) * decay(t, tau);
        }
    };
    note(987.8, 0.0, 0.09, 0.05);
    note(1318.5, 0.07, 0.43, 0.11);
    return out;
}

Buffer makeWhoosh() {
    Buffer out = silence(0.6);
    Noise noise(21);
    Biquad band = Biquad::bandPass(500.0, 1.4);
    Biquad band2 = Biquad::bandPass(500.0, 1.4);
    const double len = static_cast<double>(out.size()) / kRate;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = tAt(i);
        const double u = t / len;
        // Sweep up and back down while the level swells and fades.
        const double f = 400.0 + 2200.0 * std::sin(std::numbers::pi * std::pow(u, 0.8));
        // The filters are redesigned every 32 samples, about 0.7 ms, to save work. Sample 0 is
        // included, so the sweep begins at 400 Hz, not at the 500 Hz the filters were built with.
        if (i % 32 == 0) {
            band.retuneBandPass(f, 1.4);
            band2.retuneBandPass(f, 1.4);
        }
        // The level peaks where u^0.7 is 0.5, near 0.22 s, slightly before the pitch peaks near
        // 0.25 s. It is zero at the start and almost zero at the end, which keeps the edges quiet.
        const double env = std::pow(std::sin(std::numbers::pi * std::pow(u, 0.7)), 2.0);
        out[i] = band2.process(band.process(noise.white())) * env;
    }
    return out;
}

Buffer makeExplosion() {
    Buffer out = silence(1.6);
    Noise noise(33);
    Noise crackle(34);
    Biquad low = Biquad::lowPass(1200.0, 0.8);
    Biquad low2 = Biquad::lowPass(1200.0, 0.8);
    Biquad crackleFilter = Biquad::bandPass(1800.0, 2.0);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = tAt(i);
        if (i % 32 == 0) {
            // The rumble darkens as it dies away.
            const double cutoff = 180.0 + 1600.0 * std::exp(-t / 0.22);
            low.retuneLowPass(cutoff, 0.8);
            low2.retuneLowPass(cutoff, 0.8);
        }
        const double rumble =
            low2.process(low.process(noise.white())) * decay(t, 0.45) * attackRamp(t, 0.004);
        const double f = 50.0 + 40.0 * std::exp(-t / 0.08);
        phase += kTwoPi * f / kRate;
        const double thump = std::sin(phase) * decay(t, 0.25) * attackRamp(t, 0.003);
        // About 0.15 percent of samples, some 66 a second, become a spark. A spark takes a second
        // draw, so crackle has its own source and the rumble's noise stays independent of the
        // spark count.
        const double spark = crackle.unit() > 0.9985 ? crackle.white() : 0.0;
        // The filter also runs on the zeros between sparks, which lets each spark ring on as a
        // short pop.
        const double crack = crackleFilter.process(spark) * decay(t, 0.35) * 1.2;
        out[i] = 2.2 * rumble + 0.35 * thump + crack;
    }
    // Rounded peaks make the boom dense and soft rather than crackly.
    softClip(out, 2.5);
    return out;
}

}  // namespace soundgen
