/*
 * Tests single muscles without a ragdoll controller, so each one is stepped by its own component.
 * A hit pushes the rigid body and takes part of the pin weight; as the engine runs, the pin pulls
 * the muscle back to its rest pose under the enemy and grows back to 1. The cases cover pinned,
 * unpinned and kinematic muscles, and one that has no rigid body.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/packages/ragdoll/MuscleCollision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Engine.h"

namespace platform {
namespace {

// Compares each component separately, so a failure names the axis that is off.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class MuscleCollisionTest : public ::testing::Test {
protected:
    MuscleCollisionTest() : body(engine.scene().CreateObject("Enemy")) {
        Log::SetConsoleEnabled(false);
        body.transform().SetPosition({0, 5, 0});
    }
    ~MuscleCollisionTest() override { Log::SetConsoleEnabled(true); }

    // A muscle of radius 0.25 at `local` under the enemy's object.
    MuscleCollision& Muscle(const std::string& name, const Vector3& local, bool withBody = true) {
        GameObject& object = engine.scene().CreateObject(name, &body.transform());
        object.transform().SetLocalPosition(local);
        object.AddComponent<SphereCollider>().SetRadius(0.25f);
        // The body has to be there before the muscle component is added, because the muscle looks
        // for it at once and logs an error if there is none.
        if (withBody) object.AddComponent<Rigidbody>();
        return object.AddComponent<MuscleCollision>();
    }
    void RunFor(float seconds) { engine.RunFor(seconds, 0.02f); }

    Engine engine;
    CaptureLogSink log;
    GameObject& body;
};

TEST_F(MuscleCollisionTest, AHitPushesTheBodyAtThePointItLandsAndLoosensThePin) {
    MuscleCollision& chest = Muscle("Chest", {0, 1, 0});
    Rigidbody& rigidbody = *chest.rigidbody();
    ASSERT_EQ(&rigidbody, chest.GetComponent<Rigidbody>());
    rigidbody.SetMass(2.0f);
    // An impulse of 4 on a mass of 2 gives a speed of 2, and the first argument of 20 takes 0.2
    // from the pin.
    chest.Hit(20.0f, {0, 0, 4}, chest.transform().position());
    EXPECT_EQ(rigidbody.velocity(), Vector3(0, 0, 2)) << "an impulse over the mass";
    EXPECT_EQ(rigidbody.angularVelocity(), math::kZero) << "through the centre: no spin";
    EXPECT_FLOAT_EQ(chest.pinWeight(), 0.8f);

    chest.Hit(20.0f, {0, 0, 4}, chest.transform().position() + Vector3(0, 0.2f, 0));
    EXPECT_GT(math::Magnitude(rigidbody.angularVelocity()), 0.0f) << "off the centre: it spins";
    // A hit of 200 would take 2 from a pin that is already below 1, so the weight has to be
    // clamped at 0.
    chest.Hit(200.0f, math::kZero, math::kZero);
    EXPECT_EQ(chest.pinWeight(), 0.0f) << "the pin cannot go below nothing";
}

TEST_F(MuscleCollisionTest, APinnedMuscleComesBackToItsPoseWhileThePinGrowsBack) {
    MuscleCollision& head = Muscle("Head", {0, 1.5f, 0});
    RunFor(0.2f);
    ExpectNear(head.transform().localPosition(), {0, 1.5f, 0}, 1e-4f);  // held against gravity

    head.Hit(50.0f, {3, 0, 0}, head.transform().position());
    EXPECT_FLOAT_EQ(head.pinWeight(), 0.5f);
    RunFor(0.1f);
    EXPECT_GT(head.transform().localPosition().x, 0.1f) << "knocked out of its pose";
    // The pin regains 0.5 per second: 0.5 + 0.1 * 0.5 = 0.55.
    EXPECT_NEAR(head.pinWeight(), 0.55f, 1e-4f);
    RunFor(1.0f);
    // After 1.1 seconds the sum would be 1.05, so exactly 1 shows that the weight is capped.
    EXPECT_EQ(head.pinWeight(), 1.0f);
    ExpectNear(head.transform().localPosition(), {0, 1.5f, 0}, 1e-3f);
}

TEST_F(MuscleCollisionTest, APinnedMuscleKeepsItsPoseWhileItsBodyWalks) {
    MuscleCollision& head = Muscle("Head", {0, 1.5f, 0});
    // Fifty steps of 0.05 carry the enemy 2.5 along z. The muscle must keep its local place and
    // arrive at height 5 + 1.5 = 6.5 in the world.
    for (int i = 0; i < 50; ++i) {
        body.transform().SetPosition(body.transform().position() + Vector3(0, 0, 0.05f));
        engine.Frame(0.02f);
    }
    ExpectNear(head.transform().localPosition(), {0, 1.5f, 0}, 1e-3f);
    ExpectNear(head.transform().position(), {0, 6.5f, 2.5f}, 1e-3f);
}

TEST_F(MuscleCollisionTest, AnUnpinnedMuscleFallsAndLiesOnTheRoad) {
    MuscleCollision& arm = Muscle("Arm", {1, 0, 0});
    arm.SetPinned(false);
    EXPECT_EQ(arm.pinWeight(), 0.0f);
    RunFor(3.0f);
    EXPECT_EQ(arm.pinWeight(), 0.0f) << "no pin grows back";
    // A sphere of radius 0.25 that lies on the road has its centre 0.25 above it.
    EXPECT_NEAR(arm.transform().position().y, 0.25f, 1e-3f);
    EXPECT_TRUE(arm.rigidbody()->IsSleeping());

    arm.ReturnToRestPose();
    EXPECT_EQ(arm.transform().localPosition(), Vector3(1, 0, 0));
    EXPECT_EQ(arm.rigidbody()->velocity(), math::kZero);
    arm.SetPinned(true);
    // Growing from 0 to 1 at 0.5 per second takes 2 seconds, so this leaves some margin.
    RunFor(2.5f);
    EXPECT_EQ(arm.pinWeight(), 1.0f);
}

TEST_F(MuscleCollisionTest, AFrozenMuscleStaysWhereItIs) {
    MuscleCollision& leg = Muscle("Leg", {0, 0.5f, 0});
    leg.rigidbody()->SetIsKinematic(true);
    const Vector3 before = leg.transform().position();
    leg.Hit(20.0f, {0, 0, 10}, before);
    RunFor(0.5f);
    EXPECT_EQ(leg.transform().position(), before);
    // At the usual rate the half second would have brought the pin back to 1, so 0.8 shows that
    // growth stops while the body is kinematic.
    EXPECT_FLOAT_EQ(leg.pinWeight(), 0.8f) << "no pin regained while frozen";
}

TEST_F(MuscleCollisionTest, AMuscleWithoutARigidBodySaysSoAndAHitOnlyLoosensItsPin) {
    MuscleCollision& tail = Muscle("Tail", {0, 0, -1}, false);
    // Logged as soon as the component is added: no frame has run yet.
    EXPECT_EQ(log.Texts(LogLevel::Error),
              std::vector<std::string>{"[MuscleCollision] There is no Rigidbody on Tail"});
    EXPECT_EQ(tail.rigidbody(), nullptr);
    tail.Hit(20.0f, {0, 0, 1}, math::kZero);
    EXPECT_FLOAT_EQ(tail.pinWeight(), 0.8f);
}

}  // namespace
}  // namespace platform
