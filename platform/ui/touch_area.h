#pragma once
// An invisible region (usually stretched over the whole canvas) that catches presses and hands
// out the live pointer record: its position follows the finger while it is held, and the release
// comes here, wherever the finger is then. Other components on the same object that implement
// IPointerDownHandler / IPointerUpHandler receive the same press and release.

#include <memory>

#include "platform/ui/graphic.h"
#include "platform/ui/pointer_event.h"
#include "platform/ui/ui_event.h"

namespace engine {

/// A touch-catching region that draws nothing.
class TouchArea : public Graphic, public IPointerDownHandler, public IPointerUpHandler {
  public:
    /// Raised at the press, with the live record.
    UiEvent<PointerEventData&> onPointerDown{this, "TouchArea.onPointerDown"};
    /// Raised at the release of a press this area received.
    UiEvent<PointerEventData&> onPointerUp{this, "TouchArea.onPointerUp"};

    /// A press received here is held.
    bool isPressed() const { return pressed_; }
    /// The record of the last press here (live while held); empty before the first press.
    std::shared_ptr<PointerEventData> eventData() const { return record_; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnDisable() override { pressed_ = false; }
    /// Draws nothing: the area only catches touches.
    void draw(UiDrawContext&, const UiNode&) const override {}

  private:
    std::shared_ptr<PointerEventData> record_;
    bool pressed_ = false;
};

}  // namespace engine
