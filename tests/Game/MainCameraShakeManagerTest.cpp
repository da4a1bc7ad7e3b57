// The camera shake: the noise gain falls off linearly over the shake, in game time.

#include <gtest/gtest.h>

#include "Game/MainCameraShakeManager.h"
#include "Game/ShakeMainCamera.h"
#include "gameplay/GameTypes.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/SceneManager.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/Engine.h"

namespace {

using platform::Time;

// Loads a scene with a camera whose noise gain is 0.5, a shake manager bound to it, and an
// inactive object that starts a shake once it is switched on.
class MainCameraShakeManager : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetConsoleEnabled(false);
        Game::RegisterGameTypes();
        ASSERT_TRUE(
            platform::AssetDatabase::Current().LoadTexts({{"scenes/Shake", R"({"type": "Scene", "objects": [
          {"name": "Camera", "components": [{"type": "VirtualCamera"}, {"type": "CameraNoise", "amplitudeGain": 0.5}]},
          {"name": "Shaker", "components": [{"type": "MainCameraShakeManager", "virtualCamera": "#Camera"}]},
          {"name": "Boom", "active": false, "components": [{"type": "ShakeMainCamera"}]}]})"}}));
        ASSERT_TRUE(platform::SceneManager::LoadSceneNow("scenes/Shake"));
        engine.Frame(0.0f);
        noise = engine.scene().FindObjectOfType<platform::CameraNoise>();
        ASSERT_NE(noise, nullptr);
    }
    // The console switch is static and outlasts the test, so it is turned back on here.
    void TearDown() override { platform::Log::SetConsoleEnabled(true); }
    void SwitchOnBoom() {
        // The flag includes inactive objects; without it the switched-off one would not be found.
        for (auto* shake : engine.scene().FindObjectsOfType<Game::ShakeMainCamera>(true))
            shake->gameObject().SetActive(true);
    }
    Game::MainCameraShakeManager& Manager() { return *Game::MainCameraShakeManager::Instance(); }

    platform::Engine engine;
    platform::CaptureLogSink log;
    platform::CameraNoise* noise = nullptr;
};

// The gain is 10 * (1 - t / 0.5): 10 at the start, 5 after 0.25 s and 0 after 0.5 s. The frame of
// zero length starts the shake without using any of it up.
TEST_F(MainCameraShakeManager, ADefaultShakeFallsFromTenToZeroOverHalfASecondAndEndsTheFrameAfter) {
    engine.Frame(0.25f);
    EXPECT_EQ(noise->amplitudeGain, 0.5f);  // the authored gain holds until a shake
    SwitchOnBoom();
    engine.Frame(0.0f);
    EXPECT_EQ(noise->amplitudeGain, 10.0f);
    engine.Frame(0.25f);
    EXPECT_EQ(noise->amplitudeGain, 5.0f);
    engine.Frame(0.25f);
    EXPECT_EQ(noise->amplitudeGain, 0.0f);
    EXPECT_TRUE(Manager().ShakeInProgress());
    // A marker value: the closing frame overwrites it with 0, whereas the same marker set again
    // afterwards survives, since an idle manager no longer writes the gain.
    noise->amplitudeGain = 3.0f;
    engine.Frame(0.25f);
    EXPECT_EQ(noise->amplitudeGain, 0.0f);
    EXPECT_FALSE(Manager().ShakeInProgress());
    noise->amplitudeGain = 3.0f;
    engine.Frame(0.25f);
    EXPECT_EQ(noise->amplitudeGain, 3.0f);  // idle: the gain is left alone
}

TEST_F(MainCameraShakeManager, ANewShakeReplacesTheRunningOne) {
    Manager().StartShake(1.0f, 8.0f);
    engine.Frame(0.25f);
    Manager().StartShake(0.5f, 2.0f);
    engine.Frame(0.25f);
    // Halfway through the second shake, 2 * (1 - 0.25 / 0.5) is 1. Nothing is added from the
    // first, which would have stood at 4 by now.
    EXPECT_EQ(noise->amplitudeGain, 1.0f);
}

TEST_F(MainCameraShakeManager, APauseFreezesTheShakeAtItsCurrentGain) {
    Manager().StartShake(1.0f, 8.0f);
    engine.Frame(0.25f);
    Time::SetTimeScale(0.0f);
    for (int i = 0; i < 20; ++i)
        engine.Frame(0.25f);
    // One frame of the shake gives 8 * (1 - 0.25) = 6. The 20 paused frames would have added 5 s,
    // well past its end.
    EXPECT_EQ(noise->amplitudeGain, 6.0f);
    EXPECT_TRUE(Manager().ShakeInProgress());
    // The scale is static as well, so it is put back for the tests that follow.
    Time::SetTimeScale(1.0f);
}

// The second manager logs an error and does not become the instance, so the shake still reaches
// the first one's camera.
TEST_F(MainCameraShakeManager, ASecondManagerIsRefusedAndTheFirstKeepsShaking) {
    auto& second = engine.scene().CreateObject("Second").AddComponent<Game::MainCameraShakeManager>();
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "more than one instance of MainCameraShaker!"));
    EXPECT_NE(Game::MainCameraShakeManager::Instance(), &second);
    SwitchOnBoom();
    engine.Frame(0.0f);
    EXPECT_EQ(noise->amplitudeGain, 10.0f);
}

}  // namespace
