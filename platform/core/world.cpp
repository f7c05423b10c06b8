#include "platform/core/world.h"

#include <algorithm>

#include "platform/core/assert.h"
#include "platform/core/type_registry.h"

namespace engine {

namespace {
int orderOf(const Component& c) {
    const TypeInfo* info = c.typeInfo();
    return info ? info->executionOrder : 0;
}

bool runsBefore(const Component* a, const Component* b) {
    int oa = orderOf(*a), ob = orderOf(*b);
    return oa != ob ? oa < ob : a->creationSerial() < b->creationSerial();
}

bool isTransform(const Component& c) {
    return dynamic_cast<const Transform*>(&c) != nullptr;
}

void collectSubtree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.transform().children()) collectSubtree(child->gameObject(), out);
}
}  // namespace

World::World() = default;

World::~World() {
    clear();
    freed_.clear();
}

void World::addSystem(WorldSystem& system, int order) {
    removeSystem(system);
    auto at = std::upper_bound(systems_.begin(), systems_.end(), order,
                               [](int o, const auto& entry) { return o < entry.first; });
    systems_.insert(at, {order, &system});
}

void World::removeSystem(WorldSystem& system) {
    std::erase_if(systems_, [&](const auto& entry) { return entry.second == &system; });
}

void World::guarded(std::string_view what, const std::function<void()>& fn) {
    CallScope scope(*this);
    try {
        fn();
    } catch (const std::exception& e) {
        log_.write("Exception in " + std::string(what) + ": " + e.what());
    } catch (...) {
        log_.write("Exception in " + std::string(what));
    }
}

// ---- objects ----

GameObject& World::CreateGameObject(std::string name, Transform* parent) {
    objects_.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name))));
    GameObject& go = *objects_.back();
    auto transform = std::make_unique<Transform>();
    go.transform_ = transform.get();
    go.attach(std::move(transform));
    if (parent) {
        go.transform_->parent_ = parent;
        parent->children_.push_back(go.transform_);
        // A child of something going away goes with it.
        if (parent->gameObject().isBeingDestroyed()) {
            activityChanged();
            go.beingDestroyed_ = true;
            go.transform_->beingDestroyed_ = true;
        }
    } else {
        roots_.push_back(&go);
    }
    go.activeInHierarchyCached_ = !building() && go.activeInHierarchy();
    return go;
}

bool World::ownsObject(const Object& object) const {
    if (const auto* go = dynamic_cast<const GameObject*>(&object)) return &go->world() == this;
    if (const auto* component = dynamic_cast<const Component*>(&object))
        return &component->gameObject().world() == this;
    return true;
}

void World::Destroy(Object& object, float delaySec) {
    if (!object.alive_) return;
    ENGINE_ASSERT(ownsObject(object), "an object of another world is destroyed through this one");
    if (auto* t = dynamic_cast<Transform*>(&object)) {
        // Without its transform an object has no place; the object itself must go instead.
        log_.write("Can't destroy the Transform of '" + t->gameObject().name() +
                   "'; destroy the game object instead.");
        return;
    }
    // Something already going with its parent is still recorded as asked for, so that it goes
    // even when moved out before the frame ends.
    if (destroyRequested(object) || (delaySec > 0.0f && object.isBeingDestroyed())) return;
    if (delaySec <= 0.0f) {
        activityChanged();
        // Mark at once so contacts, lookups and callbacks skip it for the rest of the frame.
        if (auto* go = dynamic_cast<GameObject*>(&object)) {
            std::vector<GameObject*> subtree;
            collectSubtree(*go, subtree);
            for (GameObject* o : subtree) {
                o->beingDestroyed_ = true;
                for (auto& c : o->components_) c->beingDestroyed_ = true;
            }
        } else {
            object.beingDestroyed_ = true;
        }
        pendingDestroy_.push_back({Ref<Object>(&object), -1.0});
    } else {
        pendingDestroy_.push_back({Ref<Object>(&object), time_.timeSinceStart + delaySec});
    }
}

void World::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object.transform().root()->gameObject();
    if (!isPersistent(*root)) persistent_.push_back(root);
}

bool World::isPersistent(const GameObject& object) const {
    const GameObject* root = &object.transform().root()->gameObject();
    return std::find(persistent_.begin(), persistent_.end(), root) != persistent_.end();
}

GameObject* World::findPath(std::string_view path) const {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    // Several roots may share a name (two levels, two canvases): the first that has the path wins.
    for (GameObject* root : roots_) {
        if (root->name() != first) continue;
        if (slash == std::string_view::npos) return root;
        if (Transform* found = root->transform().Find(path.substr(slash + 1)))
            return &found->gameObject();
    }
    return nullptr;
}

std::vector<GameObject*> World::findWithComponent(std::string_view typeName) const {
    std::vector<GameObject*> out;
    const TypeInfo* wanted = TypeRegistry::global().find(typeName);
    if (!wanted) return out;
    // An object's components stand together in the list: each object once, in walk order.
    for (Component* c : lists_.of(*wanted, roots_))
        if (!c->isBeingDestroyed() && (out.empty() || out.back() != &c->gameObject()))
            out.push_back(&c->gameObject());
    return out;
}

Component* World::findComponentOfType(const TypeInfo& type) const {
    for (Component* c : lists_.of(type, roots_))
        if (!c->isBeingDestroyed() && !c->gameObject().isBeingDestroyed()) return c;
    return nullptr;
}

// ---- life cycle ----

void World::registerComponent(Component& component) {
    if (liveDirty_) {
        std::erase(live_, nullptr);
        liveDirty_ = false;
    }
    auto at = std::upper_bound(live_.begin(), live_.end(), &component, runsBefore);
    live_.insert(at, &component);
}

void World::awakeAndEnable(Component& c) {
    if (isTransform(c) || c.isBeingDestroyed()) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        registerComponent(c);
        guarded(c, "Awake", [&] { c.Awake(); });
    }
    if (c.enabled_ && !c.enabledCalled_ && c.gameObject_->activeInHierarchy() &&
        !c.isBeingDestroyed()) {
        c.enabledCalled_ = true;
        guarded(c, "OnEnable", [&] { c.OnEnable(); });
    }
    if (!c.started_) startQueue_.emplace_back(&c);
}

void World::onHierarchyActiveChanged(GameObject& object) {
    if (building()) return;
    std::vector<GameObject*> subtree;
    collectSubtree(object, subtree);
    for (GameObject* go : subtree) {
        bool nowActive = go->activeInHierarchy();
        if (nowActive == go->activeInHierarchyCached_) continue;
        go->activeInHierarchyCached_ = nowActive;
        // Copy: a callback may add components.
        std::vector<Component*> components;
        for (auto& c : go->components_)
            if (!isTransform(*c)) components.push_back(c.get());
        for (Component* c : components) {
            // A callback may have flipped the object back; that nested change did the rest.
            if (go->activeInHierarchy() != nowActive) break;
            if (nowActive) {
                awakeAndEnable(*c);
            } else {
                if (c->enabledCalled_) {
                    c->enabledCalled_ = false;
                    guarded(*c, "OnDisable", [&] { c->OnDisable(); });
                }
                // A hidden object's timed sequences end, as the game relies on.
                c->StopAllCoroutines();
            }
        }
    }
}

void World::beginBuild() {
    ++buildDepth_;
}

void World::finishBuild(const std::vector<GameObject*>& roots) {
    if (buildDepth_ > 0) --buildDepth_;
    std::vector<GameObject*> subtree;
    for (GameObject* root : roots) collectSubtree(*root, subtree);
    std::vector<Component*> components;
    for (GameObject* go : subtree) {
        go->activeInHierarchyCached_ = go->activeInHierarchy();
        if (!go->activeInHierarchyCached_) continue;
        for (auto& c : go->components_)
            if (!isTransform(*c)) components.push_back(c.get());
    }
    std::stable_sort(components.begin(), components.end(), runsBefore);
    std::vector<Ref<Component>> refs(components.begin(), components.end());
    for (auto& ref : refs)
        if (Component* c = ref.get(); c && c->gameObject_->activeInHierarchy()) awakeAndEnable(*c);
}

void World::abandonBuild(const std::vector<GameObject*>& roots) {
    if (buildDepth_ > 0) --buildDepth_;
    for (GameObject* root : roots) {
        std::vector<GameObject*> subtree;
        collectSubtree(*root, subtree);
        detachFromParent(*root);
        for (GameObject* go : subtree) {
            std::erase(persistent_, go);
            for (auto& c : go->components_) forget(*c);
        }
        std::erase_if(objects_, [&](const std::unique_ptr<GameObject>& o) {
            return std::find(subtree.begin(), subtree.end(), o.get()) != subtree.end();
        });
    }
}

void World::runStarts() {
    // New components may appear during Start; give them their Start in the same pass.
    for (int pass = 0; pass < 16 && !startQueue_.empty(); ++pass) {
        std::vector<Ref<Component>> queue;
        queue.swap(startQueue_);
        // Start follows execution order too: a subscriber's Start must run before the Start
        // that raises the event.
        std::erase_if(queue, [](const Ref<Component>& r) { return !r; });
        std::stable_sort(queue.begin(), queue.end(),
                         [](const Ref<Component>& a, const Ref<Component>& b) {
                             return runsBefore(a.get(), b.get());
                         });
        // Switching a component on and off before its Start queues it more than once.
        queue.erase(std::unique(queue.begin(), queue.end()), queue.end());
        for (auto& ref : queue) {
            Component* c = ref.get();
            if (!c || c->started_ || c->isBeingDestroyed()) continue;
            if (!c->isActiveAndEnabled()) {
                startQueue_.push_back(ref);
                continue;
            }
            c->started_ = true;
            guarded(*c, "Start", [&] { c->Start(); });
        }
        if (std::all_of(startQueue_.begin(), startQueue_.end(),
                        [](const Ref<Component>& r) { return !r || !r->isActiveAndEnabled(); }))
            break;
    }
}

void World::forEachLive(const std::function<void(Component&)>& fn) {
    if (liveDirty_) {
        std::erase(live_, nullptr);
        liveDirty_ = false;
    }
    // Snapshot: callbacks may add components; memory is only freed at the end of the frame.
    std::vector<Component*> snapshot = live_;
    for (Component* c : snapshot) {
        if (!c || c->isBeingDestroyed() || !c->started_ || !c->isActiveAndEnabled()) continue;
        fn(*c);
    }
}

void World::tick(float dtSec) {
    ++tickDepth_;
    time_.unscaledDeltaTime = dtSec;
    // Paused, game time stands: nothing that counts seconds moves, steps or fires.
    if (time_.paused) dtSec = 0.0f;
    time_.deltaTime = dtSec;
    time_.timeSinceStart += dtSec;
    ++time_.frameCount;

    runStarts();

    fixedAccumulator_ += dtSec;
    const double step = time_.fixedDeltaTime;
    while (fixedAccumulator_ + 1e-9 >= step) {
        fixedAccumulator_ -= step;
        // Inside a physics step the frame time is the step, as FixedUpdate code expects.
        time_.deltaTime = time_.fixedDeltaTime;
        forEachLive([this](Component& c) { guarded(c, "FixedUpdate", [&] { c.FixedUpdate(); }); });
        for (auto& [order, system] : std::vector(systems_)) system->fixedStep(time_.fixedDeltaTime);
        time_.deltaTime = dtSec;
    }

    forEachLive([this](Component& c) { guarded(c, "Update", [&] { c.Update(); }); });

    const double now = time_.timeSinceStart;
    // A sequence waiting a frame would otherwise go on while paused.
    std::vector<Component*> snapshot = time_.paused ? std::vector<Component*>{} : live_;
    for (Component* c : snapshot) {
        if (!c || c->isBeingDestroyed()) continue;
        if (!c->coroutines_.empty() && c->gameObject_->activeInHierarchy())
            c->resumeCoroutines(now, time_.frameCount);
        if (!c->invokes_.empty() && !c->isBeingDestroyed()) c->fireInvokes(now);
    }

    for (auto& [order, system] : std::vector(systems_)) system->afterUpdate(dtSec);
    forEachLive([this](Component& c) { guarded(c, "LateUpdate", [&] { c.LateUpdate(); }); });
    for (auto& [order, system] : std::vector(systems_)) system->afterLateUpdate(dtSec);

    freeDue();
    --tickDepth_;
    releaseFreed();
}

void World::setApplicationFocus(bool hasFocus) {
    std::vector<Component*> snapshot = live_;
    for (Component* c : snapshot) {
        if (!c || !c->isActiveAndEnabled()) continue;
        guarded(*c, "OnApplicationFocus", [&] { c->OnApplicationFocus(hasFocus); });
    }
}

// ---- destruction ----

void World::detachFromParent(GameObject& object) {
    Transform& t = object.transform();
    if (t.parent_) {
        std::erase(t.parent_->children_, &t);
        t.parent_ = nullptr;
    } else {
        std::erase(roots_, &object);
    }
}

bool World::destroyRequested(const Object& object) const {
    return std::any_of(pendingDestroy_.begin(), pendingDestroy_.end(),
                       [&](const auto& p) { return p.dueAt < 0.0 && p.target.get() == &object; });
}

void World::refreshDoomed(GameObject& moved) {
    activityChanged();
    Transform* parent = moved.transform().parent();
    bool inherited = parent && parent->gameObject().isBeingDestroyed();
    std::vector<Ref<Component>> spared;
    std::function<void(GameObject&, bool)> mark = [&](GameObject& go, bool doomed) {
        doomed = doomed || destroyRequested(go);
        go.beingDestroyed_ = doomed;
        for (auto& c : go.components_) {
            bool was = c->beingDestroyed_;
            c->beingDestroyed_ = doomed || c->finished_ || destroyRequested(*c);
            if (was && !c->beingDestroyed_) spared.emplace_back(c.get());
        }
        for (Transform* child : go.transform().children_) mark(child->gameObject(), doomed);
    };
    mark(moved, inherited);
    // Components added while their object was going away slept; now that it stays, wake them.
    for (auto& ref : spared)
        if (Component* c = ref.get(); c && !isTransform(*c) && c->gameObject_->activeInHierarchy())
            awakeAndEnable(*c);
}

void World::disableForDestroy(Component& c) {
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    guarded(c, "OnDisable", [&] { c.OnDisable(); });
}

void World::finishComponent(Component& c) {
    if (c.awoken_) guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
    c.StopAllCoroutines();
    c.CancelInvoke();
    auto it = std::find(live_.begin(), live_.end(), &c);
    if (it != live_.end()) {
        *it = nullptr;
        liveDirty_ = true;
    }
}

void World::destroyComponentNow(Component& c) {
    if (c.finished_) return;
    activityChanged();
    c.finished_ = true;
    c.beingDestroyed_ = true;
    disableForDestroy(c);
    finishComponent(c);
}

void World::destroyNow(GameObject& object) {
    if (!object.alive_) return;  // already freed by a nested unload
    activityChanged();
    // Callbacks may add children or components to what is going away, or adopt objects into
    // it; go round until nothing new turns up. Everything met on the way goes.
    std::vector<GameObject*> met;
    for (int pass = 0; pass < 16; ++pass) {
        std::vector<GameObject*> subtree;
        collectSubtree(object, subtree);
        std::vector<Component*> fresh;
        for (GameObject* go : subtree) {
            go->beingDestroyed_ = true;
            if (std::find(met.begin(), met.end(), go) == met.end()) met.push_back(go);
            for (auto& c : go->components_) {
                c->beingDestroyed_ = true;
                if (!isTransform(*c) && !c->finished_) fresh.push_back(c.get());
            }
        }
        if (fresh.empty()) break;
        for (Component* c : fresh) c->finished_ = true;
        // Everything is disabled before anything is told it is destroyed.
        for (Component* c : fresh) disableForDestroy(*c);
        for (Component* c : fresh) finishComponent(*c);
    }
    if (!object.alive_) return;
    // Whatever was moved out of the subtree meanwhile goes too (children first).
    for (auto it = met.rbegin(); it != met.rend(); ++it)
        if (*it != &object && (*it)->alive_ && !(*it)->transform().IsChildOf(object.transform()))
            destroyNow(**it);

    std::vector<GameObject*> subtree;
    collectSubtree(object, subtree);
    detachFromParent(object);
    for (GameObject* go : subtree) {
        std::erase(persistent_, go);
        go->alive_.reset();
        for (auto& c : go->components_) {
            c->alive_.reset();
            forget(*c);
        }
    }
    // Park the memory; it is released when no loop of the frame can hold it any more.
    for (auto& owned : objects_)
        if (!owned->alive_) freed_.push_back(std::move(owned));
    std::erase(objects_, nullptr);
}

void World::releaseFreed() {
    // Only when no frame loop or game call is under way: one of them may hold these addresses.
    if (tickDepth_ > 0 || callDepth_ > 0) return;
    std::vector<std::unique_ptr<Object>> doomed;
    doomed.swap(freed_);
    doomed.clear();
}

void World::freeDue() {
    for (int pass = 0; pass < 16 && !pendingDestroy_.empty(); ++pass) {
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        for (auto& pending : pendingDestroy_) {
            bool isDue = pending.dueAt < 0.0 || time_.timeSinceStart + 1e-7 >= pending.dueAt;
            (isDue ? due : later).push_back(std::move(pending));
        }
        pendingDestroy_ = std::move(later);
        if (due.empty()) break;
        for (auto& pending : due) {
            Object* target = pending.target.get();
            if (!target) continue;
            if (auto* go = dynamic_cast<GameObject*>(target)) {
                destroyNow(*go);
            } else if (auto* c = dynamic_cast<Component*>(target); c && !isTransform(*c)) {
                GameObject& owner = c->gameObject();
                destroyComponentNow(*c);
                if (!c->alive_) continue;  // its object went in one of the callbacks
                c->alive_.reset();
                forget(*c);
                auto it =
                    std::find_if(owner.components_.begin(), owner.components_.end(),
                                 [&](const std::unique_ptr<Component>& p) { return p.get() == c; });
                if (it != owner.components_.end()) {
                    freed_.push_back(std::move(*it));
                    owner.components_.erase(it);
                }
            }
        }
    }
    if (liveDirty_) {
        std::erase(live_, nullptr);
        liveDirty_ = false;
    }
}

void World::unloadScene() {
    std::vector<Ref<GameObject>> doomed;
    for (GameObject* root : roots_)
        if (!isPersistent(*root)) doomed.emplace_back(root);
    for (auto& ref : doomed)
        if (GameObject* go = ref.get()) destroyNow(*go);
    std::erase_if(pendingDestroy_, [](const PendingDestroy& p) { return !p.target; });
    releaseFreed();
}

void World::clear() {
    persistent_.clear();
    // OnDestroy callbacks may spawn; go round until the world is empty.
    for (int pass = 0; pass < 16 && !roots_.empty(); ++pass) unloadScene();
    pendingDestroy_.clear();
    startQueue_.clear();
    releaseFreed();
}

}  // namespace engine
