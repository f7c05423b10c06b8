#pragma once

#include "synth.h"

namespace soundgen {

/// Integrated loudness in LUFS (K-weighted, gated in 400 ms blocks; shorter sounds as one block).
double integratedLoudness(const Buffer& samples);

/// Largest absolute sample value.
double peak(const Buffer& samples);

/// What `normalise` did, for the generator's report.
struct NormaliseResult {
    double loudnessBefore = 0.0;
    double gainDb = 0.0;
    double limitedDb = 0.0;
};

/// Scales to `targetLufs`, then a look-ahead limiter keeps every peak at or below `ceiling`.
NormaliseResult normalise(Buffer& samples, double targetLufs, double ceiling);

/// Scales to `targetLufs` with a single gain and no limiting (keeps a loop seamless).
NormaliseResult normaliseStatic(Buffer& samples, double targetLufs, double ceiling);

/// Short raised-cosine fades at both ends so playback never clicks.
void fadeEdges(Buffer& samples, double fadeInSec, double fadeOutSec);

/// Removes DC and sub-bass rumble (a gentle 20 Hz high-pass).
void removeDc(Buffer& samples);

}  // namespace soundgen
