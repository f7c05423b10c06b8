/*
 * Stores layer and active changes on the object, then passes them on to the world, which also
 * starts up newly attached components. Active state and paths come from walking up the transform
 * parents, while visits walk down through the children.
 */
#include "platform/core/game_object.h"

#include <algorithm>

#include "platform/core/assert.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"

namespace engine {

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {
}

GameObject::~GameObject() = default;

void GameObject::setLayer(int value) {
    if (layer_ == value) return;
    layer_ = value;
    for (auto& [order, system] : world_->systems_) system->layerChanged(*this);
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (!t->gameObject().activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    world_->activityChanged();
    world_->onHierarchyActiveChanged(*this);
}

Component& GameObject::attach(std::unique_ptr<Component> component) {
    // Stays valid after the move below, since only ownership passes to components_.
    Component& ref = *component;
    ENGINE_ASSERT(ref.gameObject_ == nullptr || ref.gameObject_ == this,
                  "a component already on one object is attached to another");
    ENGINE_ASSERT(std::none_of(components_.begin(), components_.end(),
                               [&](const auto& c) { return c.get() == &ref; }),
                  "a component is attached twice to the same object");
    ref.gameObject_ = this;
    ref.serial_ = world_->nextSerial_++;
    components_.push_back(std::move(component));
    world_->attached(ref);
    if (isBeingDestroyed()) world_->attachedToDoomed(ref);
    // Transforms are left out, as is everything attached while the world is building. The live
    // walk and the cached flag must both say active, because SetActive changes activeSelf_ before
    // it tells the world and the two can differ in between.
    if (dynamic_cast<Transform*>(&ref) == nullptr && !world_->building() && activeInHierarchy() &&
        activeInHierarchyCached_)
        world_->awakeAndEnable(ref);
    return ref;
}

Component* GameObject::getComponent(std::string_view typeName) const {
    const TypeInfo* wanted = TypeRegistry::global().find(typeName);
    if (!wanted) return nullptr;
    for (auto& c : components_) {
        const TypeInfo* info = c->typeInfo();
        if (info && info->isA(*wanted) && !c->isBeingDestroyed()) return c.get();
    }
    return nullptr;
}

bool GameObject::visitImpl(bool includeInactive,
                           const std::function<bool(const GameObject&)>& fn) const {
    // True skips this inactive subtree but lets the walk go on to its siblings; only false from
    // the visitor ends the whole walk.
    if (!includeInactive && !activeInHierarchy()) return true;
    if (!fn(*this)) return false;
    // Copy: a visitor may reorder or add children.
    auto children = transform_->children();
    for (Transform* child : children)
        if (!child->gameObject().visitImpl(includeInactive, fn)) return false;
    return true;
}

std::string GameObject::path() const {
    std::string out = name_;
    // Each parent goes in front: from Hand the text grows to Arm/Hand, then Body/Arm/Hand.
    for (const Transform* t = transform_->parent(); t; t = t->parent())
        out = t->gameObject().name() + "/" + out;
    return out;
}

}  // namespace engine
