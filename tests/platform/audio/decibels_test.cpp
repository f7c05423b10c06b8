/*
 * Checks the two steps from a decibel level to a channel volume: decibels to a linear gain, then
 * gain to a whole number from 0 to 128. Both must give 0 for NaN.
 */
#include "platform/audio/decibels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

struct GainCase {
    float decibels;
    float gain;
};

// Gain is 10^(dB / 20), cut to 0 from -80 dB down. At -79.9 dB it is about ten times the
// tolerance, so a cut made too early would fail. The tolerance grows with gains above 1.
TEST(Decibels, MapToLinearGain) {
    const GainCase cases[] = {
        {0.0f, 1.0f},
        {-6.0206f, 0.5f},
        {-20.0f, 0.1f},
        {-40.0f, 0.01f},
        {-5.0f, 0.5623413f},
        {-15.0f, 0.1778279f},
        {6.0206f, 2.0f},
        {-79.9f, 1.0116e-4f},
        {-80.0f, 0.0f},
        {-120.0f, 0.0f},
        {-std::numeric_limits<float>::infinity(), 0.0f},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f},
    };
    for (const GainCase& c : cases) {
        SCOPED_TRACE(c.decibels);
        EXPECT_NEAR(decibelsToGain(c.decibels), c.gain, 1e-5f * std::max(1.0f, c.gain));
    }
}

// 0.1 * 128 = 12.8 rounds to 13, and 0.001 * 128 = 0.128 rounds to 0. Gains outside 0 to 1 are
// held at the ends.
TEST(Decibels, GainToChannelVolumeRoundsAndClips) {
    const struct {
        float gain;
        int volume;
    } cases[] = {
        {0.0f, 0},   {-1.0f, 0},  {0.5f, 64},  {0.1f, 13},
        {1.0f, 128}, {3.0f, 128}, {0.001f, 0}, {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gain);
        EXPECT_EQ(gainToChannelVolume(c.gain), c.volume);
    }
}

}  // namespace
}  // namespace engine
