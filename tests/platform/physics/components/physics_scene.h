#pragma once
// The fixture of the physics component tests: a World with a PhysicsSystem stepped at 1/60 s,
// builders for walls and balls, and a probe component that records every contact it hears of.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/physics/components/box_collider2d.h"
#include "platform/physics/components/circle_collider2d.h"
#include "platform/physics/components/collision2d.h"
#include "platform/physics/components/physics_system.h"
#include "platform/physics/components/rigidbody2d.h"

namespace physicstest {

inline constexpr float kFrame = 1.0f / 60.0f;

/// Records "label.trigger:Other" / "label.collision:Other" lines; `onTrigger` and `onCollision`
/// let a test act inside the handler.
class ContactProbe : public engine::Component {
  public:
    std::string label = "probe";
    std::vector<std::string>* journal = nullptr;
    std::vector<engine::Collision2D> collisions;
    std::function<void(ContactProbe&, engine::Collider2D&)> onTrigger;
    std::function<void(ContactProbe&, const engine::Collision2D&)> onCollision;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

/// Registers the physics types and the probe once per process.
void registerTypes();

class PhysicsScene : public ::testing::Test {
  protected:
    PhysicsScene();

    /// Runs `count` frames of 1/60 s.
    void frames(int count);
    /// An object with a static box collider spanning `lower`..`upper`.
    engine::BoxCollider2D& wall(const std::string& name, engine::Vector2 lower,
                                engine::Vector2 upper, int layer = 0);
    /// An object with a dynamic body and a circle collider of `radius`.
    engine::Rigidbody2D& ball(const std::string& name, engine::Vector2 at, float radius = 0.5f);
    /// A probe labelled `label` on `object`, writing to the fixture's journal.
    ContactProbe& probe(engine::GameObject& object, std::string label);
    /// True when some log line contains `part`.
    bool logged(const std::string& part) const;

    engine::World world;
    engine::PhysicsSystem& physics;
    std::vector<std::string> journal;
    std::vector<std::string> logLines;
};

}  // namespace physicstest
