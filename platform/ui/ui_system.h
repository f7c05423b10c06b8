#pragma once
// The UI's part in the frame: routes the pointer to UI elements, lays out containers and widget
// looks, draws every canvas over the world, and answers automation's questions about elements.
//
// Routing (once per frame, after Update): a press goes to the topmost element under the pointer
// that catches touches (hierarchy order, later on top; canvases by sortingOrder), skipping
// graphics whose raycastTarget is off or whose canvas groups pass touches through. From the hit,
// the receiver is the nearest object upwards with an IPointerDownHandler (else an
// IPointerClickHandler); every such component on it is called. A press whose receiver sits in a
// non-interactable group is caught but delivered nowhere. The release goes to the receiver of the
// press, wherever the pointer is; a click follows when the release is over the same receiver.
//
// Layout (layout groups, then the widgets' looks, top-down) is worked out again only when
// something it is worked out from changed: a UI setting (layout_stamp.h), an object shown, hidden,
// made, moved in the hierarchy or destroyed, a component enabled, attached or freed, a transform
// of a laid-out element, the canvas size or the UI scale. Otherwise the elements and their places
// from the last layout serve the frame's hit tests and drawing; the widgets' looks follow the
// pointer every frame.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/input/pointer_targets.h"
#include "platform/ui/focus_navigation.h"
#include "platform/ui/pointer_event.h"
#include "platform/ui/ui_walk.h"

namespace engine {

class Camera2D;
class Renderer2D;
class Selectable;

/// The UI module of one world: a WorldSystem and the world's PointerTargets service.
class UiSystem final : public WorldSystem, public PointerTargets {
  public:
    /// Works on `world`, which must outlive it (it is normally one of the world's services).
    explicit UiSystem(World& world);

    /// Routes this frame's pointer, then moves the keyboard focus.
    void afterUpdate(float dtSec) override;
    /// Applies layouts and widget looks.
    void afterLateUpdate(float dtSec) override;

    /// Routes the pointer as read from the world's Input service; runs once per frame.
    void processPointer();
    /// Applies layout groups and widget looks now (a spawned child takes its place); lays out only
    /// when something changed since the last layout.
    void updateLayout();
    /// The graphics in draw order with their places, laid out first when anything changed: what
    /// draw() shows and, while nothing changes, what raycast() hits.
    const std::vector<UiElement>& elements() const;
    /// Times the layout was worked out (a walk of every canvas), for tests of when it happens.
    std::uint64_t layoutPasses() const { return layoutPasses_; }
    /// Draws every canvas, lowest sortingOrder first, in screen space over whatever was drawn,
    /// then the focus ring. Lays out first, so the picture shows the current state.
    void draw(Renderer2D& renderer, const Camera2D& camera);

    /// The topmost touch-catching object under a screen point, or nullptr.
    GameObject* raycast(Vector2 screen) const;
    /// The primary pointer's live record.
    PointerEventData& pointer() { return *pointer_; }
    /// The keyboard and D-pad focus of menus.
    FocusNavigation& focus() { return focus_; }
    const FocusNavigation& focus() const { return focus_; }
    /// Shared ownership of the primary pointer's record.
    std::shared_ptr<PointerEventData> pointerRecord() const { return pointer_; }

    /// The element's scaled rect in screen pixels; nothing when it is not under a Canvas.
    std::optional<Rect> screenRectOf(const GameObject& object) const override;
    /// "is hidden", "is not interactable", "does not catch touches", "is covered by PATH", or
    /// empty when a tap at the centre of its rect reaches it.
    std::string whyNotTappable(const GameObject& object) const override;

  private:
    /// Everything the layout is worked out from, as stamps and values.
    struct LayoutInputs {
        std::uint64_t settings = 0;
        std::uint64_t transforms = 0;
        std::uint64_t activity = 0;
        std::uint64_t structure = 0;
        Vector2 canvasSize{};
        float uiScale = 0.0f;
        bool hasUiScale = false;
        bool operator==(const LayoutInputs&) const = default;
    };
    /// A widget of the last layout and the canvas groups' verdict on it.
    struct LaidOutWidget {
        Selectable* widget = nullptr;
        GameObject* object = nullptr;
        bool groupsInteractable = true;
    };
    LayoutInputs layoutInputs() const;
    /// The last layout still holds: nothing it was worked out from changed.
    bool layoutHolds() const;
    void ensureLayout() const;
    void layOut() const;
    /// When only watched transforms changed since the last layout (an animated scale or turn):
    /// works out again the places of the elements at or below them and returns true. Such a
    /// change moves no rect a layout group places and changes no element's membership.
    bool movePlacesOnly() const;
    void refreshWidget(const LaidOutWidget& entry) const;

    void press();
    void release();
    void drag();

    World& world_;
    std::shared_ptr<PointerEventData> pointer_;
    FocusNavigation focus_;
    Ref<GameObject> dragTarget_;
    std::uint64_t routedFrame_ = ~std::uint64_t{0};
    std::set<std::string> reported_;
    std::map<std::string, std::string, std::less<>> textureFiles_;
    // The last layout: what it was worked out from, the graphics in draw order with their places,
    // and the widgets whose looks follow the pointer. Kept by the const queries too.
    mutable std::optional<LayoutInputs> laidOutFrom_;
    mutable std::vector<UiElement> graphics_;
    mutable std::vector<LaidOutWidget> widgets_;
    mutable std::uint64_t layoutPasses_ = 0;
    mutable std::vector<const Transform*> moved_;
};

/// Makes a UiSystem the world's UiSystem and PointerTargets services and adds it to the frame at
/// `order` (before animation, so a click's effects animate in the same frame).
UiSystem& installUi(World& world, int order = -50);

}  // namespace engine
