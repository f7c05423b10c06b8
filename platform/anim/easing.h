#pragma once
// Easing curves for tweens: map a time fraction 0..1 to a progress value (0 at the start, 1 at the
// end; back and elastic curves overshoot on the way).

#include <array>
#include <string_view>

#include "platform/core/field_codec.h"

namespace engine {

/// The easing curves.
ENGINE_NAMED_ENUM(Ease, int, Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic,
                  InBack, OutBack, OutElastic, OutBounce)

/// Progress of `ease` at time fraction `t` (clamped to 0..1); exactly 0 at 0 and 1 at 1.
float evaluateEase(Ease ease, float t);

}  // namespace engine
