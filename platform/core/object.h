#pragma once
// The base of everything that lives in a world (game objects and components), and Ref<T>,
// the only way game code holds on to one: a Ref reads as empty once its target is destroyed.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace engine {

/// Thrown when game code calls through an empty Ref; the engine catches it at the call boundary,
/// logs one line and goes on, so "missing scene data" makes an operation stop where it is.
class NullReference : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// Something that can be destroyed while others still refer to it.
class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// A number unique to this object for the life of the process.
    std::uint64_t instanceId() const { return instanceId_; }
    /// The token that Refs watch; it expires when the object is freed.
    std::weak_ptr<const void> lifeToken() const { return alive_; }
    /// True from the moment Destroy was accepted until the object is freed at the end of the frame.
    bool isBeingDestroyed() const { return beingDestroyed_; }

  protected:
    friend class World;
    bool beingDestroyed_ = false;

  private:
    std::shared_ptr<const int> alive_;
    std::uint64_t instanceId_;
};

/// A checked reference to an Object-derived T. Empty once the target is freed (never dangling).
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}              // NOLINT: lets `Ref<T> r = nullptr` read naturally
    Ref(T* target) { reset(target); }   // NOLINT
    Ref(T& target) { reset(&target); }  // NOLINT
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(
        const Ref<U>& other) {  // NOLINT: upcasts are implicit like pointer upcasts
        reset(other.get());
    }

    /// The target, or nullptr once it has been freed.
    T* get() const { return (ptr_ && !token_.expired()) ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return &deref(); }
    T& operator*() const { return deref(); }

    void reset(T* target = nullptr) {
        ptr_ = target;
        token_ =
            target ? static_cast<const Object*>(target)->lifeToken() : std::weak_ptr<const void>{};
    }

    /// Two Refs are equal when they name the same live object, or are both empty.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(get()) == static_cast<const void*>(other.get());
    }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

  private:
    T& deref() const {
        T* p = get();
        if (!p) throw NullReference("reference to a missing or destroyed object");
        return *p;
    }

    T* ptr_ = nullptr;
    std::weak_ptr<const void> token_;
};

/// Downcast a Ref (empty when the target is not a U).
template <class U, class T>
Ref<U> refCast(const Ref<T>& r) {
    return Ref<U>(dynamic_cast<U*>(r.get()));
}

}  // namespace engine
