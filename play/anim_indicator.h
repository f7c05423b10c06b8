#pragma once
// Passes a touch of the ball on to a character's kick animation: the ball calls KickIt, which
// sends "Kick" up the hierarchy to every component that has that operation (a Companion).

#include "platform/core/component.h"

/// Marks scenery whose touch makes nearby companions kick.
class AnimIndicator : public engine::Component {
  public:
    /// Sends the message "Kick" up the hierarchy, starting at this object.
    void KickIt();
};
