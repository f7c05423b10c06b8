#pragma once
// Walking the UI in draw order: every root canvas by sortingOrder (ties in hierarchy order), each
// depth-first with parents before children, so later means on top.

#include <functional>
#include <vector>

#include "platform/ui/graphic.h"
#include "platform/ui/ui_node.h"

namespace engine {

class Canvas;
class World;

/// A graphic and where it is.
struct UiElement {
    /// The graphic (active and enabled when collected).
    Graphic* graphic = nullptr;
    /// Its placement and canvas groups.
    UiNode node;
};

/// The active, enabled root canvases of `world` in draw order.
std::vector<Canvas*> canvasesInDrawOrder(const World& world);
/// Calls `fn` for every active object of every root canvas, in draw order, with its node.
/// `fn` may change the RectTransforms of the object's children (layout) but not the hierarchy.
void walkUi(const World& world, const std::function<void(GameObject&, const UiNode&)>& fn);
/// Every active, enabled graphic in draw order.
std::vector<UiElement> collectGraphics(const World& world);

}  // namespace engine
