#pragma once
// Placement in the hierarchy: local position, rotation and scale relative to the parent.

#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

class Transform final : public Component {
  public:
    Vector3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vector3 value) {
        localPosition_ = value;
        touch();
    }
    Quaternion localRotation() const { return localRotation_; }
    void setLocalRotation(Quaternion value) {
        localRotation_ = value.normalized();
        touch();
    }
    Vector3 localScale() const { return localScale_; }
    void setLocalScale(Vector3 value) {
        localScale_ = value;
        touch();
    }

    /// World-space position.
    Vector3 position() const;
    void setPosition(Vector3 value);
    /// World-space rotation.
    Quaternion rotation() const;
    void setRotation(Quaternion value);
    /// World-space scale, ignoring rotation skew (like a 2D engine needs).
    Vector3 lossyScale() const;
    /// The z angle of the world rotation, degrees.
    float angleZ() const { return rotation().zDegrees(); }

    /// Point from this transform's local space to world space, and back.
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 right() const { return rotation() * Vector3{1, 0, 0}; }
    Vector3 up() const { return rotation() * Vector3{0, 1, 0}; }

    void Translate(Vector3 delta) { setPosition(position() + delta); }
    /// Turn by Euler degrees in local space.
    void Rotate(Vector3 eulerDeg) {
        setLocalRotation(localRotation_ * Quaternion::euler(eulerDeg.x, eulerDeg.y, eulerDeg.z));
    }
    /// Turn about a world-space axis.
    void RotateAround(Vector3 axis, float degrees) {
        setRotation(Quaternion::angleAxis(degrees, axis) * rotation());
    }

    Transform* parent() const { return parent_; }
    /// Re-parent; with `worldPositionStays` the object keeps its world placement.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    Transform* GetChild(std::size_t index) const {
        return index < children_.size() ? children_[index] : nullptr;
    }
    /// Child by path of names ("Body/Leg"), or nullptr.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    Transform* root() const;
    bool IsChildOf(const Transform& other) const;

    /// Grows on every change here or above; lets physics and rendering notice moves cheaply.
    std::uint64_t version() const;
    /// Grows on every change of any transform: while it stands still, no version changed.
    static std::uint64_t changeStamp();
    /// From now on a change of this transform also grows watchedChangeStamp(). For systems that
    /// keep results worked out from a few transforms (the UI layout): they need not look at the
    /// transforms that move every frame (the ball) to know their results still hold.
    void watchChanges() { watched_ = true; }
    /// Grows on every change of a watched transform.
    static std::uint64_t watchedChangeStamp();

  private:
    friend class World;
    friend class GameObject;
    void touch();

    Vector3 localPosition_{};
    Quaternion localRotation_ = Quaternion::identity();
    Vector3 localScale_ = Vector3::one();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    std::uint64_t ownVersion_ = 0;
    bool watched_ = false;
};

}  // namespace engine
