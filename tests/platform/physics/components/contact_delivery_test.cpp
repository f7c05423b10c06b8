// Contacts delivered after the step: trigger or collision by the layer matrix, to every enabled
// component of both objects (and of the object carrying the body), and safely when a handler
// hides, destroys or frees either side.

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "physics_scene.h"
#include "platform/physics/layers.h"

namespace physicstest {
namespace {

using namespace engine;

// Each test drops a ball from y = 1 onto static pads whose top is at y = -0.5, runs a set number
// of frames, then checks what the probe components on the objects heard. Probes write lines of the
// form label.kind:object into the fixture's journal, where the object is the one on the other
// side. Probes and trigger flags are set up before the frames run, since the contact comes during
// them. The order of delivery among probes is not part of what is tested, so whole journals are
// compared through this sorted copy and single lines are counted.
std::vector<std::string> sorted(std::vector<std::string> lines) {
    std::sort(lines.begin(), lines.end());
    return lines;
}

// One pairing of the Default-layer ball with a pad. Either side being a trigger makes the pair a
// trigger, and an ignored layer pair is silent even when the pad is a trigger.
struct LayerCase {
    const char* name;
    int padLayer;
    bool padTrigger;
    bool ballTrigger;
    bool ignoreLayers;  // the matrix turns Default x padLayer off
    const char* heard;  // "trigger", "collision" or "" (nothing)
};

class ContactByLayer : public PhysicsScene, public ::testing::WithParamInterface<LayerCase> {};

// Two probes on each object make four expected lines. For TriggerTarget they are
// ballA.trigger:Pad, ballB.trigger:Pad, padA.trigger:Ball and padB.trigger:Ball. The expected list
// must itself be written in sorted order, because only the journal is sorted.
TEST_P(ContactByLayer, ReachesEveryComponentOfBothObjects) {
    const LayerCase& c = GetParam();
    if (c.ignoreLayers) physics.IgnoreLayerCollision(Layers::kDefault, c.padLayer);
    BoxCollider2D& pad = wall("Pad", {-2, -1}, {2, -0.5f}, c.padLayer);
    pad.setIsTrigger(c.padTrigger);
    Rigidbody2D& rb = ball("Ball", {0, 1});
    rb.GetComponent<CircleCollider2D>()->setIsTrigger(c.ballTrigger);
    for (const char* label : {"ballA", "ballB"}) probe(rb.gameObject(), label);
    for (const char* label : {"padA", "padB"}) probe(pad.gameObject(), label);

    frames(90);

    std::string kind = c.heard;
    if (kind.empty()) {
        // The streamed message is evaluated only when the check fails, so front() is not called on
        // an empty journal.
        EXPECT_TRUE(journal.empty()) << journal.front();
    } else {
        // Once each, however long they keep touching.
        EXPECT_EQ(sorted(journal),
                  (std::vector<std::string>{"ballA." + kind + ":Pad", "ballB." + kind + ":Pad",
                                            "padA." + kind + ":Ball", "padB." + kind + ":Ball"}));
    }
    // Only a solid pair stops the ball on the pad.
    bool stops = kind == "collision";
    // There is no floor here. A stopped ball rests at -0.5 + 0.5 = 0, while one that passes
    // through is well below -1 after 90 frames.
    EXPECT_EQ(rb.transform().position().y > -1.0f, stops) << rb.transform().position().y;
}

INSTANTIATE_TEST_SUITE_P(
    Layers, ContactByLayer,
    ::testing::Values(LayerCase{"SolidHurdle", Layers::kHurdle, false, false, false, "collision"},
                      LayerCase{"TriggerTarget", Layers::kTarget, true, false, false, "trigger"},
                      LayerCase{"TriggerBall", Layers::kDefault, false, true, false, "trigger"},
                      LayerCase{"IgnoredEnemy", Layers::kEnemy, false, false, true, ""},
                      LayerCase{"IgnoredTrigger", Layers::kTarget, true, false, true, ""}),
    [](const auto& info) { return std::string(info.param.name); });

using ContactDelivery = PhysicsScene;

// Reads one contact from both ends. In each report the plain fields describe the object that was
// met and the "other" fields the receiver's own side, so the two reports mirror each other.
TEST_F(ContactDelivery, CollisionIsSeenFromEachSide) {
    BoxCollider2D& pad = wall("Pad", {-2, -1}, {2, -0.5f}, Layers::kHurdle);
    Rigidbody2D& rb = ball("Ball", {0, 1});
    ContactProbe& fromBall = probe(rb.gameObject(), "ball");
    ContactProbe& fromPad = probe(pad.gameObject(), "pad");
    frames(60);
    // These sizes are asserted, not just expected, because the code below indexes element 0.
    ASSERT_EQ(fromBall.collisions.size(), 1u);
    ASSERT_EQ(fromPad.collisions.size(), 1u);

    const Collision2D& b = fromBall.collisions[0];
    EXPECT_EQ(b.collider.get(), &pad);
    EXPECT_EQ(b.otherCollider.get(), rb.GetComponent<CircleCollider2D>());
    EXPECT_FALSE(b.rigidbody);  // the pad's static body is its own
    EXPECT_EQ(b.otherRigidbody.get(), &rb);
    EXPECT_EQ(b.gameObject.get(), &pad.gameObject());
    EXPECT_EQ(b.transform.get(), &pad.transform());
    ASSERT_GE(b.contactCount(), 1);
    EXPECT_NEAR(b.GetContact(0).point.y, -0.5f, 0.02f);
    // The ball is pushed up; the pad comes at it from below.
    EXPECT_NEAR(b.GetContact(0).normal.y, 1.0f, 1e-4f);
    // Relative velocity is the met object's minus the receiver's: the pad is still and the ball
    // falls, so the ball reads a positive y and the pad the same amount negated.
    EXPECT_GT(b.relativeVelocity.y, 2.0f);

    const Collision2D& p = fromPad.collisions[0];
    EXPECT_EQ(p.collider.get(), rb.GetComponent<CircleCollider2D>());
    EXPECT_EQ(p.rigidbody.get(), &rb);
    EXPECT_FALSE(p.otherRigidbody);
    EXPECT_NEAR(p.GetContact(0).normal.y, -1.0f, 1e-4f);
    EXPECT_NEAR(p.relativeVelocity.y, -b.relativeVelocity.y, 1e-5f);
}

// The root has the body but no collider, and the child has the collider but no body. Both hear the
// pad, while the pad is told of "Shell", the collider's own object, and not of the root. The
// disabled probe "off" adds no line.
TEST_F(ContactDelivery, TheObjectCarryingTheBodyHearsItsChildColliders) {
    BoxCollider2D& pad = wall("Pad", {-2, -1}, {2, -0.5f}, Layers::kTarget);
    pad.setIsTrigger(true);
    probe(pad.gameObject(), "pad");
    GameObject& root = world.CreateGameObject("Ball");
    root.transform().setPosition({0, 1});
    root.AddComponent<Rigidbody2D>();
    probe(root, "root");
    probe(root, "off").setEnabled(false);
    GameObject& shell = world.CreateGameObject("Shell", &root.transform());
    shell.AddComponent<CircleCollider2D>();
    probe(shell, "shell");

    frames(60);
    EXPECT_EQ(sorted(journal), (std::vector<std::string>{"pad.trigger:Shell", "root.trigger:Pad",
                                                         "shell.trigger:Pad"}));
}

// The count of exactly one for "second" shows that the exception neither cuts the delivery short
// nor causes it to be repeated.
TEST_F(ContactDelivery, AHandlerThatThrowsIsLoggedAndTheOthersStillHear) {
    wall("Pad", {-2, -1}, {2, -0.5f}, Layers::kTarget).setIsTrigger(true);
    Rigidbody2D& rb = ball("Ball", {0, 1});
    probe(rb.gameObject(), "first").onTrigger = [](ContactProbe&, Collider2D&) {
        throw std::runtime_error("boom");
    };
    probe(rb.gameObject(), "second");
    frames(60);
    EXPECT_TRUE(logged("Exception in ContactProbe.OnTriggerEnter2D: boom"));
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "second.trigger:Pad"), 1);
}

// What a ball's handler does when it meets one of two trigger pads it enters in the same step.
enum class Reaction { DestroyBall, DestroyPad, HideBall, UnloadScene };

struct ReactionCase {
    const char* name;
    Reaction reaction;
};

// The probes share this fixture's state: violations gathers calls that came too late, and reactTo
// is looked up at call time, so a test may set it after making its probes. While it is empty, only
// the guard runs.
class HandlerReaction : public PhysicsScene, public ::testing::WithParamInterface<ReactionCase> {
  protected:
    /// Every probe checks that it is never called once it or the other side is on its way out.
    ContactProbe& guardedProbe(GameObject& go, std::string label) {
        ContactProbe& p = probe(go, std::move(label));
        p.onTrigger = [this](ContactProbe& self, Collider2D& other) {
            // A destroyed object stays allocated until the end of the frame and a hidden one stays
            // alive, so a late call would not crash by itself. These flags are what reveal it.
            if (self.gameObject().isBeingDestroyed() || !self.gameObject().activeInHierarchy())
                violations.push_back(self.label + " heard while leaving");
            // This stays the last statement: the reaction may unload the scene and free self and
            // other, so neither may be touched afterwards.
            if (reactTo) reactTo(self, other);
        };
        return p;
    }
    std::vector<std::string> violations;
    std::function<void(ContactProbe&, Collider2D&)> reactTo;
};

// Both pads fill the same space, so the ball enters them together and two pairs are waiting.
// Reacting to the first shows whether the second is skipped or still delivered.
TEST_P(HandlerReaction, IsSafeForEitherObject) {
    wall("Floor", {-5, -3}, {5, -2}, Layers::kHurdle);
    for (const char* name : {"Target", "Enemy"}) {
        BoxCollider2D& pad =
            wall(name, {-2, -1}, {2, -0.5f}, name[0] == 'T' ? Layers::kTarget : Layers::kEnemy);
        pad.setIsTrigger(true);
        guardedProbe(pad.gameObject(), name);
    }
    Rigidbody2D& rb = ball("Ball", {0, 1});
    GameObject& ballObject = rb.gameObject();
    ContactProbe& ballProbe = guardedProbe(ballObject, "ball");
    int ballHeard = 0;
    Reaction reaction = GetParam().reaction;
    // Borrows locals by reference, so frames may run only while this test body is live.
    reactTo = [&, reaction](ContactProbe& self, Collider2D& other) {
        if (&self != &ballProbe) return;
        ++ballHeard;
        // Reacts once but counts every call. Without this, DestroyPad would remove the second pad
        // too and leave 2 bodies instead of 3.
        if (ballHeard > 1) return;
        switch (reaction) {
            case Reaction::DestroyBall:
                world.Destroy(self.gameObject());
                break;
            case Reaction::DestroyPad:
                world.Destroy(other.gameObject());
                break;
            case Reaction::HideBall:
                self.gameObject().SetActive(false);
                break;
            case Reaction::UnloadScene:
                world.unloadScene();  // frees both objects in the middle of the delivery
                break;
        }
    };

    frames(90);
    EXPECT_TRUE(violations.empty()) << violations.front();
    // Proves that the reaction really ran; otherwise the checks below could pass for a ball that
    // met nothing.
    EXPECT_GE(ballHeard, 1);
    switch (reaction) {
        // The ball is freed by now, so this case and UnloadScene ask the world and the physics
        // system and leave rb and ballObject alone. The 3 bodies are the floor and both pads.
        case Reaction::DestroyBall:
            EXPECT_EQ(ballHeard, 1);
            EXPECT_EQ(world.findPath("Ball"), nullptr);
            EXPECT_EQ(physics.bodyCount(), 3u);
            // The pad the ball met heard of it; the other pair was skipped.
            EXPECT_EQ(std::count_if(journal.begin(), journal.end(),
                                    [](const std::string& l) { return l.find(":Ball") != l.npos; }),
                      1);
            break;
        case Reaction::DestroyPad:
            // One pad is gone; the ball went on to meet the other one, then rested on the floor.
            EXPECT_EQ(ballHeard, 2);
            // The floor, the remaining pad and the ball. Pads are triggers, so the ball passes
            // through and rests at -2 + 0.5 = -1.5.
            EXPECT_EQ(physics.bodyCount(), 3u);
            EXPECT_NEAR(ballObject.transform().position().y, -1.5f, 0.05f);
            break;
        case Reaction::HideBall:
            EXPECT_EQ(ballHeard, 1);
            // Hiding takes the body out of the simulation but keeps the component, so rb can still
            // be read here.
            EXPECT_FALSE(rb.isAttached());
            EXPECT_EQ(physics.bodyCount(), 3u);
            break;
        case Reaction::UnloadScene:
            EXPECT_EQ(ballHeard, 1);
            EXPECT_TRUE(world.roots().empty());
            EXPECT_EQ(physics.bodyCount(), 0u);
            break;
    }
}

// The last argument turns each case name into part of the test's name, so names must be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Handlers, HandlerReaction,
                         ::testing::Values(ReactionCase{"DestroyBall", Reaction::DestroyBall},
                                           ReactionCase{"DestroyPad", Reaction::DestroyPad},
                                           ReactionCase{"HideBall", Reaction::HideBall},
                                           ReactionCase{"UnloadScene", Reaction::UnloadScene}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace physicstest
