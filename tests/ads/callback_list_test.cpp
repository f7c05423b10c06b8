// The static handler lists: order, duplicates, removal of the last equal handler, raising on a
// snapshot, dropping a target's handlers, and subscription changes from several threads at once.

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "ads/callback_list.h"

namespace {

using Brindle::GooglesAdsMediation::Callback;
using Brindle::GooglesAdsMediation::CallbackList;

// Declared ahead of its body because List names Owner as a template argument and Owner::raise in
// turn takes a List&.
struct Owner;
using List = CallbackList<Owner, int>;
using Handler = List::Handler;

struct Owner {
    static void raise(List& list, int value) { list.raise(value); }
};

struct Listener {
    std::string name;
    std::vector<std::string>* calls;
    // Set only in the test whose handlers change the list during a raise. hear and other never
    // read it, so the remaining tests leave it null.
    List* list = nullptr;
    void hear(int v) { calls->push_back(name + ":" + std::to_string(v)); }
    void other(int v) { calls->push_back(name + " other:" + std::to_string(v)); }
    // Leaves the list first and records second, so an entry in calls shows that the running call
    // still finished after its own handler was removed.
    void leaveAndHear(int v) {
        list->unsubscribe(Handler::bind<&Listener::leaveAndHear>(*this));
        hear(v);
    }
    void addB(int v);
};

// A handler receives nothing but the int, so addB finds the listener it should add through this
// pointer. It must be set before the raise, because addB dereferences it.
Listener* late = nullptr;
void Listener::addB(int v) {
    list->subscribe(Handler::bind<&Listener::hear>(*late));
    hear(v);
}

TEST(CallbackList, RaisesInSubscriptionOrderAndRemovesTheLastEqualHandler) {
    std::vector<std::string> calls;
    List list;
    Listener a{"a", &calls}, b{"b", &calls};
    list.subscribe(Handler::bind<&Listener::hear>(a));
    list.subscribe(Handler::bind<&Listener::hear>(b));
    list.subscribe(Handler::bind<&Listener::hear>(a));
    list.subscribe(Handler::bind<&Listener::other>(a));
    EXPECT_EQ(list.count(Handler::bind<&Listener::hear>(a)), 2u);
    Owner::raise(list, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:1", "b:1", "a:1", "a other:1"}));

    calls.clear();
    list.unsubscribe(Handler::bind<&Listener::hear>(a));  // the later of the two goes
    list.unsubscribe(Handler::bind<&Listener::hear>(a));
    list.unsubscribe(Handler::bind<&Listener::hear>(a));  // not there any more: nothing
    Owner::raise(list, 2);
    // Two of the three removals find a match, so of the four entries b's hear and a's other stay,
    // in their old order.
    EXPECT_EQ(calls, (std::vector<std::string>{"b:2", "a other:2"}));
}

// a removes itself and b adds c while the first raise runs. That raise still walks {a, b}: b is
// not skipped and c is not called. The list is then {b, c}, which the second raise shows.
TEST(CallbackList, ARaiseWorksOnTheListAsItWasWhenItBegan) {
    std::vector<std::string> calls;
    List list;
    Listener a{"a", &calls, &list}, b{"b", &calls, &list}, c{"c", &calls, &list};
    late = &c;
    list.subscribe(Handler::bind<&Listener::leaveAndHear>(a));
    list.subscribe(Handler::bind<&Listener::addB>(b));
    Owner::raise(list, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:1", "b:1"})) << "c joined during the raise";
    calls.clear();
    Owner::raise(list, 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"b:2", "c:2"}));
}

TEST(CallbackList, UnsubscribeAllDropsEveryHandlerOfOneTarget) {
    std::vector<std::string> calls;
    List list;
    Listener a{"a", &calls}, b{"b", &calls};
    list.subscribe(Handler::bind<&Listener::hear>(a));
    list.subscribe(Handler::bind<&Listener::other>(a));
    list.subscribe(Handler::bind<&Listener::hear>(b));
    // Matching is by target address whatever the method, so hear and other both go and the result
    // is the number removed.
    EXPECT_EQ(list.unsubscribeAll(&a), 2u);
    EXPECT_EQ(list.unsubscribeAll(&a), 0u);
    Owner::raise(list, 3);
    EXPECT_EQ(calls, std::vector<std::string>{"b:3"});
}

int freeCalls = 0;
void freeHandler(int) {
    ++freeCalls;
}

TEST(CallbackList, FreeFunctionsAndAnEmptyListRaiseNothingSurprising) {
    List list;
    Owner::raise(list, 1);  // empty: nothing
    list.subscribe(Handler::bind<&freeHandler>());
    Owner::raise(list, 1);
    EXPECT_EQ(freeCalls, 1);
    EXPECT_EQ(Handler::bind<&freeHandler>().target(), nullptr);
}

// Each round adds two handlers and removes one, so a thread holds 400 after its rounds and 2 after
// 398 more removals. Eight threads leave 16. One lost change would alter these numbers. Nothing
// raises, so the shared calls vector is not touched by the threads.
TEST(CallbackList, SubscriptionChangesFromSeveralThreadsAreNeverLost) {
    List list;
    std::vector<std::string> calls;
    std::vector<Listener> listeners;
    constexpr int kThreads = 8;
    constexpr int kRounds = 400;
    listeners.reserve(kThreads);
    for (int i = 0; i < kThreads; ++i) listeners.push_back({std::to_string(i), &calls});
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // t is copied because the loop changes it while threads start; the rest is captured by
        // reference and must outlive the join below.
        threads.emplace_back([&, t] {
            const Handler h = Handler::bind<&Listener::hear>(listeners[static_cast<size_t>(t)]);
            // Each thread ends with two of its own handlers subscribed.
            for (int r = 0; r < kRounds; ++r) {
                list.subscribe(h);
                list.subscribe(h);
                list.unsubscribe(h);
            }
            for (int r = 0; r < kRounds - 2; ++r) list.unsubscribe(h);
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_EQ(list.size(), static_cast<std::size_t>(2 * kThreads));
    // Counting per listener also catches a loss in one thread that a surplus in another would hide
    // in the total.
    for (auto& l : listeners) EXPECT_EQ(list.count(Handler::bind<&Listener::hear>(l)), 2u);
}

}  // namespace
