#pragma once
// A value between minValue and maxValue (0..1 by default), shown by a fill rect and a handle
// anchored along the slider; dragging on it sets the value when it is interactable.

#include <array>
#include <string_view>

#include "platform/core/field_codec.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace engine {

/// Which way a slider grows.
ENGINE_NAMED_ENUM(SliderDirection, int, LeftToRight, RightToLeft, BottomToTop, TopToBottom)

/// A bar with a value.
class Slider : public Selectable, public IDragHandler {
  public:
    /// The range of the value.
    float minValue = 0.0f;
    float maxValue = 1.0f;
    /// Round the value to whole numbers.
    bool wholeNumbers = false;
    /// Which way it grows.
    SliderDirection direction = SliderDirection::LeftToRight;
    /// Stretched from the start to the value (its anchors are set by the slider).
    Ref<RectTransform> fillRect;
    /// Placed at the value (its anchors are set by the slider).
    Ref<RectTransform> handleRect;
    /// Raised with the new value whenever it changes (by the pointer or by setValue).
    UiEvent<float> onValueChanged{this, "Slider.onValueChanged"};

    /// The value, within the range.
    float value() const { return value_; }
    /// Sets the value (kept within the range); a change raises onValueChanged.
    void setValue(float value);
    /// Sets the value without raising anything.
    void SetValueWithoutNotify(float value);
    /// The value as a fraction of the range, 0..1.
    float normalizedValue() const;
    /// Sets the value from a fraction of the range.
    void setNormalizedValue(float fraction) {
        setValue(minValue + (maxValue - minValue) * fraction);
    }

    /// Jumps to the pressed point when interactable.
    void OnPointerDown(PointerEventData& eventData) override;
    /// Follows the held pointer when interactable.
    void OnDrag(PointerEventData& eventData) override;

  protected:
    void refreshVisuals() override;

  private:
    float clampValue(float v) const;
    void setFromPointer(const PointerEventData& eventData);
    float value_ = 0.0f;
};

}  // namespace engine
