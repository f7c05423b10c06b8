#pragma once
// The pointer record handed to UI handlers, and the handler interfaces a component implements to
// receive presses, releases, clicks and drags. The UI system keeps one record per pointer for its
// whole life and updates it every frame, so a handler may hold on to it (through share()) and read
// the finger's live position later.

#include <memory>

#include "platform/core/game_object.h"
#include "platform/core/math.h"

namespace engine {

/// The id of the primary pointer (mouse or first finger).
inline constexpr int kPrimaryPointerId = -1;

/// One pointer's state. Owned by the UI system; live: updated every frame while it exists.
class PointerEventData : public std::enable_shared_from_this<PointerEventData> {
  public:
    /// Where the pointer is now, screen pixels (origin top left); follows the finger while held.
    Vector2 position;
    /// Movement since the previous frame, screen pixels.
    Vector2 delta;
    /// Where the last press happened, screen pixels.
    Vector2 pressPosition;
    /// Which pointer this is (kPrimaryPointerId for the mouse or first finger).
    int pointerId = kPrimaryPointerId;
    /// The pointer is held down.
    bool pressed = false;
    /// The pointer moved while held since its press.
    bool dragging = false;
    /// A release now would still count as a click (set at press).
    bool eligibleForClick = false;
    /// Clicks in a row on the same element, and the game time of the last one.
    int clickCount = 0;
    double clickTime = 0.0;
    /// The element that received the press (where the release goes); empty when none.
    Ref<GameObject> pointerPress;
    /// The object hit at the press, before looking up the hierarchy for a receiver.
    Ref<GameObject> rawPointerPress;
    /// The topmost touch-catching object under the pointer this frame.
    Ref<GameObject> pointerEnter;

    /// Shared ownership of this record, for a handler that keeps it past the call.
    std::shared_ptr<PointerEventData> share() { return shared_from_this(); }
};

/// Receives the press of a pointer over the component's object (or a child without a receiver).
class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    /// Called once at the press; `eventData` stays valid and live after the call.
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

/// Receives the release of a pointer whose press this object received, wherever the release is.
class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    /// Called once at the release.
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

/// Receives a click: press and release over the same object.
class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    /// Called after OnPointerUp when the release is over the pressed object.
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

/// Receives the movement of a held pointer whose press this object's hierarchy received.
class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    /// Called every frame the held pointer moved.
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
