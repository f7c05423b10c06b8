/*
 * Turns the canvas hierarchy into a draw-ordered sequence of objects with their nodes.
 * canvasesInDrawOrder picks and sorts the root canvases, walkUi descends from each one, and
 * collectGraphics gathers the enabled graphics met on the way. Each node is derived from its
 * parent's, starting at the canvas node.
 */
#include "platform/ui/ui_walk.h"

#include <algorithm>

#include "platform/core/world.h"
#include "platform/ui/canvas.h"

namespace engine {

namespace {
void walkFrom(GameObject& go, const UiNode& node,
              const std::function<void(GameObject&, const UiNode&)>& fn) {
    // Runs before the child nodes are computed below, so a layout visitor's changes to the
    // children's rects are already in place when childNode is called.
    fn(go, node);
    // Copy: the visitor may not restructure, but a child list must not be read while it changes.
    std::vector<Transform*> children = go.transform().children();
    for (Transform* child : children) {
        GameObject& c = child->gameObject();
        // Skips the whole subtree, since the walk never goes below a child it leaves out.
        if (!c.activeSelf() || c.isBeingDestroyed()) continue;
        walkFrom(c, childNode(node, c), fn);
    }
}
}  // namespace

std::vector<Canvas*> canvasesInDrawOrder(const World& world) {
    std::vector<Canvas*> out;
    // A nested canvas is left out because the walk from its root reaches it anyway; listing it
    // would visit its objects twice.
    for (Canvas* c : world.FindObjectsOfType<Canvas>())
        if (c->enabled() && rootCanvasOf(c->gameObject()) == c) out.push_back(c);
    // Stability keeps ties in the order found: sorting orders 5, 0, 5 become 0, first 5, second 5.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder() < b->sortingOrder();
    });
    return out;
}

void walkUi(const World& world, const std::function<void(GameObject&, const UiNode&)>& fn) {
    const Vector2 size = canvasSizeOf(world);
    for (Canvas* canvas : canvasesInDrawOrder(world)) {
        GameObject& root = canvas->gameObject();
        walkFrom(root, canvasNode(root, size), fn);
    }
}

std::vector<UiElement> collectGraphics(const World& world) {
    std::vector<UiElement> out;
    // A disabled graphic is dropped, but its children are still walked. Several graphics on one
    // object each get a copy of the same node.
    walkUi(world, [&](GameObject& go, const UiNode& node) {
        for (Graphic* g : go.GetComponents<Graphic>())
            if (g->enabled()) out.push_back({g, node});
    });
    return out;
}

}  // namespace engine
