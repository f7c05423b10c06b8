#include "platform/audio/decibels.h"

#include <cmath>

namespace engine {

float decibelsToGain(float decibels) {
    // Written so that NaN also lands on silence.
    if (!(decibels > kSilenceDecibels)) return 0.0f;
    return std::pow(10.0f, decibels / 20.0f);
}

int gainToChannelVolume(float gain) {
    if (!(gain > 0.0f)) return 0;
    if (gain >= 1.0f) return kMaxChannelVolume;
    return static_cast<int>(std::lround(gain * static_cast<float>(kMaxChannelVolume)));
}

}  // namespace engine
