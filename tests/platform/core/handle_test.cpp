// Checked references: a Ref never dangles, even when the memory of its target is reused.

#include <gmock/gmock.h>

#include "core_test_support.h"

namespace coretest {
namespace {

using Handles = CoreTest;

TEST_F(Handles, AFreedObjectsRefStaysEmptyWhenItsMemoryIsReused) {
    auto& first = world.CreateGameObject("first");
    engine::Ref<engine::GameObject> stale(first);
    const void* address = &first;
    world.Destroy(first);
    frames(1);

    // Allocate until the allocator hands out the same address (it usually does at once).
    std::vector<engine::Ref<engine::GameObject>> made;
    for (int i = 0; i < 64; ++i) {
        made.emplace_back(world.CreateGameObject("again"));
        if (made.back().get() == address) break;
    }
    EXPECT_FALSE(stale);
    EXPECT_EQ(stale.get(), nullptr);
    for (auto& fresh : made) {
        EXPECT_TRUE(fresh);
        EXPECT_FALSE(stale == fresh);
    }
}

TEST_F(Handles, EqualityAndCasts) {
    Probe& p = spawn("a");
    engine::Ref<engine::Component> asComponent(p);
    engine::Ref<Probe> asProbe = engine::refCast<Probe>(asComponent);
    EXPECT_TRUE(asProbe == asComponent);
    EXPECT_EQ(asProbe.get(), &p);
    EXPECT_FALSE(engine::refCast<Bystander>(asComponent));
    engine::Ref<engine::Component> upcast = asProbe;
    EXPECT_TRUE(upcast == asComponent);
    EXPECT_FALSE(asProbe == nullptr);

    engine::Ref<Probe> empty;
    EXPECT_TRUE(empty == nullptr);
    EXPECT_FALSE(empty == asProbe);

    world.Destroy(p.gameObject());
    frames(1);
    // Once freed, every Ref to it is empty and all empty Refs compare equal.
    EXPECT_TRUE(asProbe == nullptr);
    EXPECT_TRUE(asProbe == empty);
    EXPECT_FALSE(engine::refCast<Probe>(asComponent));
}

// Calling through an empty Ref is an error the engine reports and survives.
TEST_F(Handles, CallingThroughAnEmptyRefIsLoggedAndTheFrameGoesOn) {
    Probe& a = spawn("a");
    spawn("b");
    engine::Ref<Bystander> missing;
    a.on = [&](Probe&, std::string_view hook) {
        if (hook == "Update") missing->gameObject();
    };
    frames(2);
    EXPECT_EQ(journal.count("b.Update"), 2u);
    EXPECT_EQ(journal.count("a.LateUpdate"), 2u);
    EXPECT_TRUE(logged("Exception in Probe.Update"));
}

TEST_F(Handles, InstanceIdsAreUnique) {
    Probe& a = spawn("a");
    Probe& b = spawn("b");
    EXPECT_NE(a.instanceId(), b.instanceId());
    EXPECT_NE(a.gameObject().instanceId(), a.instanceId());
}

}  // namespace
}  // namespace coretest
