/*
 * Runs timed value changes: start queues an entry, and each update advances its clock, eases the
 * progress and passes the result to the entry's apply callback. The last run and a completing kill
 * share one path, finish, which applies the end value and then completes. Stopping only marks an
 * entry dead; update erases the dead ones after its loop, so a kill from a callback does not shift
 * the list being walked.
 */
#include "platform/anim/tween.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/animation_system.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"

namespace engine {

namespace {
// k may lie outside 0..1, so back and elastic easing can overshoot: 10 to 20 with k 1.1 gives 21.
float unclampedLerp(float a, float b, float k) {
    return a + (b - a) * k;
}
Vector3 unclampedLerp(Vector3 a, Vector3 b, float k) {
    return a + (b - a) * k;
}
TweenRunner& runnerOf(World& world) {
    return world.requireService<AnimationSystem>().tweens();
}
}  // namespace

TweenId TweenRunner::start(const Object& owner, const TweenDef& def,
                           std::function<void(float)> apply, std::function<void()> onComplete,
                           std::function<void()> onStart) {
    auto e = std::make_unique<Entry>();
    e->id = nextId_++;
    // The weak token tells when the owner is gone without keeping it alive; killAll matches the
    // id.
    e->owner = owner.lifeToken();
    e->ownerId = owner.instanceId();
    e->def = def;
    e->apply = std::move(apply);
    e->onComplete = std::move(onComplete);
    e->onStart = std::move(onStart);
    TweenId id{e->id};
    entries_.push_back(std::move(e));
    return id;
}

void TweenRunner::call(const std::function<void()>& fn) {
    if (!fn) return;
    if (world_) {
        world_->guarded("Tween", fn);
    } else {
        fn();
    }
}

void TweenRunner::finish(Entry& e) {
    // Marked first, so a kill from one of the callbacks below finds the tween dead and cannot
    // finish it twice.
    e.dead = true;
    if (e.owner.expired()) return;
    // A tween completed during its delay still needs onStart, where the transform helpers take
    // their start value.
    if (!e.started) {
        e.started = true;
        call(e.onStart);
    }
    const int loops = e.def.loops;
    // An even number of yoyo runs ends where it began: with 2 loops the second goes from 1 back to
    // 0.
    const bool endsBackwards = e.def.yoyo && loops > 0 && loops % 2 == 0;
    call([&] { e.apply(evaluateEase(e.def.ease, endsBackwards ? 0.0f : 1.0f)); });
    call(e.onComplete);
}

void TweenRunner::kill(TweenId id, bool complete) {
    for (auto& e : entries_) {
        if (e->id != id.value || e->dead) continue;
        if (complete) {
            finish(*e);
        } else {
            e->dead = true;
        }
    }
}

void TweenRunner::killAll(const Object& owner) {
    for (auto& e : entries_)
        if (e->ownerId == owner.instanceId()) e->dead = true;
}

bool TweenRunner::isRunning(TweenId id) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) {
        return e->id == id.value && !e->dead && !e->owner.expired();
    });
}

std::size_t TweenRunner::size() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(),
                      [](const auto& e) { return !e->dead && !e->owner.expired(); }));
}

void TweenRunner::update(float dtSec) {
    // Tweens started by a handler during this update begin on the next one.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Entries live on the heap, so this reference holds when a callback starts a tween and the
        // vector grows.
        Entry& e = *entries_[i];
        if (e.dead) continue;
        if (e.owner.expired()) {
            e.dead = true;
            continue;
        }
        e.elapsed += dtSec;
        if (e.elapsed < e.def.delaySec) continue;
        if (!e.started) {
            e.started = true;
            call(e.onStart);
            // onStart may have killed this tween, and apply must not follow that.
            if (e.dead) continue;
        }
        const float duration = e.def.durationSec;
        // Runs done so far, with the fraction of the current one: delay 0.5, duration 0.25 and
        // elapsed 0.875 give 1.5. Zero duration gives infinity, which passes a positive loop count
        // at once.
        const float runs = duration > 0.0f ? (e.elapsed - e.def.delaySec) / duration : INFINITY;
        if (e.def.loops > 0 && runs >= static_cast<float>(e.def.loops)) {
            finish(e);
            continue;
        }
        const float cycle = std::floor(runs);
        float local = runs - cycle;
        // Odd cycles go backwards: 1.25 runs is cycle 1 with local 0.25, which becomes 0.75.
        if (e.def.yoyo && static_cast<long long>(cycle) % 2 == 1) local = 1.0f - local;
        call([&] { e.apply(evaluateEase(e.def.ease, local)); });
    }
    std::erase_if(entries_, [](const auto& e) { return e->dead; });
}

TweenId tweenLocalPosition(Transform& transform, Vector3 to, const TweenDef& def) {
    // Shared by both callbacks: onStart overwrites the value apply reads, so a move during the
    // delay causes no jump.
    auto from = std::make_shared<Vector3>(transform.localPosition());
    Ref<Transform> target(transform);
    return runnerOf(transform.world())
        .start(
            transform, def,
            [target, from, to](float k) {
                if (Transform* t = target.get()) t->setLocalPosition(unclampedLerp(*from, to, k));
            },
            {},
            [target, from] {
                if (Transform* t = target.get()) *from = t->localPosition();
            });
}

TweenId tweenLocalScale(Transform& transform, Vector3 to, const TweenDef& def) {
    auto from = std::make_shared<Vector3>(transform.localScale());
    Ref<Transform> target(transform);
    return runnerOf(transform.world())
        .start(
            transform, def,
            [target, from, to](float k) {
                if (Transform* t = target.get()) t->setLocalScale(unclampedLerp(*from, to, k));
            },
            {},
            [target, from] {
                if (Transform* t = target.get()) *from = t->localScale();
            });
}

// Eases the plain number, not the shortest turn: from 10 to 350 it travels 340 degrees through
// 180.
TweenId tweenRotationZ(Transform& transform, float toDeg, const TweenDef& def) {
    auto from = std::make_shared<float>(transform.localRotation().zDegrees());
    Ref<Transform> target(transform);
    return runnerOf(transform.world())
        .start(
            transform, def,
            [target, from, toDeg](float k) {
                if (Transform* t = target.get())
                    t->setLocalRotation(Quaternion::fromZ(unclampedLerp(*from, toDeg, k)));
            },
            {},
            [target, from] {
                if (Transform* t = target.get()) *from = t->localRotation().zDegrees();
            });
}

TweenId tweenFloat(Component& owner, float from, float to, const TweenDef& def,
                   std::function<void(float)> set, std::function<void()> onComplete) {
    return runnerOf(owner.world())
        .start(
            owner, def,
            [from, to, set = std::move(set)](float k) { set(unclampedLerp(from, to, k)); },
            std::move(onComplete));
}

}  // namespace engine
