#pragma once
// The common part of widgets the pointer works (buttons, toggles, sliders): whether they respond,
// and the tint of their graphic for each state (normal, hovered, pressed, disabled).

#include "platform/core/component.h"
#include "platform/core/field_codec.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_event.h"

namespace engine {

/// The tints of a widget's graphic by state.
struct ColorBlock {
    /// Multipliers on the graphic's colour for each state.
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    /// Scales the tints (above 1 brightens).
    float colorMultiplier = 1.0f;
};

template <>
struct Reflect<ColorBlock> {
    static void fields(RecordFields<ColorBlock>& f) {
        f.field("normalColor", &ColorBlock::normalColor)
            .field("highlightedColor", &ColorBlock::highlightedColor)
            .field("pressedColor", &ColorBlock::pressedColor)
            .field("disabledColor", &ColorBlock::disabledColor)
            .field("colorMultiplier", &ColorBlock::colorMultiplier);
    }
};

/// The look a widget shows.
enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

/// A widget the pointer can work.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
  public:
    /// Responds to the pointer (with every enclosing canvas group interactable too).
    bool interactable = true;
    /// The graphic tinted by state; empty: the Graphic on this object.
    Ref<Graphic> targetGraphic;
    /// The tints.
    ColorBlock colors;

    /// Own flag and every enclosing canvas group allow interaction.
    bool IsInteractable() const;
    /// The state shown since the last UI update.
    SelectionState currentState() const { return state_; }
    /// The graphic that gets the state tint, or nullptr.
    Graphic* tintTarget() const;

    /// Presses only mark this widget as the receiver; widgets act on click or drag.
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

    /// Called by the UI system after layout each frame: shows the state for the pointer being
    /// over this widget (`hovered`), held on it (`pressed`) and the groups allowing interaction.
    void refresh(bool hovered, bool pressed, bool groupsInteractable);

    void OnDisable() override;

  protected:
    /// Widget-specific look (a toggle's mark, a slider's fill); called by refresh.
    virtual void refreshVisuals() {}

  private:
    SelectionState state_ = SelectionState::Normal;
};

}  // namespace engine
