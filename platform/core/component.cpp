/*
 * Drives a component's timed sequences, delayed calls, enable switch and messages by name.
 * Sequences and delayed calls sit in two lists, and one pass over each runs whatever is due. Those
 * passes go by index because the code they call may append entries. Stopping or finishing an entry
 * only marks it cancelled, and the end of a pass erases it. Calls by name go through the type
 * registry, so a component of an unregistered type receives none.
 */
#include "platform/core/component.h"

#include <algorithm>
#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "platform/core/type_match.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"

namespace engine {

namespace {
// A sequence or delayed call whose moment has come (a little slack for float sums of frame times).
bool isDue(double now, double dueAt) {
    // With dueAt 3.0, a clock that has summed to 2.99999995 already counts as due instead of
    // costing one more frame.
    return now + 1e-7 >= dueAt;
}
}  // namespace

Component::~Component() = default;

std::uint32_t concreteTypeNumber(const std::type_info& type) {
    static std::mutex guard;
    static std::unordered_map<std::type_index, std::uint32_t> numbers;
    std::lock_guard lock(guard);
    // Numbers start at 1, which leaves 0 to mean "not asked yet" in typeNumber_. For a type
    // already in the map the new value is ignored and the stored one returned.
    auto [it, added] =
        numbers.try_emplace(std::type_index(type), static_cast<std::uint32_t>(numbers.size() + 1));
    return it->second;
}

std::uint32_t Component::concreteTypeNumber() const {
    // The number is cached for good, so this must not be called from a constructor: there typeid
    // still reports the class under construction, not the final one.
    if (typeNumber_ == 0) typeNumber_ = engine::concreteTypeNumber(typeid(*this));
    return typeNumber_;
}

Transform& Component::transform() const {
    return gameObject_->transform();
}
World& Component::world() const {
    return gameObject_->world();
}
const std::string& Component::name() const {
    return gameObject_->name();
}

const TypeInfo* Component::typeInfo() const {
    return TypeRegistry::global().findByNumber(concreteTypeNumber());
}

std::string Component::typeName() const {
    const TypeInfo* info = typeInfo();
    return info ? info->name : std::string(typeid(*this).name());
}

void Component::setEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    World& w = world();
    w.activityChanged();
    // In these states only the flag changes and no hook runs from here.
    if (w.building() || !gameObject_->activeInHierarchy() || isBeingDestroyed()) return;
    if (value) {
        w.awakeAndEnable(*this);
    } else if (enabledCalled_) {
        // Cleared before the hook, so code inside OnDisable that toggles the component again finds
        // the earlier OnEnable already answered.
        enabledCalled_ = false;
        w.guarded(*this, "OnDisable", [this] { OnDisable(); });
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !isBeingDestroyed() && gameObject_->activeInHierarchy();
}

// ---- timed sequences ----

CoroutineId Component::StartCoroutine(Task task) {
    // An empty or finished task yields id 0, which no sequence holds because ids start at 1.
    if (!task.valid() || task.done()) return {};
    if (!gameObject_->activeInHierarchy()) {
        world().log().write("Coroutine couldn't be started because the game object '" +
                            gameObject_->name() + "' is inactive!");
        return {};
    }
    auto entry = std::make_unique<RunningCoroutine>();
    entry->id = nextCoroutineId_++;
    entry->task = std::move(task);
    // Stays valid while the task runs: a nested StartCoroutine may move the vector's pointers but
    // not the entry they own, and the running flag keeps the entry from being erased.
    RunningCoroutine& ref = *entry;
    coroutines_.push_back(std::move(entry));
    CoroutineId id{ref.id};
    // Run at once up to the first wait, as the caller expects.
    ref.running = true;
    World& w = world();
    double now = w.time().timeSinceStart;
    {
        World::CallScope scope(w);
        try {
            ref.task.resume();
        } catch (const std::exception& e) {
            // A sequence that throws is logged and ended here; the caller still gets its id, which
            // by then matches nothing active.
            ref.cancelled = true;
            w.log().write("Exception in " + typeName() + " timed sequence: " + e.what());
        } catch (...) {
            ref.cancelled = true;
            w.log().write("Exception in " + typeName() + " timed sequence");
        }
    }
    ref.running = false;
    scheduleAfterResume(ref, now);
    return id;
}

// Expects running to be false already. It frees a task that finished, threw or was stopped during
// its run, and otherwise turns the requested wait into a wake time. At now 10.0 a wait of 3
// seconds gives wakeAt 13.0.
void Component::scheduleAfterResume(RunningCoroutine& entry, double now) {
    if (entry.cancelled || entry.task.done()) {
        entry.cancelled = true;
        entry.task = Task{};
        return;
    }
    float wait = entry.task.requestedWait();
    // NextFrame leaves -1 here, so wakeAt is then ignored and readyFrame alone decides. A wait of
    // 0 seconds is due at once but is still held back to the next frame by readyFrame.
    entry.waitFrame = wait < 0.0f;
    entry.wakeAt = now + std::max(0.0f, wait);
    // Never resume within the frame that suspended it.
    entry.readyFrame = world().time().frameCount + 1;
}

void Component::StopCoroutine(CoroutineId id) {
    for (auto& entry : coroutines_) {
        if (entry->id != id.value || entry->cancelled) continue;
        entry->cancelled = true;
        // A coroutine must not be destroyed while it executes, so a running one is only marked and
        // scheduleAfterResume frees it once it suspends. A suspended one is destroyed now, along
        // with its locals.
        if (!entry->running) entry->task = Task{};
    }
}

void Component::StopAllCoroutines() {
    for (auto& entry : coroutines_) {
        if (entry->cancelled) continue;
        entry->cancelled = true;
        if (!entry->running) entry->task = Task{};
    }
}

std::size_t Component::runningCoroutines() const {
    return static_cast<std::size_t>(std::count_if(coroutines_.begin(), coroutines_.end(),
                                                  [](const auto& e) { return !e->cancelled; }));
}

void Component::resumeCoroutines(double now, std::uint64_t frame) {
    // Index loop: a resumed sequence may start others, which wait for a later frame.
    for (std::size_t i = 0; i < coroutines_.size(); ++i) {
        RunningCoroutine* entry = coroutines_[i].get();
        // A sequence started in frame 5 has readyFrame 6, so this pass skips it even when its wait
        // is already over.
        if (entry->cancelled || entry->running || frame < entry->readyFrame) continue;
        if (!entry->waitFrame && !isDue(now, entry->wakeAt)) continue;
        entry->running = true;
        try {
            entry->task.resume();
        } catch (const std::exception& e) {
            entry->cancelled = true;
            world().log().write("Exception in " + typeName() + " timed sequence: " + e.what());
        } catch (...) {
            entry->cancelled = true;
            world().log().write("Exception in " + typeName() + " timed sequence");
        }
        entry = coroutines_[i].get();
        entry->running = false;
        scheduleAfterResume(*entry, now);
        // A sequence may have switched its own object off or begun its destruction; the remaining
        // ones are then not resumed in this pass.
        if (!gameObject_->activeInHierarchy() || isBeingDestroyed()) break;
    }
    // A running entry is kept even when cancelled, because a caller further up the stack still
    // refers to it.
    std::erase_if(coroutines_, [](const auto& e) { return e->cancelled && !e->running; });
}

// ---- delayed calls ----

void Component::Invoke(std::string method, float delaySec) {
    // The name is looked up when the call fires, so a wrong one goes unnoticed until then. The -1
    // marks a call that happens once.
    invokes_.push_back({std::move(method), world().time().timeSinceStart + std::max(0.0f, delaySec),
                        -1.0f, false});
}

void Component::InvokeRepeating(std::string method, float delaySec, float repeatSec) {
    // The floor of 0.001 keeps repeatSec above zero, which is how fireInvokes tells a repeating
    // call from a single one.
    invokes_.push_back({std::move(method), world().time().timeSinceStart + std::max(0.0f, delaySec),
                        std::max(repeatSec, 0.001f), false});
}

void Component::CancelInvoke(std::string_view method) {
    for (auto& pending : invokes_)
        if (pending.method == method) pending.cancelled = true;
}

void Component::CancelInvoke() {
    for (auto& pending : invokes_) pending.cancelled = true;
}

bool Component::IsInvoking(std::string_view method) const {
    return std::any_of(invokes_.begin(), invokes_.end(),
                       [&](const PendingInvoke& p) { return !p.cancelled && p.method == method; });
}

bool Component::IsInvoking() const {
    return std::any_of(invokes_.begin(), invokes_.end(),
                       [](const PendingInvoke& p) { return !p.cancelled; });
}

void Component::fireInvokes(double now) {
    for (std::size_t i = 0; i < invokes_.size(); ++i) {
        if (invokes_[i].cancelled || !isDue(now, invokes_[i].dueAt)) continue;
        // Copied because the called method may add delayed calls and reallocate invokes_, which is
        // also why entries are reached by index.
        std::string method = invokes_[i].method;
        if (invokes_[i].repeatSec > 0.0f) {
            // Counts from the due time, not from now, so lateness does not add up: due at 1.0
            // every 0.5 and fired at 1.02, it is next due at 1.5.
            invokes_[i].dueAt += invokes_[i].repeatSec;
        } else {
            // Marked before the call, so inside the method IsInvoking no longer counts this entry,
            // and a fresh Invoke of the same name survives the cleanup.
            invokes_[i].cancelled = true;
        }
        const TypeInfo* info = typeInfo();
        const MethodInfo* target = info ? info->findMethod(method) : nullptr;
        // Only methods without arguments can be called this way. A repeating call that fails here
        // stays in the list and logs again each time it is due.
        if (!target || target->arity != 0) {
            world().log().write("Trying to Invoke method: " + typeName() + "." + method +
                                " couldn't be called.");
            continue;
        }
        world().guarded(typeName() + "." + method, [&] { target->call(*this, {}); });
        if (isBeingDestroyed()) break;
    }
    std::erase_if(invokes_, [](const PendingInvoke& p) { return p.cancelled; });
}

// ---- messages ----

namespace {
void sendTo(const GameObject& target, std::string_view method) {
    // Copy: a receiver may add or remove components.
    std::vector<Component*> receivers;
    for (auto& c : target.components()) receivers.push_back(c.get());
    for (Component* c : receivers) {
        const TypeInfo* info = c->typeInfo();
        const MethodInfo* m = info ? info->findMethod(method) : nullptr;
        // Checked just before each call, so a component that an earlier receiver disabled is
        // passed over.
        if (!m || m->arity != 0 || !c->isActiveAndEnabled()) continue;
        target.world().guarded(c->typeName() + "." + std::string(method), [&] { m->call(*c, {}); });
    }
}
}  // namespace

void Component::SendMessage(std::string_view method) const {
    sendTo(*gameObject_, method);
}

void Component::SendMessageUpwards(std::string_view method) const {
    Ref<GameObject> current(gameObject_);
    while (GameObject* go = current.get()) {
        Transform* parent = go->transform().parent();
        // The parent is taken before sending, so a receiver that moves this object elsewhere does
        // not change the route of the message.
        Ref<GameObject> next(parent ? &parent->gameObject() : nullptr);
        sendTo(*go, method);
        current = next;
    }
}

}  // namespace engine
