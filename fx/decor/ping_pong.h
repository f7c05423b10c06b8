#pragma once
// The back-and-forth curve the pulsing decorations follow.

#include <cmath>

namespace orbitkick {

/// Rises from 0 to `length` and falls back to 0, period 2 x `length`; 0 for a length that is
/// not positive.
inline float pingPong(double t, float length) {
    if (!(length > 0.0f)) return 0.0f;
    double period = 2.0 * static_cast<double>(length);
    double phase = std::fmod(t, period);
    if (phase < 0.0) phase += period;
    return static_cast<float>(static_cast<double>(length) - std::fabs(phase - length));
}

}  // namespace orbitkick
