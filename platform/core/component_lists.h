#pragma once
// The world's lists of components by type, so that the frame's systems (UI, animation, lookups
// by type name) find their components without walking the scene and testing every component.
// A list is made by one scene walk the first time its type is asked for; from then on it follows
// the components as they are attached and freed. Answers come in hierarchy order (depth-first
// over the roots, an object's components in the order they were added), exactly the order of a
// scene walk.

#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class GameObject;
struct TypeInfo;

class ComponentLists {
  public:
    /// Whether a component belongs to a list.
    using Match = std::function<bool(const Component&)>;

    /// The components of the list keyed by `type` (made from `roots` on first use), in hierarchy
    /// order, freed ones already gone; still including those being destroyed or inactive.
    const std::vector<Component*>& of(std::type_index type, const Match& match,
                                      const std::vector<GameObject*>& roots);
    /// The same for a registered type (and the types registered as deriving from it).
    const std::vector<Component*>& of(const TypeInfo& type, const std::vector<GameObject*>& roots);

    /// A component was attached to an object.
    void added(Component& component);
    /// A component's life ended (it no longer counts anywhere).
    void removed(const Component& component);
    /// Objects changed their place among their siblings or parents: orders must be re-read.
    void hierarchyChanged() { ++hierarchyStamp_; }

  private:
    struct List {
        Match match;
        std::vector<Component*> members;
        std::uint64_t orderedAt = 0;  // hierarchyStamp_ when members were last put in order
        bool ordered = false;
    };
    List& make(List& list, const std::vector<GameObject*>& roots);
    const std::vector<Component*>& ordered(List& list, const std::vector<GameObject*>& roots);

    std::unordered_map<std::type_index, std::unique_ptr<List>> byType_;
    std::unordered_map<const TypeInfo*, std::unique_ptr<List>> byInfo_;
    std::vector<List*> all_;
    std::uint64_t hierarchyStamp_ = 1;
};

}  // namespace engine
