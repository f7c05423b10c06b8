#pragma once
// Volume in decibels, as mixer groups and their exposed parameters hold it, and the linear gain a
// channel is played at.

namespace engine {

/// At or below this level a group is silent (gain 0), as a mixer fader pulled all the way down.
inline constexpr float kSilenceDecibels = -80.0f;

/// The loudest channel volume SDL_mixer takes (MIX_MAX_VOLUME).
inline constexpr int kMaxChannelVolume = 128;

/// Linear gain for `decibels`: 10^(dB/20); kSilenceDecibels or lower (and NaN) gives 0.
float decibelsToGain(float decibels);

/// Channel volume 0..kMaxChannelVolume for a linear gain; gains above 1 are clipped to full volume.
int gainToChannelVolume(float gain);

}  // namespace engine
