#pragma once
// What automation needs from the UI to tap an element by its object path: where it is on screen
// and whether a tap would reach it. Provided by the UI module as a world service.

#include <optional>
#include <string>

#include "platform/core/math.h"

namespace engine {

class GameObject;

class PointerTargets {
  public:
    virtual ~PointerTargets() = default;
    /// The element's rectangle in screen pixels (origin top left), or nothing when `object` is
    /// not a UI element.
    virtual std::optional<Rect> screenRectOf(const GameObject& object) const = 0;
    /// Why a tap on `object` would not reach it (hidden, not interactable, covered), or empty.
    virtual std::string whyNotTappable(const GameObject& object) const = 0;
};

}  // namespace engine
