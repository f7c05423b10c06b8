// The registered types: scene names of every field, enumerations by name, bad values named by
// file and place, and copies (Instantiate) that keep every setting.

#include <gtest/gtest.h>

#include "physics_scene.h"
#include "platform/core/type_registry.h"
#include "platform/data/data_error.h"
#include "platform/data/scene_loader.h"
#include "platform/physics/components/edge_collider2d.h"
#include "platform/physics/components/physics_types.h"
#include "platform/physics/components/polygon_collider2d.h"

namespace physicstest {
namespace {

using namespace engine;

using PhysicsTypes = PhysicsScene;

// The fixture's constructor has already registered the types by the time the body runs, so the
// explicit call here is a repeat, and the count at the end shows that it added no second entry.
TEST_F(PhysicsTypes, EveryTypeIsRegisteredOnceAndTheColliderKindsShareTheirBase) {
    registerPhysicsTypes();  // again: nothing changes
    const auto& registry = TypeRegistry::global();
    const TypeInfo* collider = registry.find("Collider2D");
    ASSERT_NE(collider, nullptr);
    EXPECT_FALSE(collider->create);  // only its kinds are made from data

    // The field names are in the registry's golden schema (tests/app); here, what data can make.
    EXPECT_TRUE(registry.find("Rigidbody2D")->create);
    // Each kind must be creatable from data, derive from Collider2D and find isTrigger through its
    // own TypeInfo, which is how a scene file can set a base field on a derived collider.
    for (const char* kind :
         {"BoxCollider2D", "CircleCollider2D", "PolygonCollider2D", "EdgeCollider2D"}) {
        const TypeInfo* info = registry.find(kind);
        ASSERT_NE(info, nullptr) << kind;
        EXPECT_TRUE(info->create) << kind;
        EXPECT_TRUE(info->isA(*collider)) << kind;
        EXPECT_NE(info->findField("isTrigger"), nullptr) << kind << " has the base's fields";
    }
    EXPECT_NE(registry.find("Rigidbody2D")->findMethod("WakeUp"), nullptr);
    std::size_t count = 0;
    // The comparison adds 1 for each entry with this name, so a duplicate registration would make
    // the count 2.
    for (const auto& t : registry.all()) count += t->name == "Rigidbody2D";
    EXPECT_EQ(count, 1u);
}

TEST_F(PhysicsTypes, ACopyKeepsEverySetting) {
    // The values are chosen away from plain ones such as zero friction or a zero offset, so a
    // setting dropped while copying shows up in the checks below.
    Json scene = Json::parse(R"({"objects": [
      {"name": "Hurdle", "layer": "Hurdle", "position": [2, 1],
       "components": [
         {"type": "Rigidbody2D", "fields": {"bodyType": "Kinematic", "gravityScale": 0.5,
                                            "drag": 0.25, "freezeRotation": true,
                                            "velocity": [1, 0]}},
         {"type": "BoxCollider2D", "fields": {"size": [2, 0.5], "offset": [0, 0.25],
                                              "isTrigger": true, "friction": 0.1,
                                              "bounciness": 0.8}},
         {"type": "EdgeCollider2D", "fields": {"points": [[0, 0], [1, 1], [2, 0]],
                                               "loop": true}}]}
    ]})");
    auto roots = loadSceneObjects(world, scene, "hurdle.scene.json");
    ASSERT_EQ(roots.size(), 1u);
    // The loaded original stays in the world beside its copy, which is why the body count and the
    // ray further down have to reckon with two objects at the same place.
    GameObject& copy = Instantiate(*roots[0]);

    auto* rb = copy.GetComponent<Rigidbody2D>();
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Kinematic);
    EXPECT_FLOAT_EQ(rb->gravityScale(), 0.5f);
    EXPECT_FLOAT_EQ(rb->drag(), 0.25f);
    EXPECT_TRUE(rb->freezeRotation());
    EXPECT_EQ(rb->velocity(), Vector2(1, 0));
    auto* box = copy.GetComponent<BoxCollider2D>();
    EXPECT_EQ(box->size(), Vector2(2, 0.5f));
    EXPECT_EQ(box->offset(), Vector2(0, 0.25f));
    EXPECT_TRUE(box->isTrigger());
    EXPECT_FLOAT_EQ(box->friction(), 0.1f);
    EXPECT_FLOAT_EQ(box->bounciness(), 0.8f);
    // The link must lead to the copy's own body. A pointer carried over from the original would
    // still be non-null, so the test compares it with rb.
    EXPECT_EQ(box->attachedRigidbody(), rb);
    auto* edge = copy.GetComponent<EdgeCollider2D>();
    EXPECT_TRUE(edge->loop());
    EXPECT_EQ(edge->points().size(), 3u);
    EXPECT_TRUE(edge->isAttached());
    // One body for the original and one for the copy: the box and the edge collider on an object
    // add no bodies of their own beside its Rigidbody2D.
    EXPECT_EQ(physics.bodyCount(), 2u);

    // Both copies are in the world on the Hurdle layer; the copy's trigger box is hit first.
    RaycastHit2D hit = physics.Raycast({2, 5}, {0, -1}, 10, layerBit(Layers::kHurdle));
    ASSERT_TRUE(hit);
    // The object is at y = 1, the box offset adds 0.25 and half its height another 0.25, so the
    // top face is at 1.5. The edge collider has only its corner at (2, 1) on this vertical line,
    // which is lower.
    EXPECT_NEAR(hit.point.y, 1.5f, 1e-4f);
}

// The cases cover an unknown enumeration name, a value of the wrong JSON type and a field that
// cannot be written. All three run in the same world, so each depends on the one before leaving
// nothing behind.
TEST_F(PhysicsTypes, BadFieldValuesNameTheFileAndPlace) {
    struct Case {
        const char* component;
        const char* message;
    };
    for (const Case& c : {
             Case{R"({"type": "Rigidbody2D", "fields": {"bodyType": "Floaty"}})",
                  "bad.scene.json: /objects/0/components/0/fields/bodyType: 'Floaty' is not a "
                  "member of the enumeration"},
             Case{R"({"type": "CircleCollider2D", "fields": {"radius": "big"}})",
                  "bad.scene.json: /objects/0/components/0/fields/radius: expected a number"},
             Case{R"({"type": "BoxCollider2D", "fields": {"bounds": {}}})",
                  "bad.scene.json: /objects/0/components/0/fields/bounds: field 'bounds' is "
                  "read-only"},
         }) {
        // Wrapping the component as the first one of the first object is what makes every expected
        // path begin with /objects/0/components/0.
        Json scene = Json::parse(std::string(R"({"objects": [{"name": "X", "components": [)") +
                                 c.component + "]}]}");
        try {
            loadSceneObjects(world, scene, "bad.scene.json");
            // Reached only when loading did not throw. It records a failure without ending the
            // test, so the remaining cases still run.
            ADD_FAILURE() << "no error for " << c.component;
        } catch (const DataError& e) {
            // The whole text is compared, so a change in the wording, the path or the file prefix
            // breaks this test.
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        // A failed load must be undone completely: neither the object X nor a body for its
        // component may remain in the world.
        EXPECT_TRUE(world.roots().empty());
        EXPECT_EQ(physics.bodyCount(), 0u);
    }
}

}  // namespace
}  // namespace physicstest
