#include "platform/ui/focus_navigation.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/render/renderer2d.h"
#include "platform/ui/pointer_event.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_node.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_walk.h"

namespace engine {

namespace {

Rect canvasRectOf(const World& world, const GameObject& object) {
    return nodeOf(object, canvasSizeOf(world)).canvasRect();
}

/// Rows top to bottom (centres closer than half the shorter height share a row), each row left
/// to right.
void sortInReadingOrder(const World& world, std::vector<GameObject*>& objects) {
    std::vector<std::pair<GameObject*, Rect>> placed;
    for (GameObject* go : objects) placed.emplace_back(go, canvasRectOf(world, *go));
    std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) {
        return a.second.center().y < b.second.center().y;
    });
    std::size_t rowStart = 0;
    for (std::size_t i = 1; i <= placed.size(); ++i) {
        const bool newRow =
            i == placed.size() ||
            std::abs(placed[i].second.center().y - placed[rowStart].second.center().y) >
                0.5f * std::min(placed[i].second.height, placed[rowStart].second.height);
        if (!newRow) continue;
        std::stable_sort(
            placed.begin() + std::ptrdiff_t(rowStart), placed.begin() + std::ptrdiff_t(i),
            [](const auto& a, const auto& b) { return a.second.center().x < b.second.center().x; });
        rowStart = i;
    }
    objects.clear();
    for (const auto& [go, rect] : placed) objects.push_back(go);
}

}  // namespace

void FocusNavigation::yieldKeysThisFrame() {
    yieldedFrame_ = world_.time().frameCount;
}

bool FocusNavigation::keysYielded() const {
    return yieldedFrame_ == world_.time().frameCount;
}

bool FocusNavigation::ringShown() const {
    return shown_ && focused_ && !keysYielded();
}

bool FocusNavigation::reachable(const GameObject& object) const {
    const auto* selectable = object.GetComponent<Selectable>();
    return selectable && selectable->isActiveAndEnabled() && selectable->IsInteractable() &&
           ui_.whyNotTappable(object).empty();
}

std::vector<GameObject*> FocusNavigation::candidates() const {
    std::vector<GameObject*> found;
    walkUi(world_, [&](GameObject& go, const UiNode&) {
        if (go.GetComponent<Selectable>()) found.push_back(&go);
    });
    // A tap decides what counts: hidden, covered or disabled widgets are out of reach.
    std::erase_if(found, [&](GameObject* go) { return !reachable(*go); });
    sortInReadingOrder(world_, found);
    return found;
}

void FocusNavigation::process(const Input& input) {
    const std::uint64_t frame = world_.time().frameCount;
    if (frame == processedFrame_) return;
    processedFrame_ = frame;
    // The pointer is back in use: the ring goes until the next key.
    if (input.GetMouseButtonDown()) shown_ = false;
    if (keysYielded()) return;

    // Shift also counts when pressed within this frame only (Shift+Tab tapped together).
    const bool shift = input.GetKey(Key::Shift) || input.GetKeyDown(Key::Shift);
    const bool tab = input.GetKeyDown(Key::Tab);
    const bool up = input.GetKeyDown(Key::Up);
    const bool down = input.GetKeyDown(Key::Down);
    const bool left = input.GetKeyDown(Key::Left);
    const bool right = input.GetKeyDown(Key::Right);
    const bool enter = input.GetKeyDown(Key::Enter);
    const bool anyKey = tab || up || down || left || right || enter;
    if (!shown_ && !anyKey) return;

    // The panel changed under the ring (a screen opened or closed): start on the new one.
    if (focused_ && !reachable(*focused_)) focused_.reset();
    if (!anyKey) {
        if (!focused_) {
            std::vector<GameObject*> all = candidates();
            if (!all.empty()) focused_.reset(all.front());
        }
        return;
    }
    std::vector<GameObject*> all = candidates();
    if (!shown_ || !focused_) {
        // The first key only shows where the focus is; it neither moves nor activates.
        shown_ = true;
        if (!focused_ && !all.empty()) focused_.reset(all.front());
        return;
    }
    if (enter) {
        activate();
        return;
    }
    if (auto* slider = focused_->GetComponent<Slider>(); slider && (left || right)) {
        const float step = kSliderStep * (right ? 1.0f : -1.0f);
        slider->setNormalizedValue(slider->normalizedValue() + step);
        return;
    }
    if (tab) step(shift ? -1 : 1, all);
    if (up) move({0.0f, -1.0f}, all);
    if (down) move({0.0f, 1.0f}, all);
    if (left) move({-1.0f, 0.0f}, all);
    if (right) move({1.0f, 0.0f}, all);
}

void FocusNavigation::step(int by, const std::vector<GameObject*>& all) {
    if (all.empty()) return;
    auto at = std::find(all.begin(), all.end(), focused_.get());
    const auto count = std::ptrdiff_t(all.size());
    std::ptrdiff_t index = at == all.end() ? 0 : (at - all.begin() + by + count) % count;
    focused_.reset(all[std::size_t(index)]);
}

void FocusNavigation::move(Vector2 direction, const std::vector<GameObject*>& all) {
    const Vector2 from = canvasRectOf(world_, *focused_).center();
    GameObject* best = nullptr;
    float bestScore = 0.0f;
    for (GameObject* go : all) {
        if (go == focused_.get()) continue;
        const Vector2 offset = canvasRectOf(world_, *go).center() - from;
        const float along = offset.x * direction.x + offset.y * direction.y;
        const float across = std::abs(offset.x * direction.y - offset.y * direction.x);
        // Only what lies that way (within about 60 degrees either side, so the four directions
        // overlap); straight ahead wins over near.
        if (along <= 0.0f || across > along * 1.8f) continue;
        const float score = along + 2.0f * across;
        if (!best || score < bestScore) {
            best = go;
            bestScore = score;
        }
    }
    // Nothing that way: the ring stays (wrapping round to the far side would lose the player;
    // the four overlapping cones still reach every widget, and Tab goes round).
    if (best) focused_.reset(best);
}

void FocusNavigation::activate() {
    GameObject& target = *focused_;
    // Exactly what a tap's click does: every click handler on the widget, each guarded.
    auto click = std::make_shared<PointerEventData>();
    if (auto rect = ui_.screenRectOf(target))
        click->position = click->pressPosition = rect->center();
    click->clickCount = 1;
    click->clickTime = world_.time().timeSinceStart;
    std::vector<Ref<Component>> receivers;
    for (const auto& c : target.components())
        if (dynamic_cast<IPointerClickHandler*>(c.get())) receivers.emplace_back(c.get());
    for (const Ref<Component>& ref : receivers) {
        Component* c = ref.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        world_.guarded(c->typeName() + ".OnPointerClick",
                       [&] { dynamic_cast<IPointerClickHandler*>(c)->OnPointerClick(*click); });
    }
}

void FocusNavigation::draw(Renderer2D& renderer) const {
    if (!ringShown() || !reachable(*focused_)) return;
    Rect rect = canvasRectOf(world_, *focused_);
    rect = {rect.x - kRingGapPx, rect.y - kRingGapPx, rect.width + 2 * kRingGapPx,
            rect.height + 2 * kRingGapPx};
    StrokeStyle halo;
    halo.unit = StrokeUnit::CanvasPixels;
    halo.width = kRingWidthPx + 4.0f;
    halo.startColor = halo.endColor = Color{0.04f, 0.06f, 0.16f, 0.75f};
    renderer.strokeRoundedRect(rect, kRingCornerPx, halo, Space::Canvas);
    StrokeStyle ring;
    ring.unit = StrokeUnit::CanvasPixels;
    ring.width = kRingWidthPx;
    ring.startColor = ring.endColor = ringColor();
    renderer.strokeRoundedRect(rect, kRingCornerPx, ring, Space::Canvas);
}

}  // namespace engine
