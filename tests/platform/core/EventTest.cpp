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

TEST(Event, AHandlerThatGrowsTheListOrRaisesAgainIsSafeAndSeesTheListAsItIsThen) {
    Event<> event;
    std::vector<std::string> calls;
    platform::EventToken second = 0;
    bool nested = false;
    event += [&] {
        calls.push_back("first");
        for (int i = 0; i < 100; ++i)  // moves the list's storage while this handler runs
            event += [&] { calls.push_back("added"); };
        if (!nested) {
            nested = true;
            event.Unsubscribe(second);
            event.Raise();  // begins after the removal and the additions: sees them
        }
    };
    second = event += [&] { calls.push_back("second"); };
    event.Raise();
    // Outer raise: first (which raises again: first, 100 added), then second, removed after it began.
    ASSERT_EQ(calls.size(), 1u + 1u + 100u + 1u);
    EXPECT_EQ(calls[0], "first");
    EXPECT_EQ(calls[1], "first");
    EXPECT_EQ(calls[2], "added");
    EXPECT_EQ(calls.back(), "second");
    EXPECT_EQ(event.SubscriberCount(), 1u + 200u);
}
