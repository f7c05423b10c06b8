#pragma once
// Where a UI element is: the placement rules shared by layout, drawing, hit testing and the
// automation queries. Computed on demand from the hierarchy, so nothing goes stale.

#include <optional>

#include "platform/core/game_object.h"
#include "platform/core/math.h"

namespace engine {

class Canvas;
class World;

/// A per-axis scale and offset (UI elements scale but do not shear).
struct UiAffine {
    /// p' = scale * p + offset, per axis.
    Vector2 scale{1.0f, 1.0f};
    Vector2 offset{};

    /// Maps a point.
    constexpr Vector2 apply(Vector2 p) const {
        return {scale.x * p.x + offset.x, scale.y * p.y + offset.y};
    }
    /// Maps a rect; the result has a non-negative size.
    Rect apply(Rect r) const;
    /// This mapping after `inner` (inner first).
    constexpr UiAffine after(const UiAffine& inner) const {
        return {{scale.x * inner.scale.x, scale.y * inner.scale.y},
                {scale.x * inner.offset.x + offset.x, scale.y * inner.offset.y + offset.y}};
    }
    /// Scaling by `s` about the point `centre`.
    static constexpr UiAffine scaleAbout(Vector2 centre, Vector2 s) {
        return {s, {centre.x - s.x * centre.x, centre.y - s.y * centre.y}};
    }
};

/// One element's placement and the canvas groups in force on it.
struct UiNode {
    /// The element's own object.
    const GameObject* object = nullptr;
    /// Rect before scaling, layout space (canvas pixels, y up from the canvas's lower left).
    Rect layout{};
    /// From this element's layout space to the canvas (its own and its ancestors' scaling).
    UiAffine toCanvas{};
    /// Canvas height, to turn y-up layout space into top-left canvas pixels.
    float canvasHeight = 720.0f;
    /// Combined canvas groups: opacity, touches caught, widgets interactive.
    float groupAlpha = 1.0f;
    bool blocksRaycasts = true;
    bool interactable = true;
    /// The element's own z rotation in degrees (turns its graphic, not its children).
    float rotationDeg = 0.0f;

    /// The scaled rect in canvas pixels, origin top left.
    Rect canvasRect() const;
    /// The pivot's point in canvas pixels, origin top left.
    Vector2 canvasPoint(Vector2 layoutPoint) const;
    /// Scale from layout to canvas pixels (per axis, absolute).
    Vector2 scale() const;
};

/// The logical canvas size of `world` (the main camera's, 1280x720 without one).
Vector2 canvasSizeOf(const World& world);
/// A screen point (pixels, origin top left) in canvas pixels, through the world's main camera.
Vector2 screenToCanvasPoint(const World& world, Vector2 screen);
/// A rect in canvas pixels as screen pixels, through the world's main camera.
Rect canvasToScreenRect(const World& world, Rect canvas);
/// The outermost Canvas at or above `object`, or nullptr when it is not in a UI.
const Canvas* rootCanvasOf(const GameObject& object);
/// The node of a root canvas's own object: the whole canvas.
UiNode canvasNode(const GameObject& canvasObject, Vector2 canvasSize);
/// The node of `child`, placed inside `parent`'s rect.
UiNode childNode(const UiNode& parent, const GameObject& child);
/// The node of any object, walking up to its root canvas (the whole canvas when there is none).
UiNode nodeOf(const GameObject& object, Vector2 canvasSize);

}  // namespace engine
