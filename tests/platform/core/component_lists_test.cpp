// The world's per-type component lists answer FindObjectsOfType, FindObjectOfType and
// findWithComponent. Whatever happens to the scene (re-parenting, sibling moves, components added
// and destroyed, objects hidden, destroyed or abandoned mid-build), their answers must stay
// exactly those of a walk over the scene, in the walk's order.

#include <gmock/gmock.h>

#include <functional>

#include "core_test_support.h"

namespace coretest {
namespace {

/// What a scene walk finds: every probe depth-first over the roots, components in object order.
std::vector<Probe*> walked(const engine::World& world, bool includeInactive) {
    std::vector<Probe*> out;
    for (engine::GameObject* root : world.roots())
        for (Probe* p : root->GetComponentsInChildren<Probe>(includeInactive)) out.push_back(p);
    return out;
}

std::vector<engine::GameObject*> walkedObjects(const engine::World& world) {
    std::vector<engine::GameObject*> out;
    for (engine::GameObject* root : world.roots())
        root->visit(true, [&](const engine::GameObject& go) {
            if (go.GetComponent<Probe>()) out.push_back(const_cast<engine::GameObject*>(&go));
            return true;
        });
    return out;
}

std::vector<std::string> labels(const std::vector<Probe*>& probes) {
    std::vector<std::string> out;
    for (const Probe* p : probes) out.push_back(p->label);
    return out;
}

class ComponentLists : public CoreTest {
  protected:
    // r1 / { a / { a1, a2 }, b }, r2 / { c }, with a Bystander between a's probes.
    void SetUp() override {
        r1 = &spawn("r1");
        a = &spawn("a", &r1->transform());
        a->gameObject().AddComponent<Bystander>();
        attachProbe(a->gameObject(), "a-second");
        a1 = &spawn("a1", &a->transform());
        a2 = &spawn("a2", &a->transform());
        b = &spawn("b", &r1->transform());
        r2 = &spawn("r2");
        c = &spawn("c", &r2->transform());
        // The lists exist from here on and must follow every change below.
        (void)world.FindObjectsOfType<Probe>(true);
        (void)world.findWithComponent("Probe");
    }
    void expectLikeAWalk(const std::string& step) {
        EXPECT_EQ(labels(world.FindObjectsOfType<Probe>(true)), labels(walked(world, true)))
            << step;
        EXPECT_EQ(labels(world.FindObjectsOfType<Probe>()), labels(walked(world, false))) << step;
        std::vector<Probe*> active = walked(world, false);
        EXPECT_EQ(world.FindObjectOfType<Probe>(), active.empty() ? nullptr : active.front())
            << step;
        EXPECT_EQ(world.findWithComponent("Probe"), walkedObjects(world)) << step;
    }
    Probe* r1 = nullptr;
    Probe* a = nullptr;
    Probe* a1 = nullptr;
    Probe* a2 = nullptr;
    Probe* b = nullptr;
    Probe* r2 = nullptr;
    Probe* c = nullptr;
};

TEST_F(ComponentLists, FollowTheSceneThroughEveryKindOfChange) {
    const std::vector<std::pair<std::string, std::function<void()>>> steps = {
        {"as built", [] {}},
        {"a child moved under another root", [&] { a2->transform().SetParent(&c->transform()); }},
        {"a subtree moved to the front", [&] { b->transform().SetAsFirstSibling(); }},
        {"a root moved to the front", [&] { r2->transform().SetAsFirstSibling(); }},
        {"an object made a root", [&] { a->transform().SetParent(nullptr); }},
        {"a probe added to an inner object", [&] { attachProbe(b->gameObject(), "b-second"); }},
        {"an object hidden", [&] { r1->gameObject().SetActive(false); }},
        {"shown again", [&] { r1->gameObject().SetActive(true); }},
        {"a component destroyed (marked)", [&] { world.Destroy(*a); }},
        {"the frame freed it", [&] { frames(1); }},
        {"an object destroyed (marked)", [&] { world.Destroy(r2->gameObject()); }},
        {"the frame freed it", [&] { frames(1); }},
        {"a new root with a child", [&] { spawn("d", &spawn("r3").transform()); }},
        {"a build abandoned",
         [&] {
             world.beginBuild();
             Probe& built = spawn("built");
             spawn("built-child", &built.transform());
             world.abandonBuild({&built.gameObject()});
         }},
        {"a build finished",
         [&] {
             world.beginBuild();
             Probe& built = spawn("kept");
             world.finishBuild({&built.gameObject()});
         }},
        {"a sibling index set in the middle", [&] { a1->transform().SetSiblingIndex(0); }},
    };
    for (const auto& [step, act] : steps) {
        act();
        expectLikeAWalk(step);
    }
}

TEST_F(ComponentLists, AnObjectAddedDuringACallbackIsFoundAtOnce) {
    Probe& spawner = spawn("spawner");
    spawner.on = [&](Probe&, std::string_view hook) {
        if (hook == "Update" && world.time().frameCount == 2) spawn("late", &a1->transform());
    };
    frames(2);
    EXPECT_THAT(labels(world.FindObjectsOfType<Probe>()), ::testing::Contains(std::string("late")));
    expectLikeAWalk("after the spawn");
}

TEST_F(ComponentLists, ATypeFirstAskedForLateStillFindsWhatWasThere) {
    // No list for EarlyProbe exists until now.
    Probe& early = spawn<EarlyProbe>("early", &a->transform());
    EXPECT_EQ(world.FindObjectOfType<EarlyProbe>(), &early);
    world.Destroy(early.gameObject());
    EXPECT_EQ(world.FindObjectOfType<EarlyProbe>(), nullptr);
}

}  // namespace
}  // namespace coretest

namespace coretest {
namespace {

/// An interface beside Component, as the UI's pointer handlers are.
struct Pokeable {
    virtual ~Pokeable() = default;
};
class PokeableProbe : public LateProbe, public Pokeable {};

TEST(ComponentTypeTest, RememberedAnswersAreDynamicCastsAnswers) {
    registerTestTypes();
    engine::World world;
    auto& go = world.CreateGameObject("mixed");
    auto& plain = go.AddComponent<Probe>();
    auto& late = go.AddComponent<LateProbe>();
    auto& poke = go.AddComponent<PokeableProbe>();
    go.AddComponent<Bystander>();
    // Twice: the second round reads the remembered answers.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(go.GetComponents<Probe>(), (std::vector<Probe*>{&plain, &late, &poke}));
        EXPECT_EQ(go.GetComponents<LateProbe>(), (std::vector<LateProbe*>{&late, &poke}));
        EXPECT_EQ(go.GetComponent<PokeableProbe>(), &poke);
        EXPECT_EQ(go.GetComponent<Pokeable>(), static_cast<Pokeable*>(&poke));
        EXPECT_EQ(go.GetComponent<EarlyProbe>(), nullptr);
        EXPECT_EQ(go.GetComponents<engine::Component>().size(), 5u);  // with the Transform
    }
}

}  // namespace
}  // namespace coretest
