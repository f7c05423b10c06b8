#pragma once
// The base of everything the scene renderer draws: a sorting order and materials. A module adds
// its own drawable kind (particles, say) by deriving from Renderer and implementing render();
// the scene renderer then draws it in order with the rest.

#include <vector>

#include "platform/core/component.h"
#include "platform/render/components/material.h"

namespace engine {

class SceneDrawContext;

/// A component drawn by the scene renderer, sorted by (sortingOrder, depth, hierarchy order).
class Renderer : public Component {
  public:
    /// Lower orders are drawn first (further back).
    int sortingOrder = 0;

    /// Draws this renderer for the current frame. Called only while active and enabled; must not
    /// create or destroy objects.
    virtual void render(SceneDrawContext& context) = 0;

    /// The first material as it is, shared with whoever else holds it; null when none.
    MaterialRef sharedMaterial() const;
    /// Sets the first material (shared, not copied).
    void setSharedMaterial(MaterialRef material);
    /// Every material slot as it is.
    const std::vector<MaterialRef>& sharedMaterials() const { return materials_; }
    /// Replaces every slot (shared, not copied).
    void setSharedMaterials(std::vector<MaterialRef> materials);

    /// The first material as this renderer's own: on first use a shared one is copied, so changing
    /// it changes only this renderer. Never null (a renderer without one gets a fresh material).
    MaterialRef material();
    /// Makes `material` this renderer's own first material (taken as it is, not copied).
    void setMaterial(MaterialRef material);
    /// Every slot as this renderer's own (each shared one copied on first use).
    std::vector<MaterialRef> materials();
    /// Replaces every slot, taken as they are; they count as this renderer's own.
    void setMaterials(std::vector<MaterialRef> materials);

    /// The first material's tint (white without one).
    Color materialTint() const;
    /// The first material's main texture offset (zero without one).
    Vector2 mainTextureOffset() const;

  private:
    MaterialRef ownSlot(std::size_t index);

    std::vector<MaterialRef> materials_;
    // Per slot: whether it holds this renderer's own copy (kept as long as materials_).
    std::vector<bool> own_;
};

}  // namespace engine
