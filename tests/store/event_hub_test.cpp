/*
 * Pins down how the store's event hub keeps and calls its handlers: order, duplicates, removal,
 * changes during a raise, and exceptions. The tests subscribe small listener objects to the hub's
 * static lists, raise events through its static functions, and compare the log the listeners wrote
 * with the expected sequence. Both the hub's lists and the log outlive a single test, so the test
 * class empties them before a test begins.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "store/game_store_event_handler.h"

namespace {

using StoreManagement::GameStoreEventHandler;
using Hub = GameStoreEventHandler;

// The shared log: handlers append to it in the order they run, so comparing the whole vector
// checks order and number of calls together.
std::vector<std::string> calls;

struct Listener {
    std::string name;
    void onSync() { calls.push_back(name); }
    void onSyncOther() { calls.push_back(name + "-other"); }
    void onPlayer(int id) { calls.push_back(name + ":" + std::to_string(id)); }
    void onItem(const std::string& category, int id, const std::string& itemName) {
        calls.push_back(name + ":" + category + "/" + std::to_string(id) + "/" + itemName);
    }
    // Binds a new handler at each call. Unsubscribing with it still works because handlers compare
    // by target and method, not by identity.
    Hub::OnDataSync sync() { return Hub::OnDataSync::bind<&Listener::onSync>(*this); }
};

// Leaves the hub after its first call, like the level controller.
struct OneShot {
    void onSync() {
        calls.push_back("one-shot");
        // Runs while the hub is still raising this same event, so the list changes in the middle
        // of a raise.
        Hub::OnDataSyncEvt.unsubscribe(Hub::OnDataSync::bind<&OneShot::onSync>(*this));
    }
};

// Logs before it throws, so the log proves the handler was reached.
struct Thrower {
    void onSync() {
        calls.push_back("thrower");
        throw std::runtime_error("no scene data");
    }
};

// A handler with no target object, to cover binding a plain function.
void freeHandler() {
    calls.push_back("free");
}

class EventHub : public testing::Test {
  protected:
    void SetUp() override {
        Hub::RemoveAllHandlers();
        calls.clear();
    }
    // Runs before a and b are destroyed, so no handler bound to them stays in the static lists for
    // a later test.
    void TearDown() override { Hub::RemoveAllHandlers(); }
    Listener a{"a"};
    Listener b{"b"};
};

TEST_F(EventHub, RaisingWithNoSubscribersDoesNothing) {
    Hub::DataSynchronised();
    Hub::PlayerSelected(1);
    Hub::WeaponSelected(2);
    Hub::AddItem("Costumes", 3, "Ninja");
    EXPECT_TRUE(calls.empty());
}

// b subscribes to the item event ahead of a, so the expected log cannot come from sorting by name.
// The -1 shows that an id is passed on without a range check.
TEST_F(EventHub, CallsInSubscriptionOrderWithTheArgumentsUnchanged) {
    Hub::OnAddingItemEvt.subscribe(Hub::OnItemAdded::bind<&Listener::onItem>(b));
    Hub::OnAddingItemEvt.subscribe(Hub::OnItemAdded::bind<&Listener::onItem>(a));
    Hub::OnPlayerSelectedEvt.subscribe(Hub::OnPlayerSelected::bind<&Listener::onPlayer>(a));
    Hub::OnWeaponSelectedEvt.subscribe(Hub::OnWeaponSelected::bind<&Listener::onPlayer>(b));
    Hub::AddItem("Weapons", 2, "Ray Gun");
    Hub::PlayerSelected(4);
    Hub::WeaponSelected(-1);
    EXPECT_EQ(calls, (std::vector<std::string>{"b:Weapons/2/Ray Gun", "a:Weapons/2/Ray Gun", "a:4",
                                               "b:-1"}));
}

TEST_F(EventHub, TheSameHandlerTwiceIsCalledTwice) {
    Hub::OnDataSyncEvt.subscribe(a.sync());
    Hub::OnDataSyncEvt.subscribe(a.sync());
    Hub::DataSynchronised();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "a"}));
}

// The list a, b, a must become a, b.
TEST_F(EventHub, UnsubscribeRemovesTheLastEqualHandler) {
    Hub::OnDataSyncEvt.subscribe(a.sync());
    Hub::OnDataSyncEvt.subscribe(b.sync());
    Hub::OnDataSyncEvt.subscribe(a.sync());
    Hub::OnDataSyncEvt.unsubscribe(a.sync());
    Hub::DataSynchronised();
    // Removing the first "a" would have called b before a.
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
}

TEST_F(EventHub, HandlersAreEqualOnlyWithTheSameTargetAndMethod) {
    Hub::OnDataSyncEvt.subscribe(a.sync());
    Hub::OnDataSyncEvt.subscribe(Hub::OnDataSync::bind<&Listener::onSyncOther>(a));
    Hub::OnDataSyncEvt.subscribe(Hub::OnDataSync::bind<&freeHandler>());
    // Unsubscribing a handler that is not listed must leave the list as it is and raise no error.
    Hub::OnDataSyncEvt.unsubscribe(b.sync());  // same method, other target: not there
    Hub::OnDataSyncEvt.unsubscribe(Hub::OnDataSync::bind<&Listener::onSyncOther>(b));
    Hub::DataSynchronised();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "a-other", "free"}));
    Hub::OnDataSyncEvt.unsubscribe(Hub::OnDataSync::bind<&freeHandler>());
    Hub::OnDataSyncEvt.unsubscribe(Hub::OnDataSync::bind<&Listener::onSyncOther>(a));
    EXPECT_EQ(Hub::OnDataSyncEvt.size(), 1u);
    EXPECT_EQ(Hub::OnDataSyncEvt.count(a.sync()), 1u);
}

// b stands after the one-shot handler to show that the removal does not make the raise skip the
// next entry. The first raise logs a, one-shot, b and the second a, b.
TEST_F(EventHub, AOneShotHandlerLeavesDuringItsCallAndTheRaiseGoesOn) {
    OneShot once;
    Hub::OnDataSyncEvt.subscribe(a.sync());
    Hub::OnDataSyncEvt.subscribe(Hub::OnDataSync::bind<&OneShot::onSync>(once));
    Hub::OnDataSyncEvt.subscribe(b.sync());
    Hub::DataSynchronised();
    Hub::DataSynchronised();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "one-shot", "b", "a", "b"}));
}

// Removes one listener and adds another from inside a raise, to test both kinds of change at once.
struct Meddler {
    Listener* victim;
    Listener* newcomer;
    void onSync() {
        calls.push_back("meddler");
        Hub::OnDataSyncEvt.unsubscribe(victim->sync());
        Hub::OnDataSyncEvt.subscribe(newcomer->sync());
    }
};

// In the first raise b is still called though already removed, and c is not called though already
// added. The second raise then reaches c alone.
TEST_F(EventHub, ChangesDuringARaiseApplyFromTheNextRaise) {
    Listener c{"c"};
    Meddler meddler{&b, &c};
    Hub::OnDataSyncEvt.subscribe(Hub::OnDataSync::bind<&Meddler::onSync>(meddler));
    Hub::OnDataSyncEvt.subscribe(b.sync());
    Hub::DataSynchronised();
    EXPECT_EQ(calls, (std::vector<std::string>{"meddler", "b"}));
    calls.clear();
    // If it stayed, the meddler would log itself again and subscribe c a second time.
    Hub::OnDataSyncEvt.unsubscribe(Hub::OnDataSync::bind<&Meddler::onSync>(meddler));
    Hub::DataSynchronised();
    EXPECT_EQ(calls, (std::vector<std::string>{"c"}));
}

// b never appears in the log because the exception leaves the raise before its turn, yet all three
// handlers remain subscribed.
TEST_F(EventHub, AFailingHandlerEndsTheRaiseAndTheFailureReachesTheRaiser) {
    Thrower thrower;
    Hub::OnDataSyncEvt.subscribe(a.sync());
    Hub::OnDataSyncEvt.subscribe(Hub::OnDataSync::bind<&Thrower::onSync>(thrower));
    Hub::OnDataSyncEvt.subscribe(b.sync());
    EXPECT_THROW(Hub::DataSynchronised(), std::runtime_error);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "thrower"}));
    // The lists themselves are untouched by the failure.
    EXPECT_EQ(Hub::OnDataSyncEvt.size(), 3u);
}

// Three full cycles must leave nothing behind; a missed removal would show up as a count above 1
// after the last subscribe.
TEST_F(EventHub, ASubscriberThatEnablesAndDisablesIsListedOnce) {
    // The menu subscribes when enabled and leaves when disabled.
    for (int cycle = 0; cycle < 3; ++cycle) {
        Hub::OnDataSyncEvt.subscribe(a.sync());
        Hub::OnPlayerSelectedEvt.subscribe(Hub::OnPlayerSelected::bind<&Listener::onPlayer>(a));
        Hub::OnDataSyncEvt.unsubscribe(a.sync());
        Hub::OnPlayerSelectedEvt.unsubscribe(Hub::OnPlayerSelected::bind<&Listener::onPlayer>(a));
    }
    Hub::OnDataSyncEvt.subscribe(a.sync());
    Hub::OnPlayerSelectedEvt.subscribe(Hub::OnPlayerSelected::bind<&Listener::onPlayer>(a));
    EXPECT_EQ(Hub::OnDataSyncEvt.count(a.sync()), 1u);
    EXPECT_EQ(Hub::OnPlayerSelectedEvt.size(), 1u);
}

}  // namespace
