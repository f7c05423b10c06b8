/*
 * Places one UI element at a time by walking the Transform hierarchy. nodeOf climbs from an object
 * to its outermost canvas, starts there with canvasNode and comes back down with childNode, so
 * each step builds on the finished parent. A node carries an unscaled y-up rect, the accumulated
 * scaling to the canvas and the combined group state. The y flip to top-left pixels happens only
 * when canvasRect or canvasPoint is asked.
 */
#include "platform/ui/ui_node.h"

#include <vector>

#include "platform/core/world.h"
#include "platform/render/camera2d.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_scale.h"

namespace engine {

namespace {
// Expects the node to hold the parent's values already and folds the object's own groups into
// them: a parent at 0.5 with a group at 0.5 gives 0.25.
void applyGroup(UiNode& node, const GameObject& object) {
    for (const CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
        if (!group->enabled()) continue;
        // The reset also drops what earlier groups on this same object contributed; this group's
        // own values still apply below.
        if (group->ignoreParentGroups()) {
            node.groupAlpha = 1.0f;
            node.blocksRaycasts = true;
            node.interactable = true;
        }
        node.groupAlpha *= std::clamp(group->alpha(), 0.0f, 1.0f);
        node.blocksRaycasts = node.blocksRaycasts && group->blocksRaycasts();
        node.interactable = node.interactable && group->interactable();
    }
}
}  // namespace

Rect UiAffine::apply(Rect r) const {
    Vector2 a = apply(Vector2{r.x, r.y});
    Vector2 b = apply(Vector2{r.x + r.width, r.y + r.height});
    // A negative scale swaps the corners: x 10, width 5 under scale -2 gives -20 and -30, hence x
    // -30, width 10.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

Rect UiNode::canvasRect() const {
    Rect r = toCanvas.apply(
        Rect{layout.x, layout.y, std::max(layout.width, 0.0f), std::max(layout.height, 0.0f)});
    // With a canvas height of 720, y 100 and height 50 become a top edge at 570.
    return {r.x, canvasHeight - (r.y + r.height), r.width, r.height};
}

Vector2 UiNode::canvasPoint(Vector2 layoutPoint) const {
    Vector2 p = toCanvas.apply(layoutPoint);
    return {p.x, canvasHeight - p.y};
}

Vector2 UiNode::scale() const {
    return {std::fabs(toCanvas.scale.x), std::fabs(toCanvas.scale.y)};
}

Vector2 canvasSizeOf(const World& world) {
    const auto* camera = world.service<Camera2D>();
    return camera ? camera->logicalSize() : Camera2D::kDefaultLogicalSize;
}

namespace {
const Camera2D& cameraOf(const World& world) {
    // Static because a reference to it is returned.
    static const Camera2D fallback;
    const auto* camera = world.service<Camera2D>();
    return camera ? *camera : fallback;
}
}  // namespace

Vector2 screenToCanvasPoint(const World& world, Vector2 screen) {
    return cameraOf(world).screenToCanvas(screen);
}

Rect canvasToScreenRect(const World& world, Rect canvas) {
    const Camera2D& camera = cameraOf(world);
    Vector2 a = camera.canvasToScreen({canvas.x, canvas.y});
    Vector2 b = camera.canvasToScreen({canvas.x + canvas.width, canvas.y + canvas.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

const Canvas* rootCanvasOf(const GameObject& object) {
    const Canvas* found = nullptr;
    // Doesn't stop at the first canvas: the last one found is the outermost.
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (const Canvas* c = t->gameObject().GetComponent<Canvas>()) found = c;
    return found;
}

UiNode canvasNode(const GameObject& canvasObject, Vector2 canvasSize) {
    UiNode node;
    node.object = &canvasObject;
    float factor = 1.0f;
    if (const auto* canvas = canvasObject.GetComponent<Canvas>();
        canvas && canvas->followsUiScale())
        if (const auto* scale = canvasObject.world().service<UiScale>())
            factor =
                scale->factor > 0.0f ? std::min(scale->factor, canvas->largestUiScale()) : 1.0f;
    // Catches a largestUiScale() of zero or less, which would break the divisions below.
    if (!(factor > 0.0f)) factor = 1.0f;
    // Laid out on the canvas shrunk by the factor, then scaled from the lower left to fill it.
    node.layout = {0.0f, 0.0f, canvasSize.x / factor, canvasSize.y / factor};
    // A 1280x720 canvas at factor 2 is laid out as 640x360 and mapped back to full size.
    node.toCanvas = UiAffine{{factor, factor}, {}};
    node.canvasHeight = canvasSize.y;
    applyGroup(node, canvasObject);
    return node;
}

UiNode childNode(const UiNode& parent, const GameObject& child) {
    // The copy hands down canvasHeight and the group state.
    UiNode node = parent;
    node.object = &child;
    const Rect p = parent.layout;
    Vector2 pivotPoint = p.center();
    if (const auto* rt = child.GetComponent<RectTransform>()) {
        const Vector2 anchorMin = rt->anchorMin(), anchorMax = rt->anchorMax();
        const Vector2 pivot = rt->pivot();
        const Vector2 aMin{p.x + p.width * anchorMin.x, p.y + p.height * anchorMin.y};
        const Vector2 aMax{p.x + p.width * anchorMax.x, p.y + p.height * anchorMax.y};
        // Parent x 0, width 200, anchors 0 to 1, sizeDelta -20, pivot 0.5 and no anchored offset
        // give width 180 at x 10.
        const Vector2 size = (aMax - aMin) + rt->sizeDelta();
        const Vector2 reference{aMin.x + (aMax.x - aMin.x) * pivot.x,
                                aMin.y + (aMax.y - aMin.y) * pivot.y};
        pivotPoint = reference + rt->anchoredPosition();
        node.layout = {pivotPoint.x - size.x * pivot.x, pivotPoint.y - size.y * pivot.y, size.x,
                       size.y};
    } else {
        // An object without a rect fills its parent, so plain grouping objects change nothing.
        node.layout = p;
    }
    const Transform& t = child.transform();
    const Vector3 s = t.localScale();
    // Scaling stays out of the layout rect, so descendants are placed in unscaled units and pick
    // it up through toCanvas.
    node.toCanvas = parent.toCanvas.after(UiAffine::scaleAbout(pivotPoint, {s.x, s.y}));
    // Replaces the parent's angle and never enters toCanvas, so canvasRect ignores rotation.
    node.rotationDeg = t.localRotation().zDegrees();
    applyGroup(node, child);
    return node;
}

UiNode nodeOf(const GameObject& object, Vector2 canvasSize) {
    const Canvas* canvas = rootCanvasOf(object);
    std::vector<const GameObject*> chain;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        chain.push_back(&t->gameObject());
        if (canvas && &t->gameObject() == &canvas->gameObject()) break;
    }
    // Without a canvas the outermost ancestor is laid out as the canvas would be.
    UiNode node;
    if (canvas) {
        node = canvasNode(*chain.back(), canvasSize);
        // canvasNode has already applied this object's groups; keeping it would count them twice.
        chain.pop_back();
    } else {
        node.object = nullptr;
        node.layout = {0.0f, 0.0f, canvasSize.x, canvasSize.y};
        node.canvasHeight = canvasSize.y;
    }
    // The chain runs from the object outwards, so it is read backwards to place parents first.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) node = childNode(node, **it);
    return node;
}

}  // namespace engine
