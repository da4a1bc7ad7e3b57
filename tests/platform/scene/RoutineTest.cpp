/*
 * Exercises routines, which are coroutines hosted by a component, and timers, which call a plain
 * function on a target component. Host and Bell write what happened into a list, often with the
 * frame number, and the tests drive the engine frame by frame and compare that list. StartRoutine
 * runs the body at once up to its first wait, and later frames resume it. Timers follow the same
 * game time and the same host rules, so their tests build on the routine fixture. Frame numbers
 * count from 1 in a fresh engine and go on while time is paused.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "SceneTestKit.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/Engine.h"

using namespace platform;

namespace {

class Host : public Behaviour {
public:
    std::vector<std::string> steps;
    bool ready = false;

    // Writes "begin" during StartRoutine and "after N" in the frame N that ends the wait, so a
    // test can tell both moments apart.
    Routine Waits(float seconds) {
        steps.push_back("begin");
        co_await WaitForSeconds(seconds);
        steps.push_back("after " + std::to_string(Time::frameCount()));
    }
    Routine Frames(int count) {
        for (int i = 0; i < count; ++i) {
            co_await WaitForNextFrame();
            steps.push_back("frame " + std::to_string(Time::frameCount()));
        }
    }
    Routine Inner() {
        steps.push_back("inner begin");
        co_await WaitForNextFrame();
        steps.push_back("inner end");
    }
    Routine Outer() {
        steps.push_back("outer begin");
        // Awaiting a Routine starts it as part of this one: Inner's first step is written before
        // Outer gives up control.
        co_await Inner();
        steps.push_back("outer end " + std::to_string(Time::frameCount()));
    }
    Routine Immediate() {
        steps.push_back("immediate");
        co_return;
    }
    Routine OuterOfImmediate() {
        co_await Immediate();
        steps.push_back("went on at once");
    }
    Routine Gate() {
        co_await WaitUntil([this] { return ready; });
        steps.push_back("opened " + std::to_string(Time::frameCount()));
    }
    // Awaits a routine that was started separately, through its handle, where Outer awaits a body
    // it has just created.
    Routine WaitsOnHandle(RoutineHandle other) {
        co_await other;
        steps.push_back("other ended " + std::to_string(Time::frameCount()));
    }
};

class RoutineTest : public ::testing::Test {
protected:
    Host& NewHost() { return engine.scene().CreateObject("Host").AddComponent<Host>(); }
    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i)
            engine.Frame(dt);
    }
    Engine engine;
};

}  // namespace

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWait) {
    Host& host = NewHost();
    RoutineHandle handle = host.StartRoutine(host.Waits(1.0f));
    EXPECT_EQ(host.steps, std::vector<std::string>{"begin"});
    EXPECT_TRUE(handle.IsRunning());
}

TEST_F(RoutineTest, GameTimeWaitsEndOnTheFrameThatReachesThemAndStandStillAtTimeScaleZero) {
    Host& host = NewHost();
    RoutineHandle handle = host.StartRoutine(host.Waits(0.5f));
    Frames(2);
    Time::SetTimeScale(0.0f);
    // Paused frames raise the frame count but add no game time, which is why the wait ends in
    // frame 15 and not in frame 5.
    Frames(10);
    EXPECT_TRUE(handle.IsRunning());
    Time::SetTimeScale(1.0f);
    Frames(2);
    EXPECT_TRUE(handle.IsRunning());
    Frames(1);  // 0.5 s of game time after 5 frames of 0.1 s: frame 15
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(host.steps.back(), "after 15");
}

TEST_F(RoutineTest, FiftyFramesOfTwoHundredthsMakeOneSecond) {
    Host& host = NewHost();
    host.StartRoutine(host.Waits(1.0f));
    // The float 0.02f is slightly below 0.02, so fifty exact additions give just under 1. The wait
    // must still end on frame 50 and not slip to 51.
    Frames(49, 0.02f);
    EXPECT_EQ(host.steps.size(), 1u);
    Frames(1, 0.02f);
    EXPECT_EQ(host.steps.back(), "after 50");
}

TEST_F(RoutineTest, FrameWaitsKeepRunningWhilePaused) {
    Host& host = NewHost();
    Time::SetTimeScale(0.0f);
    host.StartRoutine(host.Frames(3));
    Frames(3);
    EXPECT_EQ(host.steps, (std::vector<std::string>{"frame 1", "frame 2", "frame 3"}));
}

TEST_F(RoutineTest, ARoutineWaitingForAnotherGoesOnInTheFrameTheOtherEnds) {
    Host& host = NewHost();
    host.StartRoutine(host.Outer());
    EXPECT_EQ(host.steps, (std::vector<std::string>{"outer begin", "inner begin"}));
    Frames(1);
    EXPECT_EQ(host.steps,
              (std::vector<std::string>{"outer begin", "inner begin", "inner end", "outer end 1"}));

    host.steps.clear();
    host.StartRoutine(host.OuterOfImmediate());
    // Immediate ends without waiting, so the outer routine goes on inside StartRoutine and no
    // frame is needed.
    EXPECT_EQ(host.steps, (std::vector<std::string>{"immediate", "went on at once"}));

    host.steps.clear();
    // Moves on to frame 2. The wait of 0.25 s then sees 0.1, 0.2 and 0.3 s, so it ends in frame 5,
    // and the routine awaiting its handle must follow in that same frame.
    Frames(1);
    RoutineHandle waits = host.StartRoutine(host.Waits(0.25f));
    host.StartRoutine(host.WaitsOnHandle(waits));
    Frames(3);
    EXPECT_EQ(host.steps, (std::vector<std::string>{"begin", "after 5", "other ended 5"}));
}

TEST_F(RoutineTest, ConditionsAreTestedOncePerFrameFromTheNextFrame) {
    Host& host = NewHost();
    host.ready = true;
    host.StartRoutine(host.Gate());
    // The condition already holds, yet WaitUntil still suspends; its first test comes in frame 1.
    EXPECT_TRUE(host.steps.empty());
    Frames(1);
    EXPECT_EQ(host.steps, std::vector<std::string>{"opened 1"});
}

TEST_F(RoutineTest, SwitchingTheHostOffOrDestroyingItStopsItsRoutinesForGood) {
    Host& host = NewHost();
    RoutineHandle a = host.StartRoutine(host.Frames(100));
    Frames(1);
    host.gameObject().SetActive(false);
    // Stopping takes effect at once, with no frame in between, and switching the object on again
    // does not bring the routine back.
    EXPECT_FALSE(a.IsRunning());
    host.gameObject().SetActive(true);
    Frames(3);
    EXPECT_EQ(host.steps, std::vector<std::string>{"frame 1"});

    RoutineHandle b = host.StartRoutine(host.Waits(10.0f));
    Destroy(host.gameObject());
    // One frame is far short of the 10 s wait, so the routine can only have ended through its
    // host's destruction.
    Frames(1);
    EXPECT_FALSE(b.IsRunning());
}

TEST_F(RoutineTest, StopRoutineStopsOneAndStartingOnAnInactiveObjectFails) {
    Host& host = NewHost();
    RoutineHandle a = host.StartRoutine(host.Frames(5));
    RoutineHandle b = host.StartRoutine(host.Waits(0.1f));
    host.StopRoutine(a);
    Frames(2);
    EXPECT_FALSE(a.IsRunning());
    // The stopped routine left no "frame" entry, and the other one on the same host was not
    // touched.
    EXPECT_EQ(host.steps, (std::vector<std::string>{"begin", "after 1"}));

    Log::SetConsoleEnabled(false);
    CaptureLogSink log;
    host.gameObject().SetActive(false);
    RoutineHandle c = host.StartRoutine(host.Frames(1));
    // A refused start still returns a handle, one that is not running, and logs a single error.
    EXPECT_FALSE(c.IsRunning());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    Log::SetConsoleEnabled(true);
}

TEST_F(RoutineTest, ARoutineThatSwitchesItsOwnHostOffEndsAtItsNextWait) {
    struct SelfStopper : Behaviour {
        int after = 0;
        Routine Body() {
            gameObject().SetActive(false);
            ++after;  // still runs: the routine is inside its step
            co_await WaitForNextFrame();
            ++after;
        }
    };
    SelfStopper& host = engine.scene().CreateObject("Host").AddComponent<SelfStopper>();
    RoutineHandle handle = host.StartRoutine(host.Body());
    // The body ran inside StartRoutine and switched its host off there, so the routine is over by
    // the time the handle is returned.
    EXPECT_FALSE(handle.IsRunning());
    host.gameObject().SetActive(true);
    Frames(2);
    EXPECT_EQ(host.after, 1);
}

namespace {

// A timer's target: writes "label@frame" into a shared list when its timer ends, then runs `then`.
class Bell : public Behaviour {
public:
    std::string label;
    std::vector<std::string>* rung = nullptr;
    std::function<void()> then;

    // A timer takes a plain function and hands it the target as a Component, so the cast down is
    // valid only for timers whose target is a Bell. The entry is written before `then` runs, so
    // `then` sees a list that already includes this ring.
    static void Ring(Component& target) {
        auto& bell = static_cast<Bell&>(target);
        bell.rung->push_back(bell.label + "@" + std::to_string(Time::frameCount()));
        if (bell.then) bell.then();
    }
};

class TimerTest : public RoutineTest {
protected:
    Bell& NewBell(const std::string& label, std::vector<std::string>& rung) {
        Bell& bell = engine.scene().CreateObject(label).AddComponent<Bell>();
        bell.label = label;
        // The bell keeps a pointer to the list, so the list must live as long as the bell can
        // still ring.
        bell.rung = &rung;
        return bell;
    }
};

}  // namespace

TEST_F(TimerTest, TimersEndAtTheirGameTimeDeadlineAndSameFrameOnesRunInStartOrderAmongRoutines) {
    Host& host = NewHost();
    // Bells write into the host's own list, so timers and routine steps show up in one common
    // order.
    std::vector<std::string>& rung = host.steps;
    host.StartTimer(1.0f, NewBell("A", rung), &Bell::Ring);  // ends at 1.0
    host.StartRoutine(host.Waits(1.0f));                     // ends at 1.0
    host.StartTimer(2.0f, NewBell("D", rung), &Bell::Ring);  // ends at 2.0
    Frames(2, 0.25f);
    host.StartTimer(0.4f, NewBell("B", rung), &Bell::Ring);   // ends at 0.9: called with A, after it
    host.StartTimer(0.25f, NewBell("C", rung), &Bell::Ring);  // ends at 0.75
    // The waiting routine is not counted, so this is A, B, C and D.
    EXPECT_EQ(engine.scene().routines().timerCount(), 4u);
    Frames(2, 0.25f);
    // Frames of 0.25 s reach 0.75 in frame 3 and 1.0 in frame 4. A, the routine and B are all due
    // in frame 4 and run in the order they were started, although B's deadline of 0.9 is the
    // earliest.
    EXPECT_EQ(rung, (std::vector<std::string>{"begin", "C@3", "A@4", "after 4", "B@4"}));

    Time::SetTimeScale(0.0f);
    Frames(4, 0.25f);
    Time::SetTimeScale(1.0f);
    // Frame 8 ends the pause with 1.0 s of game time. Three more frames reach 1.75 s in frame 11,
    // so D's 2.0 s falls in frame 12.
    Frames(3, 0.25f);
    EXPECT_EQ(rung.size(), 5u) << "paused frames add no game time";
    Frames(1, 0.25f);
    EXPECT_EQ(rung.back(), "D@12");
    EXPECT_EQ(engine.scene().routines().timerCount(), 0u);
}

TEST_F(TimerTest, ATimerEndsWithItsHostsRoutinesAndCallsOnlyATargetThatStillExists) {
    struct Case {
        const char* what;
        std::function<void(Host& host, Bell& target)> act;
        bool called;
    };
    // The host decides whether a timer lives: its object going inactive or StopAllRoutines ends
    // it, but disabling the component does not. The target just has to exist, active or not.
    const std::vector<Case> cases = {
        {"host switched off and on",
         [](Host& h, Bell&) {
             h.gameObject().SetActive(false);
             h.gameObject().SetActive(true);
         },
         false},
        {"host destroyed", [](Host& h, Bell&) { Destroy(h.gameObject()); }, false},
        {"host's routines stopped", [](Host& h, Bell&) { h.StopAllRoutines(); }, false},
        {"host disabled", [](Host& h, Bell&) { h.SetEnabled(false); }, true},
        {"target destroyed", [](Host&, Bell& b) { Destroy(b.gameObject()); }, false},
        {"target switched off", [](Host&, Bell& b) { b.gameObject().SetActive(false); }, true},
        {"target moved under a switched-off object",
         [this](Host&, Bell& b) {
             GameObject& parent = engine.scene().CreateObject("Off");
             parent.SetActive(false);
             b.transform().SetParent(&parent.transform());
         },
         true},
    };
    for (const Case& c : cases) {
        std::vector<std::string> rung;
        Host& host = NewHost();
        Bell& target = NewBell("T", rung);
        // Due in the third frame from here. The action comes after the first, so a destruction at
        // the end of the second still beats the timer.
        host.StartTimer(0.75f, target, &Bell::Ring);
        Frames(1, 0.25f);
        c.act(host, target);  // destruction takes effect at the end of the next frame, before the timer's
        Frames(3, 0.25f);
        EXPECT_EQ(rung.size(), c.called ? 1u : 0u) << c.what;
        // A timer whose target is gone must leave the list as well, not merely skip its call.
        EXPECT_EQ(engine.scene().routines().timerCount(), 0u) << c.what;
    }
}

TEST_F(TimerTest, ATimerStoppedByAnotherInTheSameFrameIsNotCalled) {
    std::vector<std::string> rung;
    Host& first = NewHost();
    Host& second = NewHost();
    Bell& stopper = NewBell("stopper", rung);
    // Both timers are due in frame 2 and the stopper was started first, so it runs while the other
    // is due but not yet called.
    stopper.then = [&second] { second.StopAllRoutines(); };
    first.StartTimer(0.5f, stopper, &Bell::Ring);
    second.StartTimer(0.5f, NewBell("stopped", rung), &Bell::Ring);
    Frames(3, 0.25f);
    EXPECT_EQ(rung, std::vector<std::string>{"stopper@2"});
}

TEST_F(TimerTest, AZeroDelayEndsInTheNextFrameAndAnInactiveHostStartsNoTimer) {
    struct Starter : Behaviour {
        Bell* bell = nullptr;
        void Update() override {
            // The exchange empties the pointer while handing over the bell, so later updates start
            // no further timer.
            if (bell) StartTimer(0.0f, *std::exchange(bell, nullptr), &Bell::Ring);
        }
    };
    std::vector<std::string> rung;
    Starter& starter = engine.scene().CreateObject("Starter").AddComponent<Starter>();
    starter.bell = &NewBell("update", rung);
    Frames(1, 0.25f);
    EXPECT_TRUE(rung.empty()) << "started in this frame's update";
    Frames(1, 0.25f);
    EXPECT_EQ(rung, std::vector<std::string>{"update@2"});
    rung.clear();

    Host& host = NewHost();
    Bell& bell = NewBell("zero", rung);
    bell.then = [&] {
        // The list has one entry just on the first ring, so the timer is started again once. It is
        // already due at that moment but has to wait for the next frame, or a timer restarting
        // itself with no delay could hold up a frame forever.
        if (rung.size() == 1) host.StartTimer(0.0f, bell, &Bell::Ring);  // started inside the step
    };
    host.StartTimer(0.0f, bell, &Bell::Ring);
    EXPECT_TRUE(rung.empty());
    Frames(1, 0.25f);
    EXPECT_EQ(rung, std::vector<std::string>{"zero@3"});
    Frames(1, 0.25f);
    EXPECT_EQ(rung, (std::vector<std::string>{"zero@3", "zero@4"}));

    Log::SetConsoleEnabled(false);
    CaptureLogSink log;
    host.gameObject().SetActive(false);
    host.StartTimer(0.0f, bell, &Bell::Ring);
    EXPECT_EQ(log.Texts(LogLevel::Error),
              std::vector<std::string>{
                  "Coroutine couldn't be started because the game object 'Host' is inactive!"});
    Log::SetConsoleEnabled(true);
    host.gameObject().SetActive(true);
    // With the host active again, two frames show that the refused timer was dropped and not kept
    // for later.
    Frames(2, 0.25f);
    EXPECT_EQ(rung.size(), 2u);
}
