/*
 * Keeps a tree of transforms that store local values and computes world values on demand by
 * walking up the parents. Changes draw numbers from one global stamp, and watched transforms are
 * also recorded in a ring of recent changes. Reparenting and reordering keep the child lists or
 * the world's root list in step and tell the world that the hierarchy changed.
 */
#include "platform/core/transform.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "platform/core/assert.h"
#include "platform/core/watched_transforms.h"
#include "platform/core/world.h"

namespace engine {

namespace {
std::uint64_t gTransformStamp = 0;
std::uint64_t gWatchedStamp = 0;
// The last watched changes, by stamp: enough for the few animated UI elements of a frame.
constexpr std::uint64_t kWatchedRecord = 64;
std::array<const Transform*, kWatchedRecord> gWatchedChanges{};

// A scale of zero has no inverse; giving 0 keeps infinities and NaN from that division out of
// local values.
float safeDivide(float a, float b) {
    return std::fabs(b) > 1e-12f ? a / b : 0.0f;
}
}  // namespace

void Transform::touch() {
    ownVersion_ = ++gTransformStamp;
    if (watched_) gWatchedChanges[++gWatchedStamp % kWatchedRecord] = this;
}

std::uint64_t Transform::changeStamp() {
    return gTransformStamp;
}

std::uint64_t Transform::watchedChangeStamp() {
    return gWatchedStamp;
}

bool watchedChangesSince(std::uint64_t since, std::vector<const Transform*>& out) {
    // Older entries have been overwritten. At stamp 100, `since` 36 still works, as stamps 37 to
    // 100 fill the 64 slots, but 35 returns false and leaves `out` untouched. A transform changed
    // twice is listed twice.
    if (since > gWatchedStamp || gWatchedStamp - since > kWatchedRecord) return false;
    for (std::uint64_t s = since + 1; s <= gWatchedStamp; ++s)
        out.push_back(gWatchedChanges[s % kWatchedRecord]);
    return true;
}

// The highest stamp on the path to the root, because a moved ancestor moves this one without
// touching it: own 5 under a parent at 9 gives 9.
std::uint64_t Transform::version() const {
    std::uint64_t v = ownVersion_;
    for (const Transform* t = parent_; t; t = t->parent_) v = std::max(v, t->ownVersion_);
    return v;
}

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vector3 value) {
    setLocalPosition(parent_ ? parent_->InverseTransformPoint(value) : value);
}

Quaternion Transform::rotation() const {
    return parent_ ? (parent_->rotation() * localRotation_).normalized() : localRotation_;
}

void Transform::setRotation(Quaternion value) {
    setLocalRotation(parent_ ? parent_->rotation().inverse() * value : value);
}

Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::scale(parent_->lossyScale(), localScale_) : localScale_;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    return position() + rotation() * Vector3::scale(lossyScale(), local);
}

// Undoes TransformPoint in reverse order: translation, rotation, then scale. An axis with zero
// scale comes back as 0.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 unrotated = rotation().inverse() * (world - position());
    Vector3 s = lossyScale();
    return {safeDivide(unrotated.x, s.x), safeDivide(unrotated.y, s.y),
            safeDivide(unrotated.z, s.z)};
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    ENGINE_ASSERT(!newParent || &newParent->world() == &world(),
                  "an object is parented under an object of another world");
    // A cycle would make every walk up the parents endless. The check comes before any change, so
    // a throw leaves the tree as it was.
    for (Transform* t = newParent; t; t = t->parent_)
        if (t == this) throw std::logic_error("cannot parent an object under its own descendant");
    // World values are computed through `parent_`, so they must be taken before it changes.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    World& w = world();
    w.detachFromParent(gameObject());
    w.hierarchyChanged();
    parent_ = newParent;
    if (newParent) {
        newParent->children_.push_back(this);
    } else {
        w.roots_.push_back(&gameObject());
    }
    if (worldPositionStays) {
        setPosition(worldPos);
        setRotation(worldRot);
        // Divides out the new parent's scale: world scale 2 under a parent of scale 4 becomes
        // local 0.5.
        Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3::one();
        localScale_ = {safeDivide(worldScale.x, parentScale.x),
                       safeDivide(worldScale.y, parentScale.y),
                       safeDivide(worldScale.z, parentScale.z)};
    }
    // Stamped even when the local values stay the same: the new parent can change the world
    // placement while carrying an older stamp.
    ownVersion_ = ++gTransformStamp;
    // Leaving or joining a subtree that goes away at the end of the frame decides this one's fate.
    if (gameObject().isBeingDestroyed() ||
        (newParent && newParent->gameObject().isBeingDestroyed()))
        w.refreshDoomed(gameObject());
    w.onHierarchyActiveChanged(gameObject());
}

// Follows the first child of each name and does not go back to try a later one with the same name.
// An empty path gives this transform, and "A/" gives the same as "A".
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty() && current) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->children_) {
            if (child->gameObject().name() == part) {
                next = child;
                break;
            }
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) {
        const auto& roots = world().roots();
        auto it = std::find(roots.begin(), roots.end(), &gameObject());
        return static_cast<int>(it - roots.begin());
    }
    const auto& list = parent_->children_;
    auto it = std::find(list.begin(), list.end(), this);
    return static_cast<int>(it - list.begin());
}

// The index is clamped after the item is taken out: among three siblings, 5 becomes 2, the last
// place, and a negative index becomes 0.
void Transform::SetSiblingIndex(int index) {
    auto move = [&](auto& list, auto* item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it == list.end()) return;
        list.erase(it);
        std::size_t at =
            static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(list.size())));
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), item);
    };
    if (parent_) {
        move(parent_->children_, this);
    } else {
        move(world().roots_, &gameObject());
    }
    world().hierarchyChanged();
    ownVersion_ = ++gTransformStamp;
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

}  // namespace engine
