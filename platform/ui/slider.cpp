/*
 * Turns pointer positions into a value, and the value into anchors for the fill and handle.
 * Presses and drags share setFromPointer, which passes a fraction through setNormalizedValue to
 * setValue. There the value is limited, compared with the old one, stored, shown and announced, in
 * that order.
 */
#include "platform/ui/slider.h"

#include <cmath>

#include "platform/core/world.h"
#include "platform/ui/ui_node.h"

namespace engine {

float Slider::clampValue(float v) const {
    // std::clamp requires its low bound not to exceed the high one, so the bounds are sorted in
    // case minValue is the larger.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float value) {
    float v = clampValue(value);
    // Compared after rounding, so dragging from 3.1 to 3.4 with wholeNumbers set raises nothing.
    if (v == value_) return;
    value_ = v;
    refreshVisuals();
    onValueChanged.Invoke(v);
}

void Slider::SetValueWithoutNotify(float value) {
    value_ = clampValue(value);
    refreshVisuals();
}

float Slider::normalizedValue() const {
    // An empty range would make the division below divide by zero.
    if (maxValue == minValue) return 0.0f;
    // Also works for an inverted range: from 10 down to 0, a value of 7.5 gives -2.5 / -10 = 0.25.
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::setFromPointer(const PointerEventData& eventData) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    Vector2 size = canvasSizeOf(world());
    Rect r = nodeOf(gameObject(), size).canvasRect();
    Vector2 p = screenToCanvasPoint(world(), eventData.position);
    float t = 0.0f;
    switch (direction) {
        case SliderDirection::LeftToRight:
            t = r.width > 0 ? (p.x - r.x) / r.width : 0.0f;
            break;
        case SliderDirection::RightToLeft:
            t = r.width > 0 ? (r.x + r.width - p.x) / r.width : 0.0f;
            break;
        // Canvas y grows downward here, so this case measures from the bottom edge: with r.y 100,
        // height 200 and p.y 250, t is 50 / 200 = 0.25.
        case SliderDirection::BottomToTop:
            t = r.height > 0 ? (r.y + r.height - p.y) / r.height : 0.0f;
            break;
        case SliderDirection::TopToBottom:
            t = r.height > 0 ? (p.y - r.y) / r.height : 0.0f;
            break;
    }
    setNormalizedValue(std::clamp(t, 0.0f, 1.0f));
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    setFromPointer(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    setFromPointer(eventData);
}

void Slider::refreshVisuals() {
    const float n = normalizedValue();
    const bool horizontal =
        direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    const bool reversed =
        direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const int axis = horizontal ? 0 : 1;
    // Replaces the coordinate along the slider and leaves the other at 0 or 1, so both parts stay
    // stretched across it.
    auto with = [axis](Vector2 v, float value) {
        (axis == 0 ? v.x : v.y) = value;
        return v;
    };
    // The fill grows from the starting end: at n = 0.3 it spans anchors 0 to 0.3, or 0.7 to 1 when
    // reversed.
    if (RectTransform* fill = fillRect.get()) {
        fill->setAnchorMin(with({0.0f, 0.0f}, reversed ? 1.0f - n : 0.0f));
        fill->setAnchorMax(with({1.0f, 1.0f}, reversed ? 1.0f : n));
    }
    // Both anchors meet at one point along the slider, so the handle's length there comes from its
    // own sizeDelta.
    if (RectTransform* handle = handleRect.get()) {
        float at = reversed ? 1.0f - n : n;
        handle->setAnchorMin(with({0.0f, 0.0f}, at));
        handle->setAnchorMax(with({1.0f, 1.0f}, at));
    }
}

}  // namespace engine
