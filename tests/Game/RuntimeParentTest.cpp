/*
 * Checks the object that runtime-made things are placed under: how it comes into being, how it is
 * emptied and how it runs delayed actions. Instance() makes it on first use and afterwards returns
 * the same one, even when a second is added by hand. Clear() only marks the children for removal,
 * which happens as the frame ends, so the tests step the engine to see the effect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/RuntimeParent.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/Engine.h"

namespace Game {
namespace {

using platform::GameObject;
using platform::ObjRef;

class RuntimeParentTest : public ::testing::Test {
protected:
    // The console setting is shared by the whole program, so the destructor turns it on again for
    // the tests that follow.
    RuntimeParentTest() { platform::Log::SetConsoleEnabled(false); }
    ~RuntimeParentTest() override { platform::Log::SetConsoleEnabled(true); }

    platform::Engine engine;
    platform::CaptureLogSink log;
};

TEST_F(RuntimeParentTest, IsCreatedOnFirstUseAsAnObjectNamedRuntime) {
    ASSERT_EQ(engine.scene().objectCount(), 0u);
    RuntimeParent& first = RuntimeParent::Instance();
    EXPECT_EQ(first.gameObject().name(), "Runtime");
    EXPECT_EQ(&RuntimeParent::Instance(), &first);
    EXPECT_EQ(engine.scene().objectCount(), 1u);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
}

TEST_F(RuntimeParentTest, ASecondInstanceIsReportedAndTheFirstStays) {
    RuntimeParent& first = engine.scene().CreateObject("Runtime").AddComponent<RuntimeParent>();
    // The report comes as the component is added, without a frame having to run.
    RuntimeParent& second = engine.scene().CreateObject("Another").AddComponent<RuntimeParent>();
    EXPECT_EQ(log.Texts(platform::LogLevel::Error),
              std::vector<std::string>{"found more than one instance of RuntimeParent!"});
    EXPECT_EQ(&RuntimeParent::Instance(), &first);
    EXPECT_NE(&RuntimeParent::Instance(), &second);
}

TEST_F(RuntimeParentTest, ClearDestroysEveryChildWithItsSubtreeAtTheEndOfTheFrame) {
    RuntimeParent& runtime = RuntimeParent::Instance();
    runtime.Clear();  // no children: nothing happens
    engine.Frame(0.02f);
    ASSERT_EQ(engine.scene().objectCount(), 1u);

    ObjRef<GameObject> shot = &engine.scene().CreateObject("Shot", &runtime.transform());
    // A child of Shot and not of the runtime parent, so it goes only if whole subtrees are
    // removed.
    ObjRef<GameObject> spark = &engine.scene().CreateObject("Spark", &shot->transform());
    ObjRef<GameObject> effect = &engine.scene().CreateObject("Effect", &runtime.transform());
    ObjRef<GameObject> outsider = &engine.scene().CreateObject("Outsider");

    std::vector<bool> seenDuringFrame;
    struct Probe : platform::Behaviour {
        std::function<void()> onUpdate;
        void Update() override { onUpdate(); }
    };
    auto& probe = outsider->AddComponent<Probe>();
    bool cleared = false;
    // Clear() is called from within an update because only there can the children be seen between
    // the call and the end of the frame.
    probe.onUpdate = [&] {
        if (cleared) return;
        cleared = true;
        RuntimeParent::Instance().Clear();
        // A reference turns false once its object is destroyed, so three true values mean that
        // nothing has been removed yet.
        seenDuringFrame = {static_cast<bool>(shot), static_cast<bool>(spark), static_cast<bool>(effect)};
    };
    engine.Frame(0.02f);
    EXPECT_EQ(seenDuringFrame, (std::vector<bool>{true, true, true})) << "still there until the frame ends";
    EXPECT_FALSE(shot);
    EXPECT_FALSE(spark);
    EXPECT_FALSE(effect);
    EXPECT_TRUE(outsider);
    EXPECT_EQ(&RuntimeParent::Instance(), &runtime) << "the runtime parent itself stays";
}

TEST_F(RuntimeParentTest, ExecuteAfterSecondsWaitsGameTimeAndToleratesNoAction) {
    RuntimeParent& runtime = RuntimeParent::Instance();
    std::vector<float> ranAt;
    runtime.ExecuteAfterSeconds([&] { ranAt.push_back(platform::Time::time()); }, 0.5f);
    // Its wait ends in the first frame below; having nothing to call must not fail or leave the
    // routine running.
    runtime.ExecuteAfterSeconds(nullptr, 0.25f);
    engine.Frame(0.25f);
    platform::Time::SetTimeScale(0.0f);
    // Eight frames of 0.25 s would be 2 s, four times the wait, if paused time counted.
    for (int i = 0; i < 8; ++i)
        engine.Frame(0.25f);
    EXPECT_TRUE(ranAt.empty()) << "paused game time holds the wait";
    platform::Time::SetTimeScale(1.0f);
    engine.Frame(0.25f);
    // 0.25 s before the pause and 0.25 s after it. The recorded time also shows that the action
    // ran once.
    EXPECT_EQ(ranAt, std::vector<float>{0.5f});
    EXPECT_EQ(engine.scene().routines().runningCount(), 0u);
}

}  // namespace
}  // namespace Game
