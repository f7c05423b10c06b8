// Transforms: local and world placement through parents that move, turn and scale; re-parenting
// that keeps or drops the world placement; sibling order; finding by path.

#include <gmock/gmock.h>

#include "core_test_support.h"

namespace coretest {
namespace {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
using ::testing::ElementsAre;

// An absolute margin, used for lengths and for degrees alike. Turns go through float trigonometry,
// so even a quarter turn does not give exact whole numbers.
constexpr float kTol = 1e-4f;

// Compares each axis on its own, so a failure tells which one is off.
void expectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, kTol);
    EXPECT_NEAR(actual.y, expected.y, kTol);
    EXPECT_NEAR(actual.z, expected.z, kTol);
}

class Transforms : public CoreTest {
  protected:
    // Without a parent the object becomes a root of the world. The world owns it; the tests hold
    // plain references.
    Transform& make(std::string name, Transform* parent = nullptr) {
        return world.CreateGameObject(std::move(name), parent).transform();
    }
    std::vector<std::string> names(const std::vector<Transform*>& list) {
        std::vector<std::string> out;
        for (Transform* t : list) out.push_back(t->gameObject().name());
        return out;
    }
    std::vector<std::string> rootNames() {
        std::vector<std::string> out;
        for (engine::GameObject* go : world.roots()) out.push_back(go->name());
        return out;
    }
};

// The expected world position is the child's local one scaled, then turned, then moved by the
// parent. For MovedTurnedScaled, (1, 0) doubles to (2, 0), a quarter turn makes it (0, 2), and
// adding (2, 1) gives (2, 3).
struct ParentCase {
    const char* name;
    Vector3 parentPosition;
    float parentDegrees;
    Vector3 parentScale;
    Vector3 childLocal;
    Vector3 expectedWorld;
};

class ThroughAParent : public Transforms, public ::testing::WithParamInterface<ParentCase> {};

TEST_P(ThroughAParent, LocalAndWorldPositionsRoundTrip) {
    const auto& c = GetParam();
    Transform& parent = make("parent");
    parent.setLocalPosition(c.parentPosition);
    parent.setLocalRotation(Quaternion::fromZ(c.parentDegrees));
    parent.setLocalScale(c.parentScale);
    Transform& child = make("child", &parent);

    child.setLocalPosition(c.childLocal);
    expectNear(child.position(), c.expectedWorld);
    expectNear(parent.TransformPoint(c.childLocal), c.expectedWorld);
    // The inverse undoes the steps in the opposite order and must lead back to the local position
    // the case started from.
    expectNear(parent.InverseTransformPoint(c.expectedWorld), c.childLocal);

    // Setting the world position finds the local one that puts it there.
    Vector3 target{-3.5f, 0.25f, 0.0f};
    child.setPosition(target);
    expectNear(child.position(), target);
    expectNear(parent.TransformPoint(child.localPosition()), target);
}

// UnevenScaleThenTurn fixes the order of the steps: (1, 1) scales to (2, 1), turns to (-1, 2) and
// moves to (0, 3). Turning before scaling would end at (-1, 2) instead. An even scale cannot show
// the difference.
INSTANTIATE_TEST_SUITE_P(
    Parents, ThroughAParent,
    ::testing::Values(
        ParentCase{"Identity", {}, 0, {1, 1, 1}, {1, 2, 0}, {1, 2, 0}},
        ParentCase{"Moved", {3, -1, 0}, 0, {1, 1, 1}, {1, 2, 0}, {4, 1, 0}},
        ParentCase{"Turned", {}, 90, {1, 1, 1}, {1, 0, 0}, {0, 1, 0}},
        ParentCase{"Scaled", {}, 0, {2, 3, 1}, {1, 1, 0}, {2, 3, 0}},
        ParentCase{"MovedTurnedScaled", {2, 1, 0}, 90, {2, 2, 1}, {1, 0, 0}, {2, 3, 0}},
        ParentCase{"UnevenScaleThenTurn", {1, 1, 0}, 90, {2, 1, 1}, {1, 1, 0}, {0, 3, 0}},
        ParentCase{"TurnedBackwards", {}, -30, {1, 1, 1}, {2, 0, 0}, {1.7320508f, -1.0f, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Transforms, PlacementComposesThroughSeveralParents) {
    Transform& grand = make("grand");
    grand.setLocalPosition({1, 0, 0});
    grand.setLocalRotation(Quaternion::fromZ(90));
    Transform& parent = make("parent", &grand);
    parent.setLocalPosition({1, 0, 0});
    parent.setLocalRotation(Quaternion::fromZ(90));
    parent.setLocalScale({2, 2, 1});
    Transform& child = make("child", &parent);
    child.setLocalPosition({1, 0, 0});
    child.setLocalScale({0.5f, 3, 1});

    // The parent's local (1, 0) is turned by the grandparent to (0, 1) and moved by (1, 0), giving
    // (1, 1).
    expectNear(parent.position(), {1, 1, 0});
    // Both quarter turns add up to a half turn: the child's (1, 0) doubles to (2, 0), becomes (-2,
    // 0) and lands at (-1, 1).
    expectNear(child.position(), {-1, 1, 0});
    // A half turn may come out as 180 or -180 degrees, so the sign is dropped.
    EXPECT_NEAR(std::fabs(child.angleZ()), 180.0f, kTol);
    // Scales multiply down the chain: 2 times 0.5 is 1, and 2 times 3 is 6.
    expectNear(child.lossyScale(), {1, 6, 1});
    expectNear(child.right(), {-1, 0, 0});
    expectNear(child.up(), {0, -1, 0});
}

TEST_F(Transforms, WorldRotationThroughAParent) {
    Transform& parent = make("parent");
    parent.setLocalRotation(Quaternion::fromZ(30));
    Transform& child = make("child", &parent);
    child.setLocalRotation(Quaternion::fromZ(45));
    EXPECT_NEAR(child.angleZ(), 75.0f, kTol);

    // Sets the world angle. The local one makes up the difference to the parent: 10 - 30 = -20.
    child.setRotation(Quaternion::fromZ(10));
    EXPECT_NEAR(child.localRotation().zDegrees(), -20.0f, kTol);
    EXPECT_NEAR(child.angleZ(), 10.0f, kTol);

    child.Rotate({0, 0, 15});
    EXPECT_NEAR(child.angleZ(), 25.0f, kTol);
    // The turn is added to the present angle, so 25 - 25 ends at zero.
    child.RotateAround({0, 0, 1}, -25);
    EXPECT_NEAR(child.angleZ(), 0.0f, kTol);
}

TEST_F(Transforms, TranslateMovesInWorldSpace) {
    Transform& parent = make("parent");
    parent.setLocalRotation(Quaternion::fromZ(90));
    parent.setLocalScale({2, 2, 1});
    Transform& child = make("child", &parent);
    child.Translate({1, 0, 0});
    expectNear(child.position(), {1, 0, 0});
    // The world step (1, 0) seen from a parent turned by 90 degrees is (0, -1), and halving it for
    // the scale of 2 gives (0, -0.5).
    expectNear(child.localPosition(), {0, -0.5f, 0});
}

class Reparenting : public Transforms {
  protected:
    // Gives the parent a move, a turn and a scale at once, and leaves the child a root with a
    // placement of its own. The expected numbers in the tests below are worked out from these
    // values.
    void SetUp() override {
        parent = &make("parent");
        parent->setLocalPosition({1, 1, 0});
        parent->setLocalRotation(Quaternion::fromZ(90));
        parent->setLocalScale({2, 2, 1});
        child = &make("child");
        child->setLocalPosition({5, 5, 0});
        child->setLocalRotation(Quaternion::fromZ(20));
    }
    Transform* parent = nullptr;
    Transform* child = nullptr;
};

TEST_F(Reparenting, KeepingTheWorldPlacement) {
    child->SetParent(parent);
    EXPECT_EQ(child->parent(), parent);
    expectNear(child->position(), {5, 5, 0});
    EXPECT_NEAR(child->angleZ(), 20.0f, kTol);
    expectNear(child->lossyScale(), {1, 1, 1});
    // The way from the parent to the child is (4, 4). Turned back by 90 degrees it is (4, -4), and
    // halved for the scale it is (2, -2). The angle becomes 20 - 90 = -70 and the scale 1/2.
    expectNear(child->localPosition(), {2, -2, 0});
    EXPECT_NEAR(child->localRotation().zDegrees(), -70.0f, kTol);
    expectNear(child->localScale(), {0.5f, 0.5f, 1});
    EXPECT_THAT(rootNames(), ElementsAre("parent"));

    child->SetParent(nullptr);
    expectNear(child->position(), {5, 5, 0});
    expectNear(child->localScale(), {1, 1, 1});
    // The child was created after the parent and joins the roots at the end when it comes back.
    EXPECT_THAT(rootNames(), ElementsAre("parent", "child"));
}

TEST_F(Reparenting, DroppingTheWorldPlacementKeepsTheLocalOne) {
    child->SetParent(parent, false);
    expectNear(child->localPosition(), {5, 5, 0});
    // The local (5, 5) now means something else: doubled to (10, 10), turned to (-10, 10) and
    // moved by (1, 1) it is (-9, 11).
    expectNear(child->position(), {-9, 11, 0});
    EXPECT_NEAR(child->angleZ(), 110.0f, kTol);
    expectNear(child->lossyScale(), {2, 2, 1});
}

TEST_F(Reparenting, UnderItselfOrItsDescendantIsRefused) {
    child->SetParent(parent);
    Transform& grandChild = make("grandChild", child);
    // Accepting this would close a loop in the hierarchy, and a walk up to the root would never
    // end.
    EXPECT_THROW(parent->SetParent(&grandChild), std::logic_error);
    EXPECT_THROW(parent->SetParent(parent), std::logic_error);
    // A refused move leaves the transform where it was, here still a root.
    EXPECT_EQ(parent->parent(), nullptr);
    EXPECT_TRUE(grandChild.IsChildOf(*parent));
    EXPECT_FALSE(parent->IsChildOf(grandChild));
    EXPECT_EQ(grandChild.root(), parent);
}

TEST_F(Reparenting, AMoveAboveShowsInTheVersion) {
    child->SetParent(parent);
    auto before = child->version();
    parent->setLocalPosition({0, 0, 0});
    // The child's local values did not change, but its world placement did, so its version has to
    // rise. The test asks for a larger number, not for a certain step.
    EXPECT_GT(child->version(), before);
    before = child->version();
    (void)child->position();  // reading changes nothing
    EXPECT_EQ(child->version(), before);
}

TEST_F(Transforms, SiblingOrderCanBeChanged) {
    Transform& parent = make("parent");
    Transform& a = make("a", &parent);
    Transform& b = make("b", &parent);
    Transform& c = make("c", &parent);
    EXPECT_THAT(names(parent.children()), ElementsAre("a", "b", "c"));
    EXPECT_EQ(c.GetSiblingIndex(), 2);

    // The index is the final place in the list; the others close up and keep their order.
    c.SetSiblingIndex(0);
    EXPECT_THAT(names(parent.children()), ElementsAre("c", "a", "b"));
    a.SetAsLastSibling();
    EXPECT_THAT(names(parent.children()), ElementsAre("c", "b", "a"));
    // An index beyond the end means last, and the negative one below means first. GetChild is
    // different: an index outside the list gives null.
    b.SetSiblingIndex(99);
    EXPECT_THAT(names(parent.children()), ElementsAre("c", "a", "b"));
    b.SetSiblingIndex(-5);
    EXPECT_THAT(names(parent.children()), ElementsAre("b", "c", "a"));
    EXPECT_EQ(parent.GetChild(1), &c);
    EXPECT_EQ(parent.GetChild(3), nullptr);
    EXPECT_EQ(parent.childCount(), 3u);

    // A re-parented object goes last among its new siblings.
    Transform& other = make("other");
    other.SetParent(&parent);
    EXPECT_THAT(names(parent.children()), ElementsAre("b", "c", "a", "other"));

    // Roots have an order too.
    Transform& second = make("second");
    second.SetAsFirstSibling();
    EXPECT_THAT(rootNames(), ElementsAre("second", "parent"));
    EXPECT_EQ(parent.GetSiblingIndex(), 1);
}

TEST_F(Transforms, FindByPathBelowATransform) {
    Transform& player = make("Player");
    Transform& body = make("Body", &player);
    Transform& leg = make("Leg", &body);
    Transform& hidden = make("Hidden", &body);
    hidden.gameObject().SetActive(false);
    make("Body", &player);  // a second child of the same name: the first wins

    EXPECT_EQ(player.Find("Body"), &body);
    EXPECT_EQ(player.Find("Body/Leg"), &leg);
    // Inactive objects are found as well.
    EXPECT_EQ(player.Find("Body/Hidden"), &hidden);
    // The first part of a path must name a direct child. Leg lies one level deeper, so its name
    // alone is not enough.
    EXPECT_EQ(player.Find("Leg"), nullptr);
    EXPECT_EQ(player.Find("Body/Nothing"), nullptr);
    EXPECT_EQ(player.Find("Body/Leg/Deeper"), nullptr);
    EXPECT_EQ(leg.gameObject().path(), "Player/Body/Leg");
}

TEST_F(Transforms, WorldFindsObjectsByPathFromARoot) {
    Transform& canvas = make("Canvas");
    Transform& hud = make("HUD", &canvas);
    Transform& shots = make("Shots", &hud);
    // An inactive object in the middle of a path does not hide itself or what lies below it.
    hud.gameObject().SetActive(false);

    EXPECT_EQ(world.findPath("Canvas"), &canvas.gameObject());
    EXPECT_EQ(world.findPath("Canvas/HUD/Shots"), &shots.gameObject());
    // One slash at the start is accepted and changes nothing.
    EXPECT_EQ(world.findPath("/Canvas/HUD"), &hud.gameObject());
    EXPECT_EQ(world.findPath("HUD"), nullptr);
    EXPECT_EQ(world.findPath("Canvas/Shots"), nullptr);
    EXPECT_EQ(world.findPath(""), nullptr);
}

TEST_F(Transforms, WorldFindsAPathUnderAnyRootOfThatName) {
    Transform& first = make("Level");
    Transform& second = make("Level");
    Transform& spot = make("Spot", &second);
    EXPECT_EQ(world.findPath("Level"), &first.gameObject());
    // The first Level has no Spot, so the search must go on to the next root of that name and not
    // give up at the first match.
    EXPECT_EQ(world.findPath("Level/Spot"), &spot.gameObject());
}

}  // namespace
}  // namespace coretest
