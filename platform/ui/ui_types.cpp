/*
 * Fills the global type registry with the UI components, tying each registered name to the C++
 * members behind it. registerUiTypes runs the core registration, returns early if its own types
 * are present, then adds placement and canvas types, graphics, selectable controls and layout
 * groups in turn. A base such as Graphic, Selectable or LayoutGroup goes in before the types that
 * name it as their second template argument. Some entries bind a getter with a setter, others
 * point straight at a data member, and a few go through lambdas.
 */
#include "platform/ui/ui_types.h"

#include "platform/core/core_types.h"
#include "platform/core/type_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/touch_area.h"

namespace engine {

void registerUiTypes() {
    // Runs on every call, ahead of the guard below, so the core registration has to tolerate being
    // repeated.
    registerCoreTypes();
    auto& registry = TypeRegistry::global();
    // RectTransform is the first type added below, so finding it is taken to mean that the whole
    // list went in. It has to stay in the list: without it, a second call would add everything
    // again.
    if (registry.find<RectTransform>()) return;

    // These fields go through getter and setter pairs, so a write made by name runs the same
    // setter code as a write from C++.
    registry.add<RectTransform>("RectTransform")
        .field("anchorMin", &RectTransform::anchorMin, &RectTransform::setAnchorMin)
        .field("anchorMax", &RectTransform::anchorMax, &RectTransform::setAnchorMax)
        .field("pivot", &RectTransform::pivot, &RectTransform::setPivot)
        .field("anchoredPosition", &RectTransform::anchoredPosition,
               &RectTransform::setAnchoredPosition)
        .field("sizeDelta", &RectTransform::sizeDelta, &RectTransform::setSizeDelta);
    registry.add<Canvas>("Canvas")
        .field("sortingOrder", &Canvas::sortingOrder, &Canvas::setSortingOrder)
        .field("followsUiScale", &Canvas::followsUiScale, &Canvas::setFollowsUiScale)
        .field("largestUiScale", &Canvas::largestUiScale, &Canvas::setLargestUiScale);
    registry.add<CanvasGroup>("CanvasGroup")
        .field("alpha", &CanvasGroup::alpha, &CanvasGroup::setAlpha)
        .field("interactable", &CanvasGroup::interactable, &CanvasGroup::setInteractable)
        .field("blocksRaycasts", &CanvasGroup::blocksRaycasts, &CanvasGroup::setBlocksRaycasts)
        .field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups,
               &CanvasGroup::setIgnoreParentGroups);

    // The color and raycast fields are listed once here. Image, Text and TouchArea name Graphic as
    // their base and list only what they add.
    registry.add<Graphic>("Graphic")
        .field("color", &Graphic::color)
        .field("raycastTarget", &Graphic::raycastTarget);
    // The registered name is "Image" while the class is UiImage, so a type name seen in data can't
    // be assumed to match the C++ name.
    registry.add<UiImage, Graphic>("Image")
        .field("sprite", &UiImage::sprite)
        .field("fillAmount", &UiImage::fillAmount)
        .field("fillMethod", &UiImage::fillMethod)
        .field("fillOrigin", &UiImage::fillOrigin)
        .field("fillClockwise", &UiImage::fillClockwise)
        .field("preserveAspect", &UiImage::preserveAspect)
        .field("pixelsPerUnitMultiplier", &UiImage::pixelsPerUnitMultiplier)
        .field("cornerRadius", &UiImage::cornerRadius);
    registry.add<Text, Graphic>("Text")
        .field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment)
        .field("bold", &Text::bold)
        .field("wrap", &Text::wrap);
    // isPressed is given a read lambda and no write lambda, because the pressed state is something
    // to observe, not to set by name.
    registry.add<TouchArea, Graphic>("TouchArea")
        .field("onPointerDown", &TouchArea::onPointerDown)
        .field("onPointerUp", &TouchArea::onPointerUp)
        .property<bool>("isPressed", [](const TouchArea& t) { return t.isPressed(); });

    registry.add<Selectable>("Selectable")
        .field("interactable", &Selectable::interactable)
        .field("targetGraphic", &Selectable::targetGraphic)
        .field("colors", &Selectable::colors);
    registry.add<Button, Selectable>("Button")
        .field("onClick", &Button::onClick)
        .method("Click", &Button::Click);
    // Writing "isOn" as a property calls SetIsOnWithoutNotify. Code that wants setIsOn instead has
    // to invoke it as a method by name.
    registry.add<Toggle, Selectable>("Toggle")
        .property<bool>(
            "isOn", [](const Toggle& t) { return t.isOn(); },
            [](Toggle& t, bool v) { t.SetIsOnWithoutNotify(v); })
        .field("graphic", &Toggle::graphic)
        .field("onValueChanged", &Toggle::onValueChanged)
        .method("setIsOn", &Toggle::setIsOn)
        .method("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);
    // "value" follows the same pattern as the toggle's "isOn": a property write goes to
    // SetValueWithoutNotify, and setValue is reached as a method.
    registry.add<Slider, Selectable>("Slider")
        .field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .field("direction", &Slider::direction)
        .field("fillRect", &Slider::fillRect)
        .field("handleRect", &Slider::handleRect)
        .property<float>(
            "value", [](const Slider& s) { return s.value(); },
            [](Slider& s, float v) { s.SetValueWithoutNotify(v); })
        .field("onValueChanged", &Slider::onValueChanged)
        .method("setValue", &Slider::setValue)
        .method("SetValueWithoutNotify", &Slider::SetValueWithoutNotify);

    registry.add<LayoutGroup>("LayoutGroup")
        .field("padding", &LayoutGroup::padding, &LayoutGroup::setPadding)
        .field("childAlignment", &LayoutGroup::childAlignment, &LayoutGroup::setChildAlignment);
    // Holds what the horizontal and vertical groups share, so those two entries below add no
    // fields of their own.
    registry.add<HorizontalOrVerticalLayoutGroup, LayoutGroup>("HorizontalOrVerticalLayoutGroup")
        .field("spacing", &HorizontalOrVerticalLayoutGroup::spacing,
               &HorizontalOrVerticalLayoutGroup::setSpacing)
        .field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth,
               &HorizontalOrVerticalLayoutGroup::setChildControlWidth)
        .field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight,
               &HorizontalOrVerticalLayoutGroup::setChildControlHeight);
    registry.add<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup>("HorizontalLayoutGroup");
    registry.add<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup>("VerticalLayoutGroup");
    // Names LayoutGroup directly as its base, so it shares padding and childAlignment but not the
    // row and column fields. Its "spacing" is therefore a separate entry bound to the grid's own
    // accessors.
    registry.add<GridLayoutGroup, LayoutGroup>("GridLayoutGroup")
        .field("cellSize", &GridLayoutGroup::cellSize, &GridLayoutGroup::setCellSize)
        .field("spacing", &GridLayoutGroup::spacing, &GridLayoutGroup::setSpacing)
        .field("constraint", &GridLayoutGroup::constraint, &GridLayoutGroup::setConstraint)
        .field("constraintCount", &GridLayoutGroup::constraintCount,
               &GridLayoutGroup::setConstraintCount);
}

}  // namespace engine
