#pragma once

#include <cstddef>
#include <cstdint>
#include <numbers>
#include <vector>

namespace soundgen {

/// Sample rate of every sound the game ships.
inline constexpr int kRate = 44100;

inline constexpr double kTwoPi = 2.0 * std::numbers::pi;

/// Seconds from the start of a buffer at sample `i`.
inline double tAt(std::size_t i) {
    return static_cast<double>(i) / kRate;
}

/// Mono samples in -1..1 (before normalising they may exceed that).
using Buffer = std::vector<double>;

/// Number of samples in `seconds`.
int samplesFor(double seconds);

/// A silent buffer `seconds` long.
Buffer silence(double seconds);

/// Deterministic white noise so every build synthesizes the same bytes.
class Noise {
  public:
    /// Seeded source; the same seed always gives the same sequence.
    explicit Noise(std::uint64_t seed) : state_(seed) {}
    /// Uniform in -1..1.
    double white();
    /// Uniform in 0..1.
    double unit();

  private:
    std::uint64_t state_;
};

/// A second-order IIR filter section (RBJ cookbook designs).
class Biquad {
  public:
    /// Low-pass at `hz` with resonance `q`.
    static Biquad lowPass(double hz, double q = 0.707);
    /// High-pass at `hz` with resonance `q`.
    static Biquad highPass(double hz, double q = 0.707);
    /// Band-pass (0 dB peak) at `hz` with bandwidth set by `q`.
    static Biquad bandPass(double hz, double q);
    /// Filter from raw normalised coefficients (a0 = 1).
    Biquad(double b0, double b1, double b2, double a1, double a2)
        : b0_(b0), b1_(b1), b2_(b2), a1_(a1), a2_(a2) {}
    /// Filters one sample.
    double process(double x) {
        const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }
    /// Re-designs a band-pass in place, keeping the state (for sweeps).
    void retuneBandPass(double hz, double q);
    /// Re-designs a low-pass in place, keeping the state (for sweeps).
    void retuneLowPass(double hz, double q = 0.707);

  private:
    double b0_, b1_, b2_, a1_, a2_;
    double x1_ = 0.0, x2_ = 0.0, y1_ = 0.0, y2_ = 0.0;
};

/// exp(-t / tau): the usual decay of struck and plucked sounds.
double decay(double t, double tau);

/// 0 -> 1 over `attack` seconds, with a smooth (raised cosine) shape.
double attackRamp(double t, double attack);

/// Adds `src` into `dst` starting at sample `offset`, growing dst if needed.
void mixInto(Buffer& dst, const Buffer& src, int offset, double gain = 1.0);

/// Scales to a peak of 1, then rounds the peaks off with tanh (denser, less spiky).
void softClip(Buffer& samples, double drive);

/// A struck bell/pluck: partials at `ratios` x hz with amplitudes `amps`, each decaying.
Buffer bellTone(double hz, double seconds, const std::vector<double>& ratios,
                const std::vector<double>& amps, double tau);

}  // namespace soundgen
