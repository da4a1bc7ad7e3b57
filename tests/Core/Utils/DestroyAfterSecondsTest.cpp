/*
 * Checks a component that removes its object after a delay in game time. Switching the object on
 * starts a timer, which runs apart from the object and so goes on while the object is switched
 * off, and when it is up the object is destroyed or handed to an overriding function. The tests
 * step the engine in fixed frames up to a given game time and look at whether, when and how often
 * the removal came. Delay and automatic start are read at the switch-on, so they have to be set
 * before it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Core/Utils/DestroyAfterSeconds.h"
#include "Game/RuntimeParent.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/Engine.h"

namespace Core::Utils {
namespace {

using platform::GameObject;
using platform::ObjRef;

// Frames of a quarter second: exact in binary, so game time lands on whole seconds.
constexpr float kFrame = 0.25f;

class DestroyAfterSecondsTest : public ::testing::Test {
protected:
    DestroyAfterSecondsTest() { platform::Log::SetConsoleEnabled(false); }
    ~DestroyAfterSecondsTest() override { platform::Log::SetConsoleEnabled(true); }

    // The object is switched off while the component is added and filled in. Otherwise the timer
    // would start inside AddComponent, before delay and autoStart have their values.
    DestroyAfterSeconds& Timed(const std::string& name, float delay = 3.0f, bool autoStart = true) {
        GameObject& object = engine.scene().CreateObject(name);
        object.SetActive(false);
        auto& timed = object.AddComponent<DestroyAfterSeconds>();
        timed.delay = delay;
        timed.autoStart = autoStart;
        object.SetActive(true);
        return timed;
    }
    // Frames until the game time reaches `seconds`.
    void RunUntil(float seconds) {
        // The limit is a point on the game clock, not a duration. The time scale must be above 0,
        // since a paused clock would never reach it and the loop would not end.
        while (platform::Time::time() < seconds)
            engine.Frame(kFrame);
    }

    platform::Engine engine;
    platform::CaptureLogSink log;
};

TEST_F(DestroyAfterSecondsTest, DestroysItsObjectThreeSecondsOfGameTimeAfterSwitchOnEvenWhenSwitchedOff) {
    // The reference turns false when its object is destroyed, so it can be tested after the
    // removal.
    ObjRef<GameObject> object = &Timed("Spark").gameObject();
    RunUntil(1.0f);
    object->SetActive(false);
    RunUntil(2.75f);
    ASSERT_TRUE(object) << "still there a quarter second before the delay is up";
    RunUntil(3.0f);
    EXPECT_FALSE(object);
}

TEST_F(DestroyAfterSecondsTest, TheTimerCountsGameTimeAndStandsStillWhilePaused) {
    ObjRef<GameObject> object = &Timed("Spark", 1.0f).gameObject();
    RunUntil(0.5f);
    platform::Time::SetTimeScale(0.0f);
    // Twenty frames would be 5 s at normal speed, far more than the 1 s delay, but at time scale 0
    // the clock stays at 0.5 s.
    for (int i = 0; i < 20; ++i)
        engine.Frame(kFrame);
    ASSERT_TRUE(object);
    platform::Time::SetTimeScale(1.0f);
    RunUntil(0.75f);
    ASSERT_TRUE(object);
    RunUntil(1.0f);
    EXPECT_FALSE(object);
}

TEST_F(DestroyAfterSecondsTest, AnOverriddenRemovalReplacesTheDestruction) {
    DestroyAfterSeconds& timed = Timed("Effect", 0.5f);
    std::vector<GameObject*> removed;
    timed.OverrideDestroy([&](GameObject& object) { removed.push_back(&object); });
    RunUntil(1.0f);
    // A single entry also shows that the removal ran only once, although the clock went on to
    // twice the delay.
    EXPECT_EQ(removed, std::vector<GameObject*>{&timed.gameObject()});
    EXPECT_TRUE(timed.gameObject().activeSelf()) << "not destroyed";
}

TEST_F(DestroyAfterSecondsTest, AnOverrideMadeBeforeTheFirstSwitchOnHolds) {
    GameObject& object = engine.scene().CreateObject("Pooled");
    object.SetActive(false);
    auto& timed = object.AddComponent<DestroyAfterSeconds>();
    timed.delay = 0.5f;
    int released = 0;
    // Set while the object is still off, so the first switch-on must not put the default
    // destruction back.
    timed.OverrideDestroy([&](GameObject&) { ++released; });
    object.SetActive(true);
    RunUntil(1.0f);
    EXPECT_EQ(released, 1);
    EXPECT_TRUE(object.activeSelf());
}

TEST_F(DestroyAfterSecondsTest, EverySwitchOnStartsItsOwnTimerAndWithoutAutoStartOnlyLaunchTimerDoes) {
    DestroyAfterSeconds& timed = Timed("Effect", 1.0f);
    int removals = 0;
    timed.OverrideDestroy([&](GameObject&) { ++removals; });
    RunUntil(0.25f);
    // The first timer started at 0 and is due at 1 s. Switching off does not cancel it, and
    // switching on again at 0.25 s adds a second one due at 1.25 s.
    timed.gameObject().SetActive(false);
    timed.gameObject().SetActive(true);
    RunUntil(1.0f);
    EXPECT_EQ(removals, 1);
    RunUntil(1.25f);
    EXPECT_EQ(removals, 2) << "the second switch-on's timer";

    // The clock stands at 1.25 s here, so an automatic timer would have fired at 1.75 s, well
    // before the check at 3 s.
    DestroyAfterSeconds& manual = Timed("Manual", 0.5f, false);
    int manualRemovals = 0;
    manual.OverrideDestroy([&](GameObject&) { ++manualRemovals; });
    RunUntil(3.0f);
    EXPECT_EQ(manualRemovals, 0);
    manual.LaunchTimer();
    // Launched at 3 s with a delay of 0.5 s.
    RunUntil(3.5f);
    EXPECT_EQ(manualRemovals, 1);
}

TEST_F(DestroyAfterSecondsTest, NothingHappensWhenTheComponentIsGoneBeforeItsTimer) {
    DestroyAfterSeconds& timed = Timed("Spark", 1.0f);
    ObjRef<GameObject> object = &timed.gameObject();
    // Only the component is destroyed; its object stays and must outlive the 1 s at which the
    // timer would have removed it.
    platform::Destroy(timed);
    RunUntil(2.0f);
    EXPECT_TRUE(object);
}

TEST_F(DestroyAfterSecondsTest, TheTimersRunOnTheRuntimeParentAndItsResetCancelsThem) {
    ObjRef<GameObject> object = &Timed("Spark", 1.0f).gameObject();
    Game::RuntimeParent& runtime = Game::RuntimeParent::Instance();
    // Taken before the reset, to prove that a timer was pending and that its absence later is due
    // to the reset.
    EXPECT_EQ(engine.scene().routines().timerCount(), 1u);
    runtime.Clear();
    runtime.StopAllRoutines();
    RunUntil(2.0f);
    EXPECT_TRUE(object);
}

TEST_F(DestroyAfterSecondsTest, APendingTimerOutlivesSwitchOffAndMovesButNotTheObjectsDestruction) {
    struct Case {
        const char* what;
        std::function<void(GameObject& object)> act;  // at 1 s of game time
        // Seconds from the start of the case, in order of removal. An empty list means that no
        // removal may happen.
        std::vector<float> removedAt;
    };
    const std::vector<Case> cases = {
        {"left alone", [](GameObject&) {}, {3.0f}},
        {"switched off", [](GameObject& o) { o.SetActive(false); }, {3.0f}},
        {"switched off and on: two timers",
         [](GameObject& o) {
             // The first timer keeps its 3 s, and the one started at 1 s is due at 1 + 3 = 4 s.
             o.SetActive(false);
             o.SetActive(true);
         },
         {3.0f, 4.0f}},
        {"moved under a switched-off object",
         [this](GameObject& o) {
             GameObject& parent = engine.scene().CreateObject("Shelf");
             parent.SetActive(false);
             o.transform().SetParent(&parent.transform());
         },
         {3.0f}},
        {"moved to the root", [](GameObject& o) { o.transform().SetParent(nullptr); }, {3.0f}},
        {"destroyed", [](GameObject& o) { platform::Destroy(o); }, {}},
    };
    for (const Case& c : cases) {
        // The cases share one scene and one clock, so times are measured from here. Each case
        // lasts 5 s, which lets the latest timer, at 4 s, finish before the next one begins.
        const float start = platform::Time::time();
        // Gives the object a parent to start from, without which the move to the root would change
        // nothing.
        GameObject& holder = engine.scene().CreateObject("Holder");
        DestroyAfterSeconds& timed = Timed("Effect");
        timed.transform().SetParent(&holder.transform());
        std::vector<float> removedAt;
        // Captures locals of this loop pass by reference, so no timer may be left when the pass
        // ends; the timer count below checks that.
        timed.OverrideDestroy([&](GameObject&) { removedAt.push_back(platform::Time::time() - start); });
        RunUntil(start + 0.5f);
        platform::Time::SetTimeScale(0.0f);  // a pause on the way holds every timer
        for (int i = 0; i < 8; ++i)
            engine.Frame(kFrame);
        platform::Time::SetTimeScale(1.0f);
        RunUntil(start + 1.0f);
        c.act(timed.gameObject());
        RunUntil(start + 5.0f);
        // Exact comparison of floats is fine here because each time is a multiple of a quarter
        // second.
        EXPECT_EQ(removedAt, c.removedAt) << c.what;
        EXPECT_EQ(engine.scene().routines().timerCount(), 0u) << c.what;
    }
}

TEST_F(DestroyAfterSecondsTest, TwoOnOneObjectAreReportedAndBothKeepWorking) {
    DestroyAfterSeconds& first = Timed("Double", 0.5f);
    // The object is already on, so this timer runs with the component's default delay of 3 s, and
    // the value set on the next line comes too late for it.
    auto& second = first.gameObject().AddComponent<DestroyAfterSeconds>();  // its timer starts at once
    second.delay = 1.0f;                                                    // for the next switch-on
    EXPECT_EQ(log.Texts(platform::LogLevel::Error),
              std::vector<std::string>{"Double (GameObject) has more than one DestroyAfterSeconds!"});
    EXPECT_EQ(log.entries.back().contextObject, &first.gameObject());
    std::vector<float> removedAt;
    first.OverrideDestroy([&](GameObject&) { removedAt.push_back(platform::Time::time()); });
    second.OverrideDestroy([&](GameObject&) { removedAt.push_back(platform::Time::time()); });
    RunUntil(3.0f);
    // 0.5 s is the first component's delay and 3 s the default of the second. Nothing at 1 s shows
    // that a running timer ignores a changed delay.
    EXPECT_EQ(removedAt, (std::vector<float>{0.5f, 3.0f}));
}

}  // namespace
}  // namespace Core::Utils
