/*
 * Keeps a renderer's material slots and decides when a shared material must be copied. materials_
 * and own_ run in parallel: whatever resizes one resizes the other, and a false flag means the
 * next owning access replaces that slot with an instance.
 */
#include "platform/render/components/renderer.h"

namespace engine {

MaterialRef Renderer::sharedMaterial() const {
    return materials_.empty() ? nullptr : materials_.front();
}

void Renderer::setSharedMaterial(MaterialRef material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
        own_.assign(1, false);
    } else {
        materials_.front() = std::move(material);
        own_.front() = false;
    }
}

void Renderer::setSharedMaterials(std::vector<MaterialRef> materials) {
    materials_ = std::move(materials);
    own_.assign(materials_.size(), false);
}

// Requires index < materials_.size(). The slot is held by reference, so the copy replaces the
// shared material in the list; the flag then makes later calls return that same copy. The null
// test comes first because a slot can be flagged as own and still be null, as after
// setMaterial(nullptr).
MaterialRef Renderer::ownSlot(std::size_t index) {
    MaterialRef& slot = materials_[index];
    if (!slot) {
        slot = std::make_shared<Material>("Default-Material (Instance)");
    } else if (!own_[index]) {
        slot = slot->instantiate();
    }
    own_[index] = true;
    return slot;
}

MaterialRef Renderer::material() {
    // Adds one null slot, which ownSlot then fills with a fresh material.
    if (materials_.empty()) setSharedMaterial(nullptr);
    return ownSlot(0);
}

void Renderer::setMaterial(MaterialRef material) {
    // This leaves at least one slot, so own_.front() below is valid.
    setSharedMaterial(std::move(material));
    own_.front() = true;
}

std::vector<MaterialRef> Renderer::materials() {
    for (std::size_t i = 0; i < materials_.size(); ++i) ownSlot(i);
    return materials_;
}

void Renderer::setMaterials(std::vector<MaterialRef> materials) {
    materials_ = std::move(materials);
    own_.assign(materials_.size(), true);
}

Color Renderer::materialTint() const {
    return materials_.empty() || !materials_.front() ? Color::white() : materials_.front()->tint();
}

Vector2 Renderer::mainTextureOffset() const {
    return materials_.empty() || !materials_.front() ? Vector2{}
                                                     : materials_.front()->mainTextureOffset();
}

}  // namespace engine
