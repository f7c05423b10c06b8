#include "loudness.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {
namespace {

/// The two K-weighting stages of ITU-R BS.1770, designed for our sample rate.
Buffer kWeighted(const Buffer& in) {
    const double pi = std::numbers::pi;
    // Stage 1: high shelf (+4 dB above about 1.7 kHz).
    const double f0 = 1681.974450955533;
    const double g = 3.999843853973347;
    const double q = 0.7071752369554196;
    const double k = std::tan(pi * f0 / kRate);
    const double vh = std::pow(10.0, g / 20.0);
    const double vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / q + k * k;
    Biquad shelf((vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0,
                 (vh - vb * k / q + k * k) / a0, 2.0 * (k * k - 1.0) / a0,
                 (1.0 - k / q + k * k) / a0);
    // Stage 2: high-pass at about 38 Hz.
    const double f1 = 38.13547087602444;
    const double q1 = 0.5003270373238773;
    const double k1 = std::tan(pi * f1 / kRate);
    const double d = 1.0 + k1 / q1 + k1 * k1;
    Biquad high(1.0, -2.0, 1.0, 2.0 * (k1 * k1 - 1.0) / d, (1.0 - k1 / q1 + k1 * k1) / d);
    Buffer out(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) out[i] = high.process(shelf.process(in[i]));
    return out;
}

double toLufs(double meanSquare) {
    return -0.691 + 10.0 * std::log10(std::max(meanSquare, 1e-20));
}

}  // namespace

double integratedLoudness(const Buffer& samples) {
    const Buffer w = kWeighted(samples);
    const std::size_t n = w.size();
    if (n == 0) return -200.0;
    const std::size_t block = std::min<std::size_t>(n, static_cast<std::size_t>(samplesFor(0.4)));
    const std::size_t hop = std::max<std::size_t>(1, block / 4);
    std::vector<double> blocks;
    for (std::size_t start = 0; start + block <= n; start += hop) {
        double sum = 0.0;
        for (std::size_t i = start; i < start + block; ++i) sum += w[i] * w[i];
        blocks.push_back(sum / static_cast<double>(block));
    }
    auto gatedMean = [&](double gateLufs) {
        double sum = 0.0;
        int count = 0;
        for (double b : blocks) {
            if (toLufs(b) > gateLufs) {
                sum += b;
                ++count;
            }
        }
        return count > 0 ? sum / count : 0.0;
    };
    const double absolute = gatedMean(-70.0);
    return toLufs(gatedMean(toLufs(absolute) - 10.0));
}

double peak(const Buffer& samples) {
    double p = 0.0;
    for (double s : samples) p = std::max(p, std::abs(s));
    return p;
}

NormaliseResult normaliseStatic(Buffer& samples, double targetLufs, double ceiling) {
    NormaliseResult r;
    r.loudnessBefore = integratedLoudness(samples);
    double gain = std::pow(10.0, (targetLufs - r.loudnessBefore) / 20.0);
    const double p = peak(samples) * gain;
    if (p > ceiling) {
        r.limitedDb = 20.0 * std::log10(p / ceiling);
        gain *= ceiling / p;
    }
    for (double& s : samples) s *= gain;
    r.gainDb = 20.0 * std::log10(gain);
    return r;
}

namespace {

/// Applies `gainDb`, then limits; returns the deepest gain reduction in dB.
double gainAndLimit(Buffer& samples, double gainDb, double ceiling) {
    const double gain = std::pow(10.0, gainDb / 20.0);
    for (double& s : samples) s *= gain;
    const std::size_t n = samples.size();
    if (n == 0) return 0.0;
    // Gain needed at each sample, then a minimum over +-2 ms and an average over +-1 ms: the
    // average stays below each peak's own need, and the gain curve has no steps (no clicks).
    const int reach = samplesFor(0.002);
    std::vector<double> need(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double a = std::abs(samples[i]);
        need[i] = a > ceiling ? ceiling / a : 1.0;
    }
    std::vector<double> minimum(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t lo = i >= static_cast<std::size_t>(reach) ? i - reach : 0;
        const std::size_t hi = std::min(n - 1, i + static_cast<std::size_t>(reach));
        minimum[i] = *std::min_element(need.begin() + static_cast<std::ptrdiff_t>(lo),
                                       need.begin() + static_cast<std::ptrdiff_t>(hi) + 1);
    }
    const int half = reach / 2;
    std::vector<double> smooth(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t lo = i >= static_cast<std::size_t>(half) ? i - half : 0;
        const std::size_t hi = std::min(n - 1, i + static_cast<std::size_t>(half));
        double sum = 0.0;
        for (std::size_t j = lo; j <= hi; ++j) sum += minimum[j];
        smooth[i] = sum / static_cast<double>(hi - lo + 1);
    }
    // Slow release so the gain recovers without pumping.
    const double release = 1.0 - std::exp(-1.0 / (0.06 * kRate));
    double g = 1.0;
    double deepest = 1.0;
    for (std::size_t i = 0; i < n; ++i) {
        g = std::min(smooth[i], g + (1.0 - g) * release);
        deepest = std::min(deepest, g);
        samples[i] *= g;
    }
    // Rounding can leave a hair above the ceiling; a last tiny trim settles it.
    const double p = peak(samples);
    if (p > ceiling) {
        for (double& s : samples) s *= ceiling / p;
    }
    return -20.0 * std::log10(deepest);
}

}  // namespace

NormaliseResult normalise(Buffer& samples, double targetLufs, double ceiling) {
    NormaliseResult r;
    r.loudnessBefore = integratedLoudness(samples);
    const Buffer original = samples;
    // Limiting lowers the loudness a little; push the gain up to make that back, but never so
    // far that the limiter squashes the sound (more than 3 dB of gain reduction).
    constexpr double kMaxLimitDb = 3.0;
    double gainDb = targetLufs - r.loudnessBefore;
    for (int round = 0; round < 4; ++round) {
        Buffer trial = original;
        const double limited = gainAndLimit(trial, gainDb, ceiling);
        if (round > 0 && limited > kMaxLimitDb) break;
        samples = std::move(trial);
        r.gainDb = gainDb;
        r.limitedDb = limited;
        const double miss = targetLufs - integratedLoudness(samples);
        if (miss < 0.2) break;
        gainDb += miss;
    }
    return r;
}

void fadeEdges(Buffer& samples, double fadeInSec, double fadeOutSec) {
    const std::size_t n = samples.size();
    const std::size_t in = std::min(n, static_cast<std::size_t>(samplesFor(fadeInSec)));
    const std::size_t out = std::min(n, static_cast<std::size_t>(samplesFor(fadeOutSec)));
    for (std::size_t i = 0; i < in; ++i) {
        samples[i] *= 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / in);
    }
    for (std::size_t i = 0; i < out; ++i) {
        samples[n - 1 - i] *= 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / out);
    }
}

void removeDc(Buffer& samples) {
    Biquad hp = Biquad::highPass(20.0, 0.707);
    for (double& s : samples) s = hp.process(s);
}

}  // namespace soundgen
