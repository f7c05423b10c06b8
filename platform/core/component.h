#pragma once
// Components: the game's behaviour, attached to game objects and called by the world through
// their life cycle. Override only what you need; every hook is optional.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/coroutine.h"
#include "platform/core/object.h"

namespace engine {

class GameObject;
class Transform;
class World;
struct TypeInfo;
class Collider2D;
struct Collision2D;

/// Handle of one running timed sequence (for StopCoroutine).
struct CoroutineId {
    std::uint64_t value = 0;
    bool operator==(const CoroutineId&) const = default;
};

class Component : public Object {
  public:
    ~Component() override;

    // ---- life cycle (called by the world; do not call them yourself) ----
    /// Once, when the object is first active in the hierarchy.
    virtual void Awake() {}
    /// Each time the component becomes enabled and active.
    virtual void OnEnable() {}
    /// Once, before the component's first Update.
    virtual void Start() {}
    /// Every frame.
    virtual void Update() {}
    /// Every frame, after every Update, timed sequence and animation.
    virtual void LateUpdate() {}
    /// Every physics step (fixed 0.02 s), before the step.
    virtual void FixedUpdate() {}
    /// When the component stops being enabled and active (also before OnDestroy).
    virtual void OnDisable() {}
    /// Once, when the object is freed (only when Awake ran).
    virtual void OnDestroy() {}
    /// When the application window loses (false) or regains (true) focus.
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    /// A trigger collider of either object began touching the other; called after the step.
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    /// Two solid colliders began touching; called after the step.
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}

    // ---- identity ----
    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    World& world() const;
    const std::string& name() const;
    /// The registered type of this component (nullptr when its type was never registered).
    const TypeInfo* typeInfo() const;
    std::string typeName() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool value);
    bool isActiveAndEnabled() const;
    /// Creation order, which breaks ties of execution order.
    std::uint64_t creationSerial() const { return serial_; }
    /// The number of this component's concrete type (see type_match.h).
    std::uint32_t concreteTypeNumber() const;

    // ---- finding ----
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // ---- timed sequences ----
    /// Run `task` now up to its first wait; it then belongs to this component.
    CoroutineId StartCoroutine(Task task);
    void StopCoroutine(CoroutineId id);
    /// Stop every running sequence of this component. Safe from inside one of them: that one
    /// runs on to its next wait and ends there.
    void StopAllCoroutines();
    std::size_t runningCoroutines() const;

    // ---- delayed calls by name ----
    /// Call the registered operation `method` of this component after `delaySec` of game time.
    void Invoke(std::string method, float delaySec);
    /// The same, then again every `repeatSec`.
    void InvokeRepeating(std::string method, float delaySec, float repeatSec);
    void CancelInvoke(std::string_view method);
    void CancelInvoke();
    bool IsInvoking(std::string_view method) const;
    bool IsInvoking() const;

    // ---- messages ----
    /// Call operation `method` on every component of this object and of its ancestors that has it.
    void SendMessageUpwards(std::string_view method) const;
    /// Call operation `method` on every component of this object that has it.
    void SendMessage(std::string_view method) const;

  protected:
    Component() = default;

  private:
    friend class World;
    friend class GameObject;

    struct RunningCoroutine {
        std::uint64_t id = 0;
        Task task;
        double wakeAt = 0.0;
        std::uint64_t readyFrame = 0;
        bool waitFrame = true;
        bool running = false;
        bool cancelled = false;
    };
    struct PendingInvoke {
        std::string method;
        double dueAt = 0.0;
        float repeatSec = -1.0f;
        bool cancelled = false;
    };

    void resumeCoroutines(double now, std::uint64_t frame);
    void fireInvokes(double now);
    void scheduleAfterResume(RunningCoroutine& entry, double now);

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;            // OnEnable ran and OnDisable has not yet
    bool finished_ = false;                 // destruction began: OnDestroy is given (at most once)
    std::uint64_t serial_ = 0;              // creation order, for stable execution order
    mutable std::uint32_t typeNumber_ = 0;  // concrete type's number, taken on first need
    std::vector<std::unique_ptr<RunningCoroutine>> coroutines_;
    std::vector<PendingInvoke> invokes_;
    std::uint64_t nextCoroutineId_ = 1;
};

}  // namespace engine
