// A steady frame allocates nothing: the demo scene and the game scene, played warm, with the draw list
// built as a drawn frame builds it. This program counts every heap allocation (AllocationCounter), so a
// regression shows here without timing anything.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "Game/RunnerPoolManager.h"
#include "Game/RuntimeParent.h"
#include "Game/SaveLoad/TempDataDirectory.h"
#include "app/AppSession.h"
#include "gameplay/GameTypes.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Documents.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SceneDrawList.h"
#include "platform/scene/Engine.h"

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;

class FrameAllocationTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Log::SetConsoleEnabled(false); }
    void TearDown() override { platform::Log::SetConsoleEnabled(true); }

    void Start(const std::string& scene) {
        platform::Input::Of(engine).SetScreenSize(540, 960);
        const app::StartResult start = app::StartGame(std::string(RUNNER_SOURCE_DIR) + "/content", scene);
        ASSERT_TRUE(start.ok) << (start.errors.empty() ? std::string() : start.errors[0]);
    }
    // One frame and the draw list a renderer would build after it.
    void Frame() {
        engine.Frame(kFrameTime);
        drawList.Rebuild(engine.scene(), platform::RenderSettings::Of(engine), 540.0f / 960.0f);
    }
    // Plays `frames` frames and returns the allocations of each steady frame: one that created no object
    // and started no routine (making either allocates it).
    std::vector<std::uint64_t> SteadyFrameAllocations(int frames) {
        std::vector<std::uint64_t> counts;
        counts.reserve(static_cast<std::size_t>(frames));
        for (int i = 0; i < frames; ++i) {
            const std::uint64_t created = engine.scene().objectsCreated();
            const std::uint64_t started = engine.scene().routines().startedCount();
            const std::uint64_t before = AllocationCounter::count();
            Frame();
            const std::uint64_t allocations = AllocationCounter::count() - before;
            const bool steady = engine.scene().objectsCreated() == created &&
                                engine.scene().routines().startedCount() == started;
            if (steady) counts.push_back(allocations);
        }
        return counts;
    }
    void ExpectSteadyFramesAllocateNothing(int warmFrames, int frames) {
        for (int i = 0; i < warmFrames; ++i)
            Frame();
        const std::vector<std::uint64_t> counts = SteadyFrameAllocations(frames);
        ASSERT_GE(counts.size(), static_cast<std::size_t>(frames / 2)) << "too few steady frames to judge";
        std::uint64_t total = 0;
        int allocating = 0;
        for (std::uint64_t c : counts) {
            total += c;
            allocating += c > 0 ? 1 : 0;
        }
        EXPECT_EQ(total, 0u) << allocating << " of " << counts.size() << " steady frames allocated";
    }

    game_test::TempDataDirectory data;
    platform::Engine engine;
    platform::SceneDrawList drawList;
};

}  // namespace

TEST_F(FrameAllocationTest, AWarmDemoFrameAllocatesNothing) {
    Start("scenes/Demo");
    ExpectSteadyFramesAllocateNothing(300, 240);
}

TEST_F(FrameAllocationTest, AWarmGameSceneFrameAllocatesNothing) {
    Start("scenes/Main");
    ExpectSteadyFramesAllocateNothing(300, 240);
}

// Effects handed out by the pools every frame and returned by their DestroyAfterSeconds timers: once
// the pool has grown to the steady number, neither the hand-outs nor the timers allocate, also after a
// pause has held every timer for a while.
TEST(PooledEffects, ComingAndGoingEveryFrameAllocateNothingOnceWarm) {
    platform::Engine engine;
    Game::RegisterGameTypes();
    platform::Log::SetConsoleEnabled(false);
    ASSERT_TRUE(platform::AssetDatabase::Current().LoadTexts({
        {"templates/Spark", R"({"type": "Template", "root": {"name": "Spark", "components": [
            {"type": "DestroyAfterSeconds", "delay": 0.25}]}})"},
    }));
    const platform::GameObject& spark =
        *platform::AssetDatabase::Current().Find<platform::Template>("templates/Spark")->root();
    auto& pools = engine.scene().CreateObject("Pools").AddComponent<Game::RunnerPoolManager>();
    Game::RuntimeParent::Instance();
    const auto frame = [&](int handOuts) {
        for (int i = 0; i < handOuts; ++i)
            pools.GetNewEffect(spark);
        engine.Frame(kFrameTime);
    };
    for (int i = 0; i < 120; ++i)
        frame(5);
    const std::size_t steadyBusy = pools.FindEffectPool(spark)->busyCount();
    const std::uint64_t before = AllocationCounter::count();
    for (int i = 0; i < 120; ++i)
        frame(5);
    platform::Time::SetTimeScale(0.0f);
    for (int i = 0; i < 30; ++i)
        frame(0);
    EXPECT_EQ(pools.FindEffectPool(spark)->busyCount(), steadyBusy) << "paused: nothing went back";
    platform::Time::SetTimeScale(1.0f);
    for (int i = 0; i < 120; ++i)
        frame(5);
    EXPECT_EQ(AllocationCounter::count() - before, 0u);
    EXPECT_EQ(pools.FindEffectPool(spark)->busyCount(), steadyBusy);
    platform::Log::SetConsoleEnabled(true);
}

TEST(AllocationCounter, CountsEveryFormOfNew) {
    // Through volatile pointers, so that an optimiser may not leave a new-delete pair out.
    const std::uint64_t before = AllocationCounter::count();
    int* volatile one = new int(1);
    delete one;
    char* volatile some = new char[3];
    delete[] some;
    std::vector<double> grown(100);
    double* volatile data = grown.data();
    (void)data;
    EXPECT_EQ(AllocationCounter::count() - before, 3u);
}
