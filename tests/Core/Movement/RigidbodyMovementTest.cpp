/*
 * Checks movers that work through a physics body, and a plain one that shifts its transform each
 * frame. The straight mover sets the body's velocity again in every physics step, while the
 * parabolic one sets it once at the start and then leaves the flight to gravity. Both bring the
 * body to rest when stopped. The fixture puts each body at a height of 50 and hands it to its
 * mover, and the tests start the movers, run single steps and compare the body's velocity,
 * position and facing.
 */
#include <gtest/gtest.h>

#include "Core/Movement/ForwardMovementRigidbody.h"
#include "Core/Movement/Movement.h"
#include "Core/Movement/ParabolicMovementRigidbody.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"

namespace Core::Movement {
namespace {

using platform::Rigidbody;
using platform::Vector3;
namespace math = platform::math;

// Makes the inherited fields public, so that a test can set the body and the turning directly
// instead of loading them from content.
struct Straight : ForwardMovementRigidbody {
    using ForwardMovementRigidbody::_rigidbody;
    using ForwardMovementRigidbody::_rotateToDirection;
};
struct Lob : ParabolicMovementRigidbody {
    using ParabolicMovementRigidbody::_rigidbody;
    using ParabolicMovementRigidbody::_rotateToDirection;
};

void ExpectClose(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class RigidbodyMovementTest : public ::testing::Test {
protected:
    // A body high above the ground, so that nothing but the movement and gravity acts on it.
    template <class T>
    T& Mover(bool gravity) {
        platform::GameObject& object = engine.scene().CreateObject("Shell");
        object.transform().SetPosition({0, 50, 0});
        auto& body = object.AddComponent<Rigidbody>();
        body.SetUseGravity(gravity);
        auto& mover = object.AddComponent<T>();
        // The mover does not look for the body on its own object; a mover without this assignment
        // has nothing to move.
        mover._rigidbody = &body;
        return mover;
    }
    void Step() { engine.Frame(kStep); }

    // One frame of this length runs one physics step, which the expected values below count on.
    static constexpr float kStep = 0.02f;
    platform::Engine engine;
};

TEST_F(RigidbodyMovementTest, ForwardMovementRigidbodySetsTheVelocityEachPhysicsStepWhileMoving) {
    Straight& mover = Mover<Straight>(false);
    Rigidbody& body = *mover._rigidbody;
    mover.SetDirection({1, 0, 0});
    mover.SetSpeed(4.0f);
    // Gives the body a velocity of its own, so that a stopped mover interfering with it would be
    // noticed.
    body.SetVelocity({0, 0, 1});
    Step();
    EXPECT_EQ(body.velocity(), Vector3(0, 0, 1)) << "stopped: the body is left alone";

    mover.StartMovement();
    Step();
    EXPECT_EQ(body.velocity(), Vector3(4, 0, 0));
    // The z part comes from the step before the start, 1 * 0.02. The x part, 4 * 0.02 = 0.08,
    // shows that the velocity is set before the body is moved in the same step.
    ExpectClose(body.position(), {4 * kStep, 50, 1 * kStep});
    body.SetVelocity({0, 3, 0});  // something else pushed it: the next step sets it again
    Step();
    EXPECT_EQ(body.velocity(), Vector3(4, 0, 0));

    mover.StopMovement();
    // Stopping clears the velocity at once, without waiting for the next physics step.
    EXPECT_EQ(body.velocity(), math::kZero);
    EXPECT_FALSE(mover.isMoving());
}

TEST_F(RigidbodyMovementTest, ForwardMovementRigidbodyTurnsTheBodyOnlyWhenAskedAndGivenADirection) {
    Straight& mover = Mover<Straight>(false);
    Rigidbody& body = *mover._rigidbody;
    mover.SetDirection({0, 0, -1});
    Step();
    ExpectClose(body.transform().forward(), {0, 0, 1});  // not asked to turn

    mover._rotateToDirection = true;
    Step();
    ExpectClose(body.transform().forward(), {0, 0, -1});  // turns while stopped too
    // A zero direction gives nothing to face, so the body keeps its last rotation.
    mover.SetDirection(math::kZero);
    Step();
    ExpectClose(body.transform().forward(), {0, 0, -1});
}

TEST_F(RigidbodyMovementTest, ParabolicMovementLaunchesOnceWithGravityAndFollowsItsVelocity) {
    // The body starts without gravity, so the check after the launch can tell that StartMovement
    // turned it on.
    Lob& lob = Mover<Lob>(false);
    Rigidbody& body = *lob._rigidbody;
    lob._rotateToDirection = true;
    lob.SetDirection(math::Normalize(Vector3(0, 1, 1)));
    lob.SetSpeed(10.0f);
    lob.StartMovement();
    EXPECT_TRUE(body.useGravity()) << "switched on for the flight";
    const Vector3 launch = math::Normalize(Vector3(0, 1, 1)) * 10.0f;
    EXPECT_EQ(body.velocity(), launch);

    for (int i = 0; i < 10; ++i)
        Step();
    // Ten steps of 0.02 s add 0.2 s of gravity to the launch velocity; nothing sets the velocity
    // again in flight.
    const Vector3 expected = launch + platform::Physics::gravity() * (10 * kStep);
    ExpectClose(body.velocity(), expected);
    // Turned along the velocity it had when its step ran (before gravity changed it once more).
    const Vector3 beforeLastStep = expected - platform::Physics::gravity() * kStep;
    ExpectClose(body.transform().forward(), math::Normalize(beforeLastStep));

    lob.StopMovement();
    EXPECT_EQ(body.velocity(), math::kZero);
    // Stopping resets the velocity but not the gravity switch.
    EXPECT_TRUE(body.useGravity()) << "a stopped shell still falls";
}

TEST_F(RigidbodyMovementTest, ChangingTheSpeedInFlightChangesNothingUntilTheNextLaunch) {
    Lob& changed = Mover<Lob>(true);
    // A second shell with the same launch serves as the reference, so the flight can be compared
    // exactly without computing it.
    Lob& untouched = Mover<Lob>(true);
    for (Lob* lob : {&changed, &untouched}) {
        lob->SetDirection({0, 0, 1});
        lob->SetSpeed(5.0f);
        lob->StartMovement();
    }
    Step();
    changed.SetSpeed(50.0f);
    for (int i = 0; i < 5; ++i)
        Step();
    EXPECT_EQ(changed._rigidbody->velocity(), untouched._rigidbody->velocity());
    EXPECT_EQ(changed._rigidbody->position(), untouched._rigidbody->position());

    // A new launch replaces the velocity completely: the fall gathered so far is gone and the new
    // speed of 50 applies.
    changed.StartMovement();
    EXPECT_EQ(changed._rigidbody->velocity(), Vector3(0, 0, 50));
}

TEST_F(RigidbodyMovementTest, AMoverWithoutItsBodyDoesNothing) {
    Lob& lob = Mover<Lob>(false);
    Straight& straight = Mover<Straight>(false);
    // The body is still on the object, but the movers no longer refer to it; starting, stepping
    // and stopping must all cope with the null reference.
    lob._rigidbody = nullptr;
    straight._rigidbody = nullptr;
    lob.StartMovement();
    straight.StartMovement();
    Step();
    lob.StopMovement();
    straight.StopMovement();
    EXPECT_FALSE(lob.isMoving());
}

TEST_F(RigidbodyMovementTest, MovementMovesAtItsVectorEveryFrameOfGameTime) {
    platform::GameObject& cloud = engine.scene().CreateObject("Cloud");
    cloud.transform().SetPosition({1, 2, 3});
    auto& movement = cloud.AddComponent<Movement>();
    movement.movementVector = {0, 0, -4};
    engine.Frame(0.25f);
    engine.Frame(0.25f);
    // Two frames of 0.25 s at -4 move the cloud by -2 along z, from 3 to 1.
    EXPECT_EQ(cloud.transform().position(), Vector3(1, 2, 1));
    // At a time scale of 0 a frame lasts no game time, so the same vector moves the cloud by
    // nothing.
    platform::Time::SetTimeScale(0.0f);
    engine.Frame(0.25f);
    EXPECT_EQ(cloud.transform().position(), Vector3(1, 2, 1));
}

}  // namespace
}  // namespace Core::Movement
