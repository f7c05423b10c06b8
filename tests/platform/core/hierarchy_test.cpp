// Game objects in a hierarchy: showing and hiding, re-parenting across hidden parents, layers
// and tags, and finding components on an object, its children, its ancestors and the scene.

#include <gmock/gmock.h>

#include "core_test_support.h"

namespace coretest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Four probes in a small tree. Three are awake when a test begins, while "h" has never been woken.
// The journal starts empty, so a test sees only the calls it causes itself.
class Hierarchy : public CoreTest {
  protected:
    // root(Probe "root") / { a(Probe "a") / { a1(Probe "a1") }, hidden(inactive, Probe "h") }
    void SetUp() override {
        root = &spawn("root");
        a = &spawn("a", &root->transform());
        a1 = &spawn("a1", &a->transform());
        auto& hiddenObject = world.CreateGameObject("hidden", &root->transform());
        // Deactivating before the probe is attached keeps "h" from waking, so its Awake is still
        // owed when a test first shows it.
        hiddenObject.SetActive(false);
        hidden = &attachProbe(hiddenObject, "h");
        journal.clear();
    }
    // Plain pointers to objects the world owns. They stay readable after a Destroy only until the
    // next frame ends, so no test follows them past that.
    Probe* root = nullptr;
    Probe* a = nullptr;
    Probe* a1 = nullptr;
    Probe* hidden = nullptr;
};

TEST_F(Hierarchy, ActiveSelfAndActiveInHierarchy) {
    EXPECT_TRUE(a1->gameObject().activeInHierarchy());
    a->gameObject().SetActive(false);
    EXPECT_TRUE(a1->gameObject().activeSelf());
    EXPECT_FALSE(a1->gameObject().activeInHierarchy());
    EXPECT_FALSE(a1->isActiveAndEnabled());
    // Hiding "a" leaves a1's own flag true but still disables it, the parent before the child.
    EXPECT_THAT(journal.lines, ElementsAre("a.OnDisable", "a1.OnDisable"));
    a->gameObject().SetActive(false);  // no change, no calls
    EXPECT_EQ(journal.lines.size(), 2u);
}

TEST_F(Hierarchy, ReparentingAcrossAHiddenParentDisablesAndEnables) {
    a->transform().SetParent(&hidden->transform());
    EXPECT_THAT(journal.lines, ElementsAre("a.OnDisable", "a1.OnDisable"));
    journal.clear();
    a->transform().SetParent(&root->transform());
    EXPECT_THAT(journal.lines, ElementsAre("a.OnEnable", "a1.OnEnable"));
    journal.clear();
    // Moving the never-awoken out of hiding wakes it.
    hidden->transform().SetParent(nullptr);
    // Its old parent was active, so leaving it changes nothing. The object's own flag holds it
    // back until SetActive(true), which brings the first Awake and OnEnable.
    EXPECT_FALSE(hidden->gameObject().activeInHierarchy());  // hidden itself
    hidden->gameObject().SetActive(true);
    EXPECT_THAT(journal.lines, ElementsAre("h.Awake", "h.OnEnable"));
}

TEST_F(Hierarchy, ChildrenAreSearchedSelfFirstThenDepthFirstSkippingHidden) {
    EXPECT_EQ(root->GetComponentInChildren<Probe>(), root);
    EXPECT_EQ(a->GetComponentInChildren<Probe>(), a);
    std::vector<std::string> labels;
    for (Probe* p : root->gameObject().GetComponentsInChildren<Probe>()) labels.push_back(p->label);
    EXPECT_THAT(labels, ElementsAre("root", "a", "a1"));
    labels.clear();
    // Passing true also takes in hidden objects. "h" comes last because its object was added to
    // root after "a".
    for (Probe* p : root->gameObject().GetComponentsInChildren<Probe>(true))
        labels.push_back(p->label);
    EXPECT_THAT(labels, ElementsAre("root", "a", "a1", "h"));

    EXPECT_EQ(root->gameObject().GetComponentInChildren<Bystander>(), nullptr);
    auto& by = hidden->gameObject().AddComponent<Bystander>();
    EXPECT_EQ(root->GetComponentInChildren<Bystander>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Bystander>(true), &by);
}

TEST_F(Hierarchy, ParentsAreSearchedSelfFirstThenUpwards) {
    EXPECT_EQ(a1->GetComponentInParent<Probe>(), a1);
    auto& by = root->gameObject().AddComponent<Bystander>();
    // The climb goes a1, a, root and stops at the first match. The plain GetComponent below looks
    // at a1's object alone.
    EXPECT_EQ(a1->GetComponentInParent<Bystander>(), &by);
    EXPECT_EQ(a1->GetComponent<Bystander>(), nullptr);
    EXPECT_EQ(root->GetComponentInParent<EarlyProbe>(), nullptr);
}

TEST_F(Hierarchy, TheSceneIsSearchedOverEveryRoot) {
    Probe& other = spawn<EarlyProbe>("other");
    EXPECT_EQ(world.FindObjectOfType<EarlyProbe>(), &other);
    EXPECT_EQ(world.FindObjectOfType<Probe>(), root);
    // A search for Probe also finds the types derived from it: root, a, a1 and "other" make 4, and
    // the hidden "h" makes 5 when hidden objects are included.
    EXPECT_EQ(world.FindObjectsOfType<Probe>().size(), 4u);
    EXPECT_EQ(world.FindObjectsOfType<Probe>(true).size(), 5u);
    EXPECT_EQ(world.FindObjectOfType<Bystander>(), nullptr);
}

TEST_F(Hierarchy, WhatIsBeingDestroyedIsNoLongerFound) {
    // This destroys the component alone; its object stays. Lookups skip it at once, although its
    // memory lasts until the frame ends, which is why `a` can still be used on the next line.
    world.Destroy(*a);
    EXPECT_EQ(a->gameObject().GetComponent<Probe>(), nullptr);
    // Destroying the root object takes every probe below it out of the searches before any frame
    // has run.
    world.Destroy(root->gameObject());
    EXPECT_EQ(world.FindObjectOfType<Probe>(), nullptr);
    EXPECT_TRUE(world.findWithComponent("Probe").empty());
    frames(1);
    EXPECT_TRUE(world.roots().empty());
}

TEST_F(Hierarchy, TagsAndLayers) {
    auto& go = a->gameObject();
    EXPECT_EQ(go.tag(), "Untagged");
    go.setTag("Border");
    EXPECT_TRUE(go.CompareTag("Border"));
    EXPECT_FALSE(go.CompareTag("Surface"));

    struct LayerWatch : engine::WorldSystem {
        std::vector<std::string> seen;
        void layerChanged(engine::GameObject& object) override {
            seen.push_back(object.name() + ":" + std::to_string(object.layer()));
        }
    } watch;
    world.addSystem(watch);
    go.setLayer(8);
    go.setLayer(8);  // unchanged: nobody told
    EXPECT_EQ(go.layer(), 8);
    EXPECT_THAT(watch.seen, ElementsAre("a:8"));
    // The watcher is a local, while the world belongs to the fixture and outlives the test body,
    // so it must be removed before it goes out of scope.
    world.removeSystem(watch);
}

}  // namespace
}  // namespace coretest
