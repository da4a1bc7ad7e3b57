/*
 * Runs an animator on a three-object skeleton and compares the bones' poses with values worked out
 * from the clips. The fixture loads the clips and the controller from text, builds the body, hips
 * and leg, and starts in the walk. Tests then set parameters or triggers, advance the engine in
 * steps of 0.05 s, and read the leg's angle, the height of the hips and the current state. Game
 * time moves the clips, so the time scale is part of what is tested.
 */
#include <gtest/gtest.h>

#include "platform/animation/AnimationTypes.h"
#include "platform/animation/Animator.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Documents.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace platform {
namespace {

// A leg that swings from 0 to 40 degrees and back in a second while walking, stands at 0 while idle,
// and kicks to 90 degrees once on "Attack".
const char* kWalk = R"({"type": "AnimationClip", "length": 1, "loop": true, "tracks": [
  {"path": "Hips/Leg", "rotations": [{"time": 0, "rotation": [0, 0, 0]}, {"time": 0.5, "rotation": [40, 0, 0]},
                                     {"time": 1, "rotation": [0, 0, 0]}]},
  {"path": "Hips", "positions": [{"time": 0, "position": [0, 1, 0]}, {"time": 0.5, "position": [0, 1.1, 0]},
                                 {"time": 1, "position": [0, 1, 0]}]}]})";
// With a single key the leg stands at 90 degrees for the whole clip, so any other angle during a
// kick comes from a fade.
const char* kKick = R"({"type": "AnimationClip", "length": 0.4, "loop": false, "tracks": [
  {"path": "Hips/Leg", "rotations": [{"time": 0, "rotation": [90, 0, 0]}]}]})";
// No tracks at all, so in this state the bones fall back to their rest pose.
const char* kIdle = R"({"type": "AnimationClip", "length": 1, "tracks": []})";
// "*" lets the attack start from any state. The exit time counts plays of the clip, so 1 means
// after 0.4 s of the kick. The walk and idle transitions have duration 0 and switch without a
// fade.
const char* kController = R"({"type": "AnimatorController", "parameters": ["Speed", "Attack"],
  "states": [{"name": "Walk", "clip": "anim/Walk"}, {"name": "Kick", "clip": "anim/Kick"},
             {"name": "Idle", "clip": "anim/Idle"}],
  "transitions": [
    {"from": "*", "to": "Kick", "trigger": "Attack", "duration": 0.1},
    {"from": "Kick", "to": "Walk", "exitTime": 1, "duration": 0.1},
    {"from": "Walk", "to": "Idle", "parameter": "Speed", "condition": "Less", "threshold": 0.1, "duration": 0},
    {"from": "Idle", "to": "Walk", "parameter": "Speed", "condition": "Greater", "threshold": 0.1, "duration": 0}]})";

class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        Log::SetConsoleEnabled(false);
        RegisterAnimationTypes();
        AssetDatabase& database = AssetDatabase::Current();
        // The result is kept and not asserted, because a fatal assertion cannot be used in a
        // constructor. Each test checks `loaded` first and prints `errors`.
        loaded = database.LoadTexts({{"anim/Walk", kWalk},
                                     {"anim/Kick", kKick},
                                     {"anim/Idle", kIdle},
                                     {"anim/Walker", kController}});
        errors = ::testing::PrintToString(database.errors());
        // The object names have to match the track paths, which start below the animator's object:
        // "Hips" and "Hips/Leg".
        GameObject& body = engine.scene().CreateObject("Body");
        Transform& hips = engine.scene().CreateObject("Hips", &body.transform()).transform();
        leg = &engine.scene().CreateObject("Leg", &hips).transform();
        // No clip keys the leg's position, so a test can check that this offset survives. The hips
        // stay at the origin, which makes their rest height 0.
        leg->SetLocalPosition({0.2f, -0.1f, 0});
        hipsBone = &hips;
        animator = &body.AddComponent<Animator>();
        animator->SetController(database.Find<AnimatorController>("anim/Walker"));
        // Set before the first frame. A speed below 0.1 would send the walk to idle at once.
        animator->SetFloat("Speed", 1.0f);
    }
    ~AnimatorTest() override {
        Time::SetTimeScale(1.0f);
        Log::SetConsoleEnabled(true);
    }

    // The angle from no rotation at all, in degrees and without a sign, so it does not tell a
    // forward swing from a backward one.
    float LegAngle() const { return math::Angle(math::kIdentity, leg->localRotation()); }
    void RunFor(float seconds) { engine.RunFor(seconds, 0.05f); }

    Engine engine;
    CaptureLogSink log;
    bool loaded = false;
    std::string errors;
    Transform* hipsBone = nullptr;
    Transform* leg = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, PlaysItsClipsOnTheNamedBonesAtItsSpeedInGameTime) {
    ASSERT_TRUE(loaded) << errors;
    EXPECT_EQ(animator->currentState(), "Walk");
    // Half of the way from 0 to the key at 0.5 s: 20 of 40 degrees, and 1.05 between 1 and 1.1 for
    // the hips.
    RunFor(0.25f);
    EXPECT_NEAR(LegAngle(), 20.0f, 0.1f) << "halfway to the first key";
    EXPECT_NEAR(hipsBone->localPosition().y, 1.05f, 1e-4f);
    EXPECT_EQ(leg->localPosition(), Vector3(0.2f, -0.1f, 0)) << "positions only where a clip keys them";
    RunFor(1.0f);
    EXPECT_NEAR(LegAngle(), 20.0f, 0.1f) << "it loops";

    animator->SetSpeed(2.0f);
    RunFor(0.1f);  // 0.2 s of clip: from 0.25 to 0.45
    EXPECT_NEAR(LegAngle(), 36.0f, 0.1f);

    Time::SetTimeScale(0.0f);
    RunFor(0.5f);
    EXPECT_NEAR(LegAngle(), 36.0f, 0.1f) << "paused game time holds it";
    Time::SetTimeScale(1.0f);
    animator->SetSpeed(0.0f);
    RunFor(0.5f);
    EXPECT_NEAR(LegAngle(), 36.0f, 0.1f) << "speed 0 holds it";
    animator->SetSpeed(1.0f);
    animator->SetEnabled(false);
    RunFor(0.5f);
    EXPECT_NEAR(LegAngle(), 36.0f, 0.1f) << "switched off, it leaves the pose";
    animator->SetEnabled(true);
    // From 0.45 to 0.5 s of the clip, where the key has 40 degrees. None of the time spent paused,
    // at speed 0 or disabled has been added.
    RunFor(0.05f);
    EXPECT_NEAR(LegAngle(), 40.0f, 0.1f);
}

// A bone destroyed between frames is left out from then on, while the others play on; the animator
// keeps no hold on a bone from one frame to the next.
TEST_F(AnimatorTest, BonesLeftAfterOneIsDestroyedPlayOn) {
    ASSERT_TRUE(loaded) << errors;
    RunFor(0.1f);
    Destroy(leg->gameObject());
    RunFor(0.05f);  // the leg goes at the end of this frame
    // The transform is gone with its object, so LegAngle() must not be called from here on.
    leg = nullptr;
    // Brings the walk to 0.25 s in total, where the hips are at 1.05.
    RunFor(0.1f);
    EXPECT_NEAR(hipsBone->localPosition().y, 1.05f, 1e-4f) << "the hips keep walking";
}

TEST_F(AnimatorTest, ATriggerCrossFadesIntoItsStateWhichReturnsAtItsExitTime) {
    ASSERT_TRUE(loaded) << errors;
    animator->SetTrigger("Attack");
    RunFor(0.05f);
    EXPECT_EQ(animator->currentState(), "Kick");
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_EQ(animator->GetFloat("Attack"), 0.0f) << "the trigger is used up";
    // The first frame began the fade, and this one covers 0.05 of its 0.1 s. The walk has reached
    // 0.1 s and 8 degrees, so the mix is (90 + 8) / 2 = 49.
    RunFor(0.05f);
    EXPECT_NEAR(LegAngle(), (90.0f + 8.0f) / 2.0f, 0.5f) << "halfway through the fade from the walk, which plays on";
    RunFor(0.1f);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_NEAR(LegAngle(), 90.0f, 0.1f);
    // The kick stood at 0.15 s, so this takes it to 0.45 s, past its length of 0.4 s.
    RunFor(0.3f);
    EXPECT_EQ(animator->currentState(), "Walk") << "back after one play of the kick";
}

TEST_F(AnimatorTest, ParametersChooseTheStateAndBonesTheClipLeavesOutHoldTheirRestPose) {
    ASSERT_TRUE(loaded) << errors;
    RunFor(0.25f);
    animator->SetFloat("Speed", 0.0f);
    RunFor(0.05f);
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_NEAR(LegAngle(), 0.0f, 0.01f);
    EXPECT_NEAR(hipsBone->localPosition().y, 0.0f, 1e-4f) << "where the hips stood before the animator ran";
    animator->SetFloat("Speed", 3.0f);
    RunFor(0.05f);
    EXPECT_EQ(animator->currentState(), "Walk");

    // An unknown name gives a warning with the object's name. Comparing the whole list also shows
    // that nothing before it warned.
    animator->SetTrigger("Jump");
    EXPECT_EQ(log.Texts(LogLevel::Warning), std::vector<std::string>{"Animator: no parameter \"Jump\" on Body"});
}

// After quiet frames with nothing to take, whatever comes next is still seen: a state played from
// outside leaves at its exit time in game time (held across a pause), and parameters and triggers set
// later still choose the state.
TEST_F(AnimatorTest, TransitionsAreFoundWhateverQuietFramesCameBefore) {
    ASSERT_TRUE(loaded) << errors;
    RunFor(0.5f);
    animator->Play("Kick");
    Time::SetTimeScale(0.0f);
    RunFor(1.0f);
    EXPECT_EQ(animator->currentState(), "Kick") << "paused game time holds it";
    Time::SetTimeScale(1.0f);
    // The paused second does not count, so the kick is at 0.3 of 0.4 s. The next 0.15 s take it
    // past the end.
    RunFor(0.3f);
    EXPECT_EQ(animator->currentState(), "Kick");
    RunFor(0.15f);
    EXPECT_EQ(animator->currentState(), "Walk") << "played once, it leaves at its exit time";

    RunFor(0.5f);
    animator->SetFloat("Speed", 0.0f);
    RunFor(0.05f);
    EXPECT_EQ(animator->currentState(), "Idle");
    RunFor(0.5f);
    // Fired from idle this time, which the "*" transition covers as well.
    animator->SetTrigger("Attack");
    RunFor(0.05f);
    EXPECT_EQ(animator->currentState(), "Kick");
}

}  // namespace
}  // namespace platform
