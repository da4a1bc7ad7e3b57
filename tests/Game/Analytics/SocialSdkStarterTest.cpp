// The social-network start-up: initialise once, report activation when ready and on every return to
// the front, and survive scene reloads.

#include <gtest/gtest.h>

#include "Game/Analytics/SocialSdkStarter.h"
#include "platform/packages/social/SocialSdk.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace {

using Game::Analytics::SocialSdkStarter;
using platform::SocialSdk;

class SocialSdkStarterTest : public ::testing::Test {
protected:
    // The SDK's state is static, so without a reset on both sides an initialisation or activation
    // count would carry over into the next test.
    void SetUp() override { SocialSdk::Reset(); }
    void TearDown() override { SocialSdk::Reset(); }

    platform::Engine engine;
};

TEST_F(SocialSdkStarterTest, InitialisesTheSdkAndReportsActivationOnceItIsReady) {
    engine.scene().CreateObject("Social").AddComponent<SocialSdkStarter>();
    EXPECT_FALSE(SocialSdk::IsInitialized());  // completes on a later frame, as the real one does
    EXPECT_EQ(SocialSdk::activationCount(), 0);
    engine.Frame(1.0f / 60.0f);
    engine.Frame(1.0f / 60.0f);
    EXPECT_TRUE(SocialSdk::IsInitialized());
    EXPECT_EQ(SocialSdk::activationCount(), 1);
}

TEST_F(SocialSdkStarterTest, AnInitialisedSdkHearsActivationAtOnceAndOnEveryResume) {
    // Initialised before the starter exists and with no callback, so the activation counted below
    // can only come from the starter. It is checked without running a frame, since a ready SDK
    // must be told at once.
    SocialSdk::Init(nullptr);
    engine.Frame(1.0f / 60.0f);
    engine.Frame(1.0f / 60.0f);
    ASSERT_TRUE(SocialSdk::IsInitialized());
    engine.scene().CreateObject("Social").AddComponent<SocialSdkStarter>();
    EXPECT_EQ(SocialSdk::activationCount(), 1);
    engine.SendApplicationPause(true);
    EXPECT_EQ(SocialSdk::activationCount(), 1);  // going to the background reports nothing
    engine.SendApplicationPause(false);
    EXPECT_EQ(SocialSdk::activationCount(), 2);
}

TEST_F(SocialSdkStarterTest, SurvivesASceneReload) {
    auto& starter = engine.scene().CreateObject("Social").AddComponent<SocialSdkStarter>();
    engine.scene().CreateObject("Level");
    // An ObjRef turns null when its object is destroyed, so it can tell whether the starter
    // outlived the load.
    const platform::ObjRef<SocialSdkStarter> kept(&starter);
    // The load is carried out during the next frame. The missing Level object proves that the old
    // scene was really cleared and that the starter did not survive merely because nothing
    // happened.
    engine.RequestSceneLoad("Next", [](platform::Scene& scene) { scene.CreateObject("Fresh"); });
    engine.Frame(1.0f / 60.0f);
    EXPECT_TRUE(kept);
    EXPECT_EQ(engine.scene().Find("Level"), nullptr);
    EXPECT_NE(engine.scene().Find("Fresh"), nullptr);
}

}  // namespace
