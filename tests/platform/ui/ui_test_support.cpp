/*
 * Builds the world that the UI tests run in and turns pointer actions into whole frames. Component
 * types are registered first, then input and a 1280 x 720 camera are added before the UI is
 * installed. The pointer helpers change the input and then tick once, so a test can check the
 * outcome straight after the call. The probe and the log listener keep what happened as text for
 * tests to compare.
 */
#include "ui_test_support.h"

#include <algorithm>
#include <mutex>

#include "platform/core/type_registry.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_types.h"

namespace uitest {

using namespace engine;

void UiProbe::OnPointerDown(PointerEventData& e) {
    held = e.share();
    calls.push_back("down");
}

void UiProbe::OnPointerUp(PointerEventData&) {
    calls.push_back("up");
}

void registerUiTestTypes() {
    registerUiTypes();
    static std::once_flag once;
    // The registry is global and outlives each fixture, while this function runs for every test,
    // so the probe is added just once per process.
    std::call_once(once, [] {
        TypeRegistry::global()
            .add<UiProbe>("UiTest.UiProbe")
            .method("OpenGame", &UiProbe::OpenGame)
            .method("Count", &UiProbe::Count)
            .method("OnMute", &UiProbe::OnMute);
    });
}

UiTest::UiTest() {
    registerUiTestTypes();
    world.log().setStderrEnabled(false);
    // The listener writes to logLines, which is declared before world and so is destroyed after
    // it; lines logged during the world's teardown still have somewhere to go.
    world.log().addListener([this](std::string_view line) { logLines.emplace_back(line); });
    input = &world.emplaceService<Input>();
    camera = &world.emplaceService<Camera2D>();
    camera->setOutputSize({1280.0f, 720.0f});
    ui = &installUi(world);
}

GameObject& UiTest::canvas(std::string name, int sortingOrder) {
    GameObject& go = world.CreateGameObject(std::move(name));
    go.AddComponent<Canvas>().setSortingOrder(sortingOrder);
    return go;
}

GameObject& UiTest::element(std::string name, GameObject& parent, Vector2 anchorMin,
                            Vector2 anchorMax, Vector2 position, Vector2 size) {
    GameObject& go = world.CreateGameObject(std::move(name), &parent.transform());
    auto& rt = go.AddComponent<RectTransform>();
    rt.setAnchorMin(anchorMin);
    rt.setAnchorMax(anchorMax);
    rt.setAnchoredPosition(position);
    rt.setSizeDelta(size);
    return go;
}

GameObject& UiTest::box(std::string name, GameObject& parent, Vector2 centre, Vector2 size) {
    // Anchored at the parent's top-left corner; layout space is y up.
    return element(std::move(name), parent, {0, 1}, {0, 1}, {centre.x, -centre.y}, size);
}

Vector2 UiTest::screenAt(Vector2 canvasPoint) const {
    return camera->canvasToScreen(canvasPoint);
}

void UiTest::frame() {
    // The tick must come before endFrame, which clears the "this frame" flags the UI needs to see.
    world.tick(kFrame);
    input->endFrame();
}

void UiTest::press(Vector2 screen) {
    input->pointerDown(screen);
    frame();
}

void UiTest::move(Vector2 screen) {
    input->pointerMove(screen);
    frame();
}

void UiTest::release(Vector2 screen) {
    input->pointerUp(screen);
    frame();
}

void UiTest::tapCanvas(Vector2 canvasPoint) {
    press(screenAt(canvasPoint));
    release(screenAt(canvasPoint));
}

bool UiTest::logged(std::string_view part) const {
    return std::any_of(logLines.begin(), logLines.end(), [&](const std::string& line) {
        return line.find(part) != std::string::npos;
    });
}

}  // namespace uitest
