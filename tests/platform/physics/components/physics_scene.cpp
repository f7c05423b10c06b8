/*
 * Builds a small world for component tests and gathers what happens in it. Contact handlers append
 * lines to one shared journal, while a log listener copies the world's log lines into logLines. A
 * test places walls and balls, attaches probes, advances the world with frames(), and then reads
 * the journal or asks logged().
 */
#include "physics_scene.h"

#include <algorithm>
#include <mutex>

#include "platform/core/type_registry.h"
#include "platform/physics/components/physics_types.h"

namespace physicstest {

using namespace engine;

// The journal line goes in before the callback runs, so anything the callback journals comes after
// it. Both journal and onTrigger may be unset.
void ContactProbe::OnTriggerEnter2D(Collider2D& other) {
    if (journal) journal->push_back(label + ".trigger:" + other.gameObject().name());
    if (onTrigger) onTrigger(*this, other);
}

void ContactProbe::OnCollisionEnter2D(const Collision2D& collision) {
    if (journal) journal->push_back(label + ".collision:" + collision.gameObject->name());
    // Stored before onCollision is called, so the callback already finds this contact in
    // collisions.
    collisions.push_back(collision);
    if (onCollision) onCollision(*this, collision);
}

void registerTypes() {
    static std::once_flag once;
    std::call_once(once, [] {
        registerPhysicsTypes();
        TypeRegistry::global()
            .add<ContactProbe>("PhysicsTest.ContactProbe")
            .field("label", &ContactProbe::label);
    });
}

// world is declared before physics, so it is fully constructed when the service is created inside
// it.
PhysicsScene::PhysicsScene() : physics(world.emplaceService<PhysicsSystem>(world)) {
    registerTypes();
    world.addSystem(physics, 0);
    world.log().setStderrEnabled(false);
    world.log().addListener([this](std::string_view line) { logLines.emplace_back(line); });
}

void PhysicsScene::frames(int count) {
    for (int i = 0; i < count; ++i) world.tick(kFrame);
}

BoxCollider2D& PhysicsScene::wall(const std::string& name, Vector2 lower, Vector2 upper,
                                  int layer) {
    GameObject& go = world.CreateGameObject(name);
    go.setLayer(layer);
    // The object sits at the midpoint and the box spans the difference: corners (2, -1) and (3, 1)
    // give centre (2.5, 0) and size (1, 2).
    go.transform().setPosition((lower + upper) * 0.5f);
    auto& box = go.AddComponent<BoxCollider2D>();
    box.setSize(upper - lower);
    return box;
}

Rigidbody2D& PhysicsScene::ball(const std::string& name, Vector2 at, float radius) {
    GameObject& go = world.CreateGameObject(name);
    go.transform().setPosition(at);
    auto& rb = go.AddComponent<Rigidbody2D>();
    go.AddComponent<CircleCollider2D>().setRadius(radius);
    return rb;
}

ContactProbe& PhysicsScene::probe(GameObject& object, std::string label) {
    auto& p = object.AddComponent<ContactProbe>();
    p.label = std::move(label);
    p.journal = &journal;
    return p;
}

bool PhysicsScene::logged(const std::string& part) const {
    return std::any_of(logLines.begin(), logLines.end(), [&](const std::string& line) {
        return line.find(part) != std::string::npos;
    });
}

}  // namespace physicstest
