#include <gtest/gtest.h>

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
    EXPECT_EQ(host.steps, (std::vector<std::string>{"immediate", "went on at once"}));

    host.steps.clear();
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
    EXPECT_TRUE(host.steps.empty());
    Frames(1);
    EXPECT_EQ(host.steps, std::vector<std::string>{"opened 1"});
}

TEST_F(RoutineTest, SwitchingTheHostOffOrDestroyingItStopsItsRoutinesForGood) {
    Host& host = NewHost();
    RoutineHandle a = host.StartRoutine(host.Frames(100));
    Frames(1);
    host.gameObject().SetActive(false);
    EXPECT_FALSE(a.IsRunning());
    host.gameObject().SetActive(true);
    Frames(3);
    EXPECT_EQ(host.steps, std::vector<std::string>{"frame 1"});

    RoutineHandle b = host.StartRoutine(host.Waits(10.0f));
    Destroy(host.gameObject());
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
    EXPECT_EQ(host.steps, (std::vector<std::string>{"begin", "after 1"}));

    Log::SetConsoleEnabled(false);
    CaptureLogSink log;
    host.gameObject().SetActive(false);
    RoutineHandle c = host.StartRoutine(host.Frames(1));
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
    EXPECT_FALSE(handle.IsRunning());
    host.gameObject().SetActive(true);
    Frames(2);
    EXPECT_EQ(host.after, 1);
}
