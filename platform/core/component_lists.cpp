/*
 * Keeps a list of components for each type asked for, filled by one scene walk and put back in
 * hierarchy order only when read. Attaching a component appends it and marks the list unordered,
 * while a hierarchy change advances a shared stamp. The next request sorts the list again if
 * either shows it is stale. The two maps own the lists, and all_ points at them so that attaching
 * and removing reach both kinds.
 */
#include "platform/core/component_lists.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/type_registry.h"

namespace engine {

namespace {

template <class T>
std::uint32_t indexIn(const std::vector<T*>& list, const T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    return static_cast<std::uint32_t>(it - list.begin());
}

/// Where a component stands in a depth-first walk: the sibling indices from its root down to its
/// object (an ancestor's path is a prefix, so it comes first), then its index among the object's
/// components. Keys compare as the walk meets them.
using WalkKey = std::pair<std::vector<std::uint32_t>, std::uint32_t>;

// The second child of the first root, with its component at index 1, gets ({0, 1}, 1). That sorts
// after the root's own ({0}, 5), whose path is a prefix, and before ({0, 2}, 0).
WalkKey walkKey(const Component& c, const std::vector<GameObject*>& roots) {
    WalkKey key;
    const GameObject& owner = c.gameObject();
    const auto& components = owner.components();
    auto at = std::find_if(components.begin(), components.end(),
                           [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
    key.second = static_cast<std::uint32_t>(at - components.begin());
    const Transform* t = &owner.transform();
    while (const Transform* parent = t->parent()) {
        key.first.push_back(indexIn(parent->children(), t));
        t = parent;
    }
    key.first.push_back(indexIn(roots, &t->gameObject()));
    // Indices were gathered from the object upwards; the root's must come first for the comparison
    // to follow the walk.
    std::reverse(key.first.begin(), key.first.end());
    return key;
}

}  // namespace

ComponentLists::List& ComponentLists::make(List& list, const std::vector<GameObject*>& roots) {
    for (GameObject* root : roots) {
        root->visit(true, [&](const GameObject& go) {
            for (const auto& c : go.components())
                if (list.match(*c)) list.members.push_back(c.get());
            return true;
        });
    }
    list.ordered = true;
    list.orderedAt = hierarchyStamp_;
    // Each List sits behind a unique_ptr, so this address holds when the owning map rehashes.
    all_.push_back(&list);
    return list;
}

const std::vector<Component*>& ComponentLists::ordered(List& list,
                                                       const std::vector<GameObject*>& roots) {
    // Both tests are needed: the flag catches appended members, the stamp catches objects that
    // moved without any list changing.
    if (list.ordered && list.orderedAt == hierarchyStamp_) return list.members;
    // Lists are short (the canvases, the animators...): keys are cheap next to a scene walk.
    std::vector<std::pair<WalkKey, Component*>> keyed;
    keyed.reserve(list.members.size());
    for (Component* c : list.members) keyed.emplace_back(walkKey(*c, roots), c);
    std::sort(keyed.begin(), keyed.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i) list.members[i] = keyed[i].second;
    list.ordered = true;
    list.orderedAt = hierarchyStamp_;
    return list.members;
}

const std::vector<Component*>& ComponentLists::of(std::type_index type, const Match& match,
                                                  const std::vector<GameObject*>& roots) {
    // The result is the live member vector, so attaching or freeing a matching component while
    // iterating over it can invalidate the iteration. Callers that may do so need a copy.
    auto& slot = byType_[type];
    if (!slot) {
        slot = std::make_unique<List>();
        // Kept from the first request only; a different match passed later for the same type has
        // no effect.
        slot->match = match;
        return make(*slot, roots).members;
    }
    return ordered(*slot, roots);
}

const std::vector<Component*>& ComponentLists::of(const TypeInfo& type,
                                                  const std::vector<GameObject*>& roots) {
    auto& slot = byInfo_[&type];
    if (!slot) {
        slot = std::make_unique<List>();
        const TypeInfo* wanted = &type;
        // Keeps a pointer to the type, which must therefore outlive the list. Components whose
        // type is unregistered do not match.
        slot->match = [wanted](const Component& c) {
            const TypeInfo* info = c.typeInfo();
            return info && info->isA(*wanted);
        };
        return make(*slot, roots).members;
    }
    return ordered(*slot, roots);
}

void ComponentLists::added(Component& component) {
    for (List* list : all_) {
        // One component can join several lists, for instance those of its own type and of a type
        // it derives from.
        if (!list->match(component)) continue;
        list->members.push_back(&component);
        list->ordered = false;
    }
}

void ComponentLists::removed(const Component& component) {
    // Erasing keeps the others' order.
    for (List* list : all_) std::erase(list->members, &component);
}

}  // namespace engine
