// The engine's own rules are checked in Debug builds: a broken one reaches the assert handler
// (by default a line and an abort) instead of corrupting the scene.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/core/assert.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace engine {
namespace {

// A type of its own lets the tests catch exactly what the handler throws, with the rule's message
// in what().
struct BrokenRule : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Two worlds are needed because the rules tested first are about mixing objects of different
// worlds. The assert handler is shared by the whole program, so the fixture swaps in a throwing
// one and puts the old one back.
class EngineRules : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!kAssertsEnabled)
            GTEST_SKIP()
                << "asserts are compiled out (NDEBUG); the Debug sanitizer run checks them";
        previous_ = setAssertHandler([](std::string_view message, std::string_view, int) {
            throw BrokenRule(std::string(message));
        });
        a.log().setStderrEnabled(false);
        b.log().setStderrEnabled(false);
    }
    // The worlds are members and are destroyed after this, so their teardown runs under the
    // restored handler. If SetUp skipped, previous_ is empty, which selects the default handler.
    void TearDown() override { setAssertHandler(std::move(previous_)); }
    AssertHandler previous_;
    World a;
    World b;
};

struct Plain : Component {};

TEST_F(EngineRules, EachBrokenRuleIsNamedByTheHandler) {
    GameObject& here = a.CreateGameObject("Here");
    GameObject& there = b.CreateGameObject("There");
    struct Case {
        const char* rule;
        std::function<void()> breakIt;
    };
    const Case cases[] = {
        {"parented under an object of another world",
         [&] { here.transform().SetParent(&there.transform(), true); }},
        {"an object of another world is destroyed", [&] { a.Destroy(there); }},
    };
    // The throw leaves the offending call before it completes, so the same two objects serve the
    // next case. A missing assert is recorded without ending the loop.
    for (const auto& c : cases) {
        try {
            c.breakIt();
            ADD_FAILURE() << "no assert for: " << c.rule;
        } catch (const BrokenRule& e) {
            EXPECT_NE(std::string(e.what()).find(c.rule), std::string::npos) << e.what();
        }
    }
}

TEST_F(EngineRules, KeptRulesRaiseNothing) {
    GameObject& parent = a.CreateGameObject("Parent");
    GameObject& child = a.CreateGameObject("Child");
    child.transform().SetParent(&parent.transform(), false);
    a.Destroy(child);
    // Destruction is deferred, so the tick is what really removes the child and must run under the
    // throwing handler too.
    EXPECT_NO_THROW(a.tick(1.0f / 60.0f));
}

using EngineRulesDeathTest = EngineRules;

TEST_F(EngineRulesDeathTest, TheDefaultHandlerStopsTheProgramNamingTheRule) {
    // An empty handler brings back the default one; the throwing handler would not end the
    // process. Each death statement runs in a child process, so the components it adds never reach
    // the parent's objects.
    setAssertHandler({});
    GameObject& here = a.CreateGameObject("Here");
    GameObject& there = b.CreateGameObject("There");
    EXPECT_DEATH(here.transform().SetParent(&there.transform(), true),
                 "engine rule broken: an object is parented under an object of another world");
    // Handing one component over twice would leave two owners; the program stops first.
    EXPECT_DEATH(
        {
            Plain& plain = here.AddComponent<Plain>();
            here.attach(std::unique_ptr<Component>(&plain));
        },
        "engine rule broken: a component is attached twice to the same object");
    EXPECT_DEATH(
        {
            Plain& plain = here.AddComponent<Plain>();
            there.attach(std::unique_ptr<Component>(&plain));
        },
        "engine rule broken: a component already on one object is attached to another");
}

}  // namespace
}  // namespace engine
