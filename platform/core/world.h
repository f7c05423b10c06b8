#pragma once
// The world: every live game object, the frame loop of their components, and the services and
// systems (physics, rendering, audio, UI) that modules plug in. Main thread only.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/component_lists.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace engine {

/// A module that takes part in the frame (physics, animation, UI, audio...). Owned elsewhere
/// (usually as a service of the same world); the world only calls it.
class WorldSystem {
  public:
    virtual ~WorldSystem() = default;
    /// Once per physics step, after every FixedUpdate.
    virtual void fixedStep(float /*dtSec*/) {}
    /// After every Update and timed sequence of the frame, before LateUpdate (animation, tweens).
    virtual void afterUpdate(float /*dtSec*/) {}
    /// After LateUpdate, before objects are freed (layout, syncing to the renderer).
    virtual void afterLateUpdate(float /*dtSec*/) {}
    /// An object's layer changed.
    virtual void layerChanged(GameObject& /*object*/) {}
};

class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // ---- services ----
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    Log& log() { return log_; }

    /// Keep a service of type T for the life of the world (replacing any earlier one).
    template <class T>
    T& setService(std::shared_ptr<T> service) {
        T& ref = *service;
        services_[std::type_index(typeid(T))] = std::move(service);
        return ref;
    }
    template <class T, class... Args>
    T& emplaceService(Args&&... args) {
        return setService(std::make_shared<T>(std::forward<Args>(args)...));
    }
    /// The service of type T, or nullptr.
    template <class T>
    T* service() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    /// The service of type T; a clear error when the app did not provide it.
    template <class T>
    T& requireService() const {
        if (T* s = service<T>()) return *s;
        throw std::logic_error(std::string("missing engine service ") + typeid(T).name());
    }
    /// Take part in the frame; lower `order` runs first.
    void addSystem(WorldSystem& system, int order = 0);
    void removeSystem(WorldSystem& system);

    // ---- objects ----
    /// A new empty object (a root, or a child of `parent`).
    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
    /// Free `object` (a game object with its subtree, or one component) at the end of this
    /// frame, or after `delaySec` of game time.
    void Destroy(Object& object, float delaySec = 0.0f);
    void Destroy(const Ref<GameObject>& object, float delaySec = 0.0f) {
        if (auto* go = object.get()) Destroy(*go, delaySec);
    }
    /// Keep `object` (a root) when the scene changes.
    void DontDestroyOnLoad(GameObject& object);
    bool isPersistent(const GameObject& object) const;

    const std::vector<GameObject*>& roots() const { return roots_; }
    /// Object by path of names from a root ("Canvas/HUD/Shots"); inactive objects included.
    GameObject* findPath(std::string_view path) const;
    /// Every component that is a T, depth-first over the roots in order (an object's components
    /// in the order they were added), not those being destroyed; with `includeInactive` also
    /// those of inactive objects. Read from the world's list of T's, not from a scene walk.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        if constexpr (std::is_base_of_v<Component, T>) {
            for (Component* c : listOf<T>())
                if (!c->isBeingDestroyed() &&
                    (includeInactive || c->gameObject().activeInHierarchy()))
                    out.push_back(static_cast<T*>(c));
        } else {
            for (GameObject* root : roots_)
                for (T* t : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
        }
        return out;
    }
    /// The first of them, or nullptr.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        if constexpr (std::is_base_of_v<Component, T>) {
            for (Component* c : listOf<T>())
                if (!c->isBeingDestroyed() &&
                    (includeInactive || c->gameObject().activeInHierarchy()))
                    return static_cast<T*>(c);
        } else {
            for (GameObject* root : roots_)
                if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    /// Every object (active or not) that carries a component of the registered type `typeName`.
    std::vector<GameObject*> findWithComponent(std::string_view typeName) const;
    /// The first component (hierarchy order, active or not) of the registered type `type` or one
    /// registered as deriving from it, not being destroyed; nullptr when there is none.
    Component* findComponentOfType(const TypeInfo& type) const;

    /// Grows whenever an object is shown or hidden, a component enabled or disabled, or anything
    /// marked for destruction: while it stands still, no answer to "active and enabled" changed.
    std::uint64_t activityStamp() const { return activityStamp_; }
    /// Grows whenever an object is made, re-parented, moved among its siblings or freed, or a
    /// component attached or freed: while it stands still, every object has the same place and
    /// the same components.
    std::uint64_t structureStamp() const { return structureStamp_; }

    // ---- building objects without running callbacks (loaders) ----
    /// While building, new components get no Awake/OnEnable; finishBuild runs them for `roots`
    /// in execution order, abandonBuild frees them silently.
    void beginBuild();
    void finishBuild(const std::vector<GameObject*>& roots);
    void abandonBuild(const std::vector<GameObject*>& roots);
    bool building() const { return buildDepth_ > 0; }

    // ---- the frame ----
    /// Run one frame of `dtSec`: Start of new components, physics steps, Update, timed
    /// sequences and delayed calls, LateUpdate, then free destroyed objects. While paused the
    /// frame still runs Update, the systems and LateUpdate, with zero game time.
    void tick(float dtSec);
    /// Stops or restarts game time from the next frame on (the pause menu).
    void setPaused(bool paused) { time_.paused = paused; }
    bool paused() const { return time_.paused; }
    /// Tell every active component that the application lost or regained focus.
    void setApplicationFocus(bool hasFocus);
    /// Free every object that is not kept across scene changes, with their callbacks.
    void unloadScene();
    /// Free every object.
    void clear();

    /// Run `fn` as a call from the engine into game code: whatever it throws is logged in one
    /// line naming `what` and swallowed, so the frame goes on.
    void guarded(std::string_view what, const std::function<void()>& fn);
    /// The same for a life-cycle call of `component`; the name is only built when it fails, so
    /// the every-frame calls cost nothing extra.
    template <class Fn>
    void guarded(const Component& component, const char* operation, Fn&& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            log_.write("Exception in " + component.typeName() + "." + operation + ": " + e.what());
        } catch (...) {
            log_.write("Exception in " + component.typeName() + "." + operation);
        }
    }

  private:
    /// Whether `object` (a game object or a component) lives in this world.
    bool ownsObject(const Object& object) const;
    friend class GameObject;
    friend class Component;
    friend class Transform;

    /// The world's list of T's (see ComponentLists), made on first use.
    template <class T>
    const std::vector<Component*>& listOf() const {
        return lists_.of(
            std::type_index(typeid(T)), [](const Component& c) { return isComponentOf<T>(c); },
            roots_);
    }
    /// A component's life ended: it leaves the lists.
    void forget(Component& component) {
        lists_.removed(component);
        ++structureStamp_;
    }
    /// A component was attached: it joins the lists.
    void attached(Component& component) {
        lists_.added(component);
        ++structureStamp_;
    }
    /// Objects changed their parent or their place among their siblings.
    void hierarchyChanged() {
        lists_.hierarchyChanged();
        ++structureStamp_;
    }

    void registerComponent(Component& component);
    void awakeAndEnable(Component& component);
    void runStarts();
    void forEachLive(const std::function<void(Component&)>& fn);
    void destroyNow(GameObject& object);
    void destroyComponentNow(Component& component);
    void disableForDestroy(Component& component);
    void finishComponent(Component& component);
    void freeDue();
    void releaseFreed();
    void onHierarchyActiveChanged(GameObject& object);
    void detachFromParent(GameObject& object);
    /// Recompute "being destroyed" for `moved` after it changed parent (it may leave or join a
    /// subtree that is going away at the end of the frame).
    void refreshDoomed(GameObject& moved);
    bool destroyRequested(const Object& object) const;
    /// A component attached to an object that is going away goes with it, without callbacks.
    void attachedToDoomed(Component& component) {
        component.beingDestroyed_ = true;
        ++activityStamp_;
    }
    void activityChanged() { ++activityStamp_; }

    Time time_;
    Random random_;
    Log log_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
    std::vector<std::pair<int, WorldSystem*>> systems_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    mutable ComponentLists lists_;
    std::vector<const GameObject*> persistent_;
    std::vector<Component*> live_;  // awoken components, sorted by (execution order, serial)
    std::vector<Ref<Component>> startQueue_;
    struct PendingDestroy {
        Ref<Object> target;
        double dueAt;
    };
    std::vector<PendingDestroy> pendingDestroy_;
    // Freed objects wait here until the end of the frame: a loop of the frame may still hold
    // their address (their Refs already read empty).
    std::vector<std::unique_ptr<Object>> freed_;
    int tickDepth_ = 0;
    int callDepth_ = 0;  // game calls under way (guarded calls, a sequence's first run)
    /// Counts a call into game code for as long as it lasts.
    struct CallScope {
        explicit CallScope(World& w) : world(w) { ++world.callDepth_; }
        ~CallScope() { --world.callDepth_; }
        CallScope(const CallScope&) = delete;
        CallScope& operator=(const CallScope&) = delete;
        World& world;
    };
    int buildDepth_ = 0;
    double fixedAccumulator_ = 0.0;
    std::uint64_t nextSerial_ = 1;
    std::uint64_t activityStamp_ = 1;
    std::uint64_t structureStamp_ = 1;
    bool liveDirty_ = false;
};

}  // namespace engine
