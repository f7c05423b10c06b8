#pragma once
// Tweens: a value eased from start to end over a time, for panels sliding in, stars popping and
// small effects. Each tween belongs to an owner object and ends quietly when the owner is
// destroyed. Advanced by the animation system in game time, after Update.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/anim/easing.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace engine {

class Component;
class Transform;
class World;

/// Names a running tween (zero names none).
struct TweenId {
    std::uint64_t value = 0;
    bool operator==(const TweenId&) const = default;
    explicit operator bool() const { return value != 0; }
};

/// How a tween runs.
struct TweenDef {
    /// Seconds from start to end (0: jumps to the end on its first update).
    float durationSec = 0.25f;
    /// The easing curve.
    Ease ease = Ease::OutCubic;
    /// Seconds before it starts (the start value is taken then).
    float delaySec = 0.0f;
    /// Runs this many times; 0 or less runs until killed.
    int loops = 1;
    /// Every second run goes backwards (a pulse).
    bool yoyo = false;
};

/// Runs tweens. Main thread only.
class TweenRunner {
  public:
    /// Handlers that throw are logged through `world`'s guard when given.
    explicit TweenRunner(World* world = nullptr) : world_(world) {}

    /// Starts a tween owned by `owner`: `apply` gets the eased progress (0 at the start, 1 at the
    /// end, beyond for back and elastic curves) every update; `onStart` runs when the delay is
    /// over; `onComplete` after the last apply of the last run.
    TweenId start(const Object& owner, const TweenDef& def, std::function<void(float)> apply,
                  std::function<void()> onComplete = {}, std::function<void()> onStart = {});
    /// Stops a tween; with `complete` it first jumps to its end and completes.
    void kill(TweenId id, bool complete = false);
    /// Stops every tween of `owner`.
    void killAll(const Object& owner);
    /// Whether `id` is still running.
    bool isRunning(TweenId id) const;
    /// Running tweens.
    std::size_t size() const;
    /// Advances every tween by `dtSec`.
    void update(float dtSec);

  private:
    struct Entry {
        std::uint64_t id;
        std::weak_ptr<const void> owner;
        std::uint64_t ownerId;
        TweenDef def;
        std::function<void(float)> apply;
        std::function<void()> onComplete, onStart;
        float elapsed = 0.0f;
        bool started = false;
        bool dead = false;
    };
    void call(const std::function<void()>& fn);
    void finish(Entry& e);

    World* world_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::uint64_t nextId_ = 1;
};

/// Eases `transform`'s local position to `to` (the world's animation system runs it).
TweenId tweenLocalPosition(Transform& transform, Vector3 to, const TweenDef& def = {});
/// Eases `transform`'s local scale to `to`.
TweenId tweenLocalScale(Transform& transform, Vector3 to, const TweenDef& def = {});
/// Eases `transform`'s local z rotation to `toDeg` degrees.
TweenId tweenRotationZ(Transform& transform, float toDeg, const TweenDef& def = {});
/// Eases a number from `from` to `to` through `set`, owned by `owner` (a canvas group's alpha, an
/// image's fill).
TweenId tweenFloat(Component& owner, float from, float to, const TweenDef& def,
                   std::function<void(float)> set, std::function<void()> onComplete = {});

}  // namespace engine
