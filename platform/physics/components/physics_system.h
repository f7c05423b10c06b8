#pragma once
// The 2D physics of one World: owns the PhysicsWorld, keeps Rigidbody2D and Collider2D components
// in step with it, answers the game's queries and delivers contacts.
//
//   auto& physics = world.emplaceService<PhysicsSystem>(world);
//   world.addSystem(physics, order);
//
// Each physics step: transforms moved by game code (or whose object is being destroyed) are pushed
// to their bodies, forces are applied, the world steps, moving bodies write their position and z
// rotation back to their transforms, and then every contact that began is delivered to every
// component of both objects (and of the objects carrying their bodies): OnTriggerEnter2D when
// either collider is a trigger, OnCollisionEnter2D otherwise. Handlers may destroy or hide either
// object; a receiver already being destroyed or hidden gets no call.
//
// The system must live as long as the world's components use it (keep it as a world service).

#include <cstddef>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/world.h"
#include "platform/physics/components/collider2d.h"
#include "platform/physics/components/raycast_hit2d.h"
#include "platform/physics/components/rigidbody2d.h"
#include "platform/physics/layers.h"
#include "platform/physics/physics_world.h"

namespace engine {

/// Anything with `origin` and `direction` (a camera ray).
template <class R>
concept RayLike = requires(const R& r) {
    { r.origin } -> std::convertible_to<Vector3>;
    { r.direction } -> std::convertible_to<Vector3>;
};

class PhysicsSystem final : public WorldSystem {
  public:
    /// Unlimited ray length (cast as kMaxRayLength).
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    /// The physics of `world`, with gravity `gravity`.
    explicit PhysicsSystem(World& world, Vector2 gravity = kDefaultGravity);
    /// Leaves every component detached (their handles would name a dead world).
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    // ---- settings ----

    /// Global gravity (default (0, -9.81)).
    Vector2 gravity() const { return physics_.gravity(); }
    /// Sets global gravity; non-finite values are ignored.
    void setGravity(Vector2 value) { physics_.setGravity(value); }
    /// Whether queries report trigger colliders (default true).
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    /// Makes queries report triggers or not.
    void setQueriesHitTriggers(bool value) { queriesHitTriggers_ = value; }
    /// Turns contacts between two layers off (or back on with ignore = false).
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    /// True when contacts between the two layers are off.
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    /// The collision matrix in force.
    const LayerMatrix& layerMatrix() const { return physics_.layerMatrix(); }
    /// Replaces the collision matrix.
    void setLayerMatrix(const LayerMatrix& matrix) { physics_.setLayerMatrix(matrix); }

    // ---- queries (each first pushes moved transforms to the physics world) ----

    /// The nearest collider on a layer in `layerMask` along the ray; false when none.
    RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity,
                         std::uint32_t layerMask = kDefaultRaycastLayers);
    /// Every collider on the ray, nearest first.
    std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction,
                                         float distance = kInfinity,
                                         std::uint32_t layerMask = kDefaultRaycastLayers);
    /// The first 2D collider met by a 3D ray (a camera ray), each collider lying in the plane of
    /// its body's depth (z); `distance` is measured along the ray.
    RaycastHit2D GetRayIntersection(Vector3 origin, Vector3 direction, float distance = kInfinity,
                                    std::uint32_t layerMask = kDefaultRaycastLayers);
    /// The same for a camera ray.
    template <RayLike R>
    RaycastHit2D GetRayIntersection(const R& ray, float distance = kInfinity,
                                    std::uint32_t layerMask = kDefaultRaycastLayers) {
        return GetRayIntersection(Vector3(ray.origin), Vector3(ray.direction), distance, layerMask);
    }
    /// The collider under a world point, nearest the viewer (an orthographic camera's ray).
    RaycastHit2D GetRayIntersection(Vector2 point, std::uint32_t layerMask = kDefaultRaycastLayers);
    /// The collider containing `point` nearest the viewer, or nullptr.
    Collider2D* OverlapPoint(Vector2 point, std::uint32_t layerMask = kDefaultRaycastLayers);
    /// Every collider containing `point`, nearest the viewer first.
    std::vector<Collider2D*> OverlapPointAll(Vector2 point,
                                             std::uint32_t layerMask = kDefaultRaycastLayers);

    // ---- the frame ----

    /// Pushes transforms moved since the last sync to their bodies and drops colliders of objects
    /// being destroyed. Runs before every step and query; call it only to be explicit.
    void syncTransforms();
    /// One physics step (called by the world after every FixedUpdate).
    void fixedStep(float dtSec) override;
    /// Moves that object's colliders to its new layer at once.
    void layerChanged(GameObject& object) override;

    // ---- debug overlay ----

    /// Outlines of every collider and the recorded rays, for the F3 overlay.
    PhysicsDebugData debugData() const { return physics_.debugData(); }
    /// Records ray casts (at most `maxRays`) while on.
    void setDebugRecording(bool on, std::size_t maxRays = 256) {
        physics_.setDebugRecording(on, maxRays);
    }
    /// True while ray casts are recorded.
    bool debugRecording() const { return physics_.debugRecording(); }

    // ---- inspection ----

    /// The simulation itself (for tools and tests; components keep it in step).
    const PhysicsWorld& physicsWorld() const { return physics_; }
    /// Number of bodies in the simulation (Rigidbody2D and colliders' own static bodies).
    std::size_t bodyCount() const { return physics_.bodyCount(); }
    /// The attached collider whose physics user value is `userValue`, or nullptr.
    Collider2D* colliderOf(std::uint64_t userValue) const;

  private:
    friend class Rigidbody2D;
    friend class Collider2D;

    // Life of bodies and shapes (physics_attach.cpp).
    void attachBody(Rigidbody2D& rb);
    void detachBody(Rigidbody2D& rb, bool rehomeColliders);
    void attachCollider(Collider2D& c);
    void detachCollider(Collider2D& c);
    void rebuildCollider(Collider2D& c);
    void applyMass(Rigidbody2D& rb);
    Rigidbody2D* bodyFor(const Collider2D& c) const;
    BodyDef bodyDefOf(const Rigidbody2D& rb) const;
    void logProblem(const Component& c, const std::string& what);

    // The step (physics_system.cpp).
    /// What can put a body out of step: any transform change, any object shown, hidden, enabled,
    /// disabled or marked for destruction, any body or collider attached or detached.
    struct SyncStamps {
        std::uint64_t transforms = 0;
        std::uint64_t activity = 0;
        std::uint64_t attachments = 0;
        bool operator==(const SyncStamps&) const = default;
    };
    SyncStamps stamps() const;
    bool inSync() const;
    void pushPose(Rigidbody2D& rb);
    void pushOwnPose(Collider2D& c);
    void applyPending(float dtSec);
    void writeBack();

    // Contacts (contact_delivery.cpp).
    void deliverContacts(const std::vector<ContactEvent>& events);

    RaycastHit2D hitOf(const RayHit& hit) const;

    World& world_;
    PhysicsWorld physics_;
    bool queriesHitTriggers_ = true;
    std::vector<Ref<Rigidbody2D>> rigidbodies_;
    std::vector<Ref<Collider2D>> colliders_;
    std::unordered_map<std::uint64_t, Ref<Collider2D>> colliderByValue_;
    /// Grows on every attach and detach of a body or collider.
    std::uint64_t attachments_ = 1;
    /// The stamps when every body and collider was last seen in step (none yet: zeros).
    SyncStamps syncedAt_{};
};

/// The PhysicsSystem of `world` (a clear error when the app installed none).
inline PhysicsSystem& physics2D(const World& world) {
    return world.requireService<PhysicsSystem>();
}

}  // namespace engine
