#pragma once
// A world with input, a main camera and the UI system, helpers to build canvases and elements,
// and a probe component that records the pointer calls and operations it receives.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/render/camera2d.h"
#include "platform/ui/pointer_event.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace uitest {

inline constexpr float kFrame = 1.0f / 60.0f;

/// Records pointer calls (with the live position at that moment) and named operations.
class UiProbe : public engine::Component,
                public engine::IPointerDownHandler,
                public engine::IPointerUpHandler {
  public:
    std::vector<std::string> calls;
    /// The record received at the press (kept, as a touch control does).
    std::shared_ptr<engine::PointerEventData> held;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OpenGame() { calls.push_back("OpenGame"); }
    void Count(int n) { calls.push_back("Count(" + std::to_string(n) + ")"); }
    void OnMute(bool on) { calls.push_back(on ? "OnMute(true)" : "OnMute(false)"); }
};

/// Registers the UI types and the probe once.
void registerUiTestTypes();

class UiTest : public ::testing::Test {
  protected:
    UiTest();

    /// A root canvas.
    engine::GameObject& canvas(std::string name = "Canvas", int sortingOrder = 0);
    /// A child with a RectTransform anchored at `anchorMin`..`anchorMax`.
    engine::GameObject& element(std::string name, engine::GameObject& parent,
                                engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                                engine::Vector2 position, engine::Vector2 size);
    /// A child with a fixed size centred on `centre` (canvas pixels, origin top left).
    engine::GameObject& box(std::string name, engine::GameObject& parent, engine::Vector2 centre,
                            engine::Vector2 size);
    /// A screen point at canvas pixel `p` for the current output size.
    engine::Vector2 screenAt(engine::Vector2 canvasPoint) const;

    /// One frame, then the input's "this frame" flags end, as the game loop does.
    void frame();
    void press(engine::Vector2 screen);
    void move(engine::Vector2 screen);
    void release(engine::Vector2 screen);
    /// Press in one frame, release in the next, at a canvas point.
    void tapCanvas(engine::Vector2 canvasPoint);
    bool logged(std::string_view part) const;

    std::vector<std::string> logLines;
    engine::World world;
    engine::Input* input = nullptr;
    engine::Camera2D* camera = nullptr;
    engine::UiSystem* ui = nullptr;
};

}  // namespace uitest
