#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Event.h"

using platform::Event;

TEST(Event, RunsHandlersInSubscriptionOrderWithTheArguments) {
    Event<int, std::string> event;
    std::vector<std::string> calls;
    event += [&](int n, const std::string& s) { calls.push_back("a" + std::to_string(n) + s); };
    event += [&](int n, const std::string& s) { calls.push_back("b" + std::to_string(n) + s); };
    event.Raise(1, "x");
    EXPECT_EQ(calls, (std::vector<std::string>{"a1x", "b1x"}));
}

TEST(Event, RaisingWithNoSubscriberDoesNothing) {
    Event<> event;
    event.Raise();
    EXPECT_EQ(event.SubscriberCount(), 0u);
}

TEST(Event, ATokenUnsubscribesOnlyItsHandler) {
    Event<> event;
    int a = 0, b = 0;
    const auto token = event.Subscribe([&] { ++a; });
    event.Subscribe([&] { ++b; });
    EXPECT_TRUE(event.Unsubscribe(token));
    EXPECT_FALSE(event.Unsubscribe(token));
    event.Raise();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
}

TEST(Event, HandlersChangingTheListDuringARaiseAffectOnlyLaterRaises) {
    Event<> event;
    std::vector<int> calls;
    platform::EventToken second = 0;
    event += [&] {
        calls.push_back(1);
        event.Unsubscribe(second);             // still runs this time: the raise works on a copy
        event += [&] { calls.push_back(3); };  // runs from the next raise on
    };
    second = event += [&] { calls.push_back(2); };
    event.Raise();
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    calls.clear();
    event.Raise();
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
}
