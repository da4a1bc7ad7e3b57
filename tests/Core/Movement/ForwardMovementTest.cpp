/*
 * Checks movers that change their transform directly, without a physics body: one that flies along
 * a direction and one that homes in on a target. The tests set direction, speed and range, start
 * the mover, step the engine by fixed frames and compare positions, facing and range events with
 * values worked out by hand. Starting a mover stores the place from which its range is measured
 * and wipes its trail; stopping wipes the trail again. Turning towards the direction goes on even
 * while a mover is stopped. Most steps are 0.25 s, which binary floats hold exactly, so tests can
 * check limits to the very frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "Core/Movement/ForwardMovement.h"
#include "Core/Movement/TargetMovement.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/Engine.h"

namespace Core::Movement {
namespace {

using platform::Vector3;
namespace math = platform::math;

// The authored fields a test sets directly.
struct Forward : ForwardMovement {
    using BaseMovement::_autoStart;
    using BaseMovement::_trail;
    using ForwardMovement::_rotateToDirection;
};
// Adds nothing, as the homing tests get by with the public setters.
struct Target : TargetMovement {};

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class ForwardMovementTest : public ::testing::Test {
protected:
    // Each call makes a new object, so movers in one test do not share state. The position is set
    // before the component is added, so the mover is already in place when it is created.
    template <class T = Forward>
    T& Mover(const Vector3& position = {0, 0, 0}) {
        platform::GameObject& object = engine.scene().CreateObject("Mover");
        object.transform().SetPosition(position);
        return object.AddComponent<T>();
    }
    // Counts MaxDistanceReached per frame.
    std::vector<int> RangeEventsPerFrame(ForwardMovement& mover, int frames, float frameTime) {
        int raised = 0;
        // The handler refers to the local counter, so it must be unsubscribed before this function
        // returns; otherwise a later frame would write to a variable that no longer exists.
        const platform::EventToken token = mover.MaxDistanceReached += [&] { ++raised; };
        std::vector<int> perFrame;
        for (int i = 0; i < frames; ++i) {
            // Reset before each frame, so an entry counts the events of its own frame and not the
            // running total.
            raised = 0;
            engine.Frame(frameTime);
            perFrame.push_back(raised);
        }
        mover.MaxDistanceReached.Unsubscribe(token);
        return perFrame;
    }

    platform::Engine engine;
};

TEST_F(ForwardMovementTest, StepsAlongTheUnnormalisedDirectionTimesSpeed) {
    struct Case {
        Vector3 direction;
        float speed;
        Vector3 afterHalfASecond;
    };
    // The expected place is direction * speed * 0.5 s. In the last row that is (0, 0.6, 0.8) * 5 *
    // 0.5 = (0, 1.5, 2).
    const Case cases[] = {
        {{0, 0, -1}, 2.0f, {0, 0, -1}},  // the default direction
        {{2, 0, 0}, 1.0f, {1, 0, 0}},    // length 2 goes twice as far
        {{0, 0.6f, 0.8f}, 5.0f, {0, 1.5f, 2.0f}},
    };
    for (const Case& c : cases) {
        Forward& mover = Mover();
        mover.direction = c.direction;
        mover.SetSpeed(c.speed);
        mover.StartMovement();
        engine.Frame(0.25f);
        engine.Frame(0.25f);
        ExpectNear(mover.transform().position(), c.afterHalfASecond);
        EXPECT_EQ(mover.direction, c.direction) << "no gravity: the direction is kept as given";
        platform::Destroy(mover.gameObject());
    }
}

TEST_F(ForwardMovementTest, AStoppedMoverStaysAndRaisesNothingButStillTurnsToItsDirection) {
    Forward& mover = Mover({0, 0, 5});
    mover.SetSpeed(3.0f);
    // The mover stands 5 from the origin with a range of 1, yet raises nothing, because the range
    // is not checked until it has been started.
    mover.maxDistance = 1.0f;
    mover.direction = {1, 0, 0};
    EXPECT_EQ(RangeEventsPerFrame(mover, 2, 0.25f), (std::vector<int>{0, 0}));
    EXPECT_EQ(mover.transform().position(), Vector3(0, 0, 5));
    ExpectNear(mover.transform().forward(), {1, 0, 0});

    // With turning switched off the new direction is ignored and the mover keeps facing along x.
    mover._rotateToDirection = false;
    mover.direction = {0, 0, 1};
    engine.Frame(0.25f);
    ExpectNear(mover.transform().forward(), {1, 0, 0});

    mover._rotateToDirection = true;
    // Started and stopped with no frame between, so the position must not change, while the next
    // frame still turns the mover to the direction set above.
    mover.StartMovement();
    mover.StopMovement();
    engine.Frame(0.25f);
    EXPECT_FALSE(mover.isMoving());
    EXPECT_EQ(mover.transform().position(), Vector3(0, 0, 5));
    ExpectNear(mover.transform().forward(), {0, 0, 1});
}

TEST_F(ForwardMovementTest, AStoppedMoverFacesItsDirectionUnderATurningParentAndOtherwiseMovesNothing) {
    platform::GameObject& carrier = engine.scene().CreateObject("Carrier");
    Forward& mover = Mover();
    // Gives the mover a parent and a child, so that its world rotation differs from its local one
    // once the carrier turns.
    mover.transform().SetParent(&carrier.transform(), true);
    engine.scene().CreateObject("Mesh", &mover.transform());
    mover.direction = {1, 0, 0};
    engine.Frame(0.25f);
    ExpectNear(mover.transform().forward(), {1, 0, 0});

    // The scene counts placement changes, so an equal count after two more frames shows that the
    // mover wrote nothing, not even the same rotation again.
    const std::uint64_t changes = engine.scene().transformChanges();
    engine.Frame(0.25f);
    engine.Frame(0.25f);
    EXPECT_EQ(engine.scene().transformChanges(), changes) << "facing the same way: no placement written";

    // Turning the carrier swings the mover along, though the mover's direction has not changed.
    // Skipping the turn is therefore right only when the actual world facing already matches;
    // comparing the direction with last frame's would miss this case and the next one.
    carrier.transform().SetRotation(math::Euler(0, 90, 0));
    engine.Frame(0.25f);
    ExpectNear(mover.transform().forward(), {1, 0, 0});  // turned back against its carrier's turn

    mover.transform().SetRotation(math::Euler(0, 30, 0));
    engine.Frame(0.25f);
    ExpectNear(mover.transform().forward(), {1, 0, 0});  // turned back after another turned it

    mover.direction = {0, 0, -1};
    engine.Frame(0.25f);
    ExpectNear(mover.transform().forward(), {0, 0, -1});
}

TEST_F(ForwardMovementTest, TheRangeEventIsRaisedStrictlyBeyondMaxDistanceAndEveryFrameAfter) {
    // Starting at z = 10 shows that the distance is taken from the start position and not from the
    // origin.
    Forward& mover = Mover({0, 0, 10});
    mover.direction = {0, 0, 1};
    mover.SetSpeed(1.0f);
    mover.SetRange(1.0f);
    mover.StartMovement();
    // 0.25 per frame: exactly at 1.0 after four frames, which is not beyond.
    EXPECT_EQ(RangeEventsPerFrame(mover, 6, 0.25f), (std::vector<int>{0, 0, 0, 0, 1, 1}));

    // A new start measures from the new place.
    Forward& again = Mover({0, 0, 0});
    again.direction = {0, 0, 1};
    again.SetSpeed(1.0f);
    again.SetRange(0.5f);
    again.StartMovement();
    engine.Frame(0.25f);
    // Starting a moving mover again moves its start position to z = 0.25, so the range of 0.5 is
    // passed in the third frame from here, at a distance of 0.75. Measured from the old start it
    // would have been the second.
    again.StartMovement();
    EXPECT_EQ(again.startPosition(), Vector3(0, 0, 0.25f));
    EXPECT_EQ(RangeEventsPerFrame(again, 3, 0.25f), (std::vector<int>{0, 0, 1}));
}

TEST_F(ForwardMovementTest, NoRangeMeansNoEventHoweverFar) {
    Forward& mover = Mover();
    mover.direction = {0, 0, 1};
    mover.SetSpeed(100.0f);
    mover.StartMovement();
    // No range was set. The mover covers 100 * 0.25 = 25 each frame, 75 in all, without an event.
    EXPECT_EQ(RangeEventsPerFrame(mover, 3, 0.25f), (std::vector<int>{0, 0, 0}));
    EXPECT_FLOAT_EQ(mover.transform().position().z, 75.0f);
}

TEST_F(ForwardMovementTest, GravityBendsAHorizontalShotDownAndSpeedsItUp) {
    Forward& shot = Mover({0, 10, 0});
    shot.useGravity = true;
    shot.direction = {0, 0, 1};
    shot.SetSpeed(10.0f);
    shot.StartMovement();
    const float dt = 0.02f;
    // Taken from the physics settings instead of written as a number, so the test follows whatever
    // gravity is configured.
    const float g = std::fabs(platform::Physics::gravity().y);
    Vector3 expectedPosition{0, 10, 0};
    for (int frame = 1; frame <= 5; ++frame) {
        engine.Frame(dt);
        // Under gravity the mover splits its velocity into a unit direction and a speed each
        // frame, so only their product can be compared with the expected velocity. The sideways
        // part stays 10, while the downward part grows by g * dt per frame.
        const Vector3 velocity = shot.direction * shot.speed();
        EXPECT_NEAR(velocity.y, -g * dt * frame, 1e-4f) << "frame " << frame;
        EXPECT_NEAR(velocity.z, 10.0f, 1e-4f);
        EXPECT_NEAR(shot.speed(), std::sqrt(100.0f + std::pow(g * dt * frame, 2.0f)), 1e-4f);
        // Gravity is applied before the move, so each step uses the new velocity. After five
        // frames the drop is (1 + 2 + 3 + 4 + 5) * g * dt * dt, that is 15 * g * dt * dt.
        expectedPosition += velocity * dt;
    }
    ExpectNear(shot.transform().position(), expectedPosition, 1e-4f);
    ExpectNear(shot.transform().forward(), math::Normalize(shot.direction));
}

TEST_F(ForwardMovementTest, ASpeedThatFallsToNothingZeroesTheDirectionForOneFrame) {
    const float dt = 0.25f;
    const float g = std::fabs(platform::Physics::gravity().y);
    Forward& ball = Mover({0, 10, 0});
    ball.useGravity = true;
    ball.direction = {0, 1, 0};
    ball.SetSpeed(g * dt);  // gravity takes exactly this much off in one frame
    ball.StartMovement();
    engine.Frame(dt);  // at the top
    // A velocity of zero has no direction to normalise, so the direction becomes zero. The
    // position does not change either, because the move uses the velocity after gravity.
    EXPECT_EQ(ball.direction, math::kZero);
    EXPECT_LE(ball.speed(), 1e-5f);
    EXPECT_EQ(ball.transform().position(), Vector3(0, 10, 0));
    ExpectNear(ball.transform().forward(), {0, 0, 1});  // no direction, no turn

    // A zero direction does not leave the mover stuck: gravity is added to the zero velocity,
    // which gives g * dt straight down, and the ball falls g * dt * dt in this frame.
    engine.Frame(dt);  // starts again from g dt
    ExpectNear(ball.direction, {0, -1, 0});
    EXPECT_NEAR(ball.speed(), g * dt, 1e-5f);
    EXPECT_NEAR(ball.transform().position().y, 10.0f - g * dt * dt, 1e-5f);
}

TEST_F(ForwardMovementTest, StartingAndStoppingWipeTheTrailAndAutoStartStartsAtCreation) {
    platform::GameObject& object = engine.scene().CreateObject("Shot");
    // Made inactive so that Awake waits until the fields below are set; on an active object it
    // would run as the component is added and miss the auto start.
    object.SetActive(false);
    auto& trail = object.AddComponent<platform::TrailRenderer>();
    // With no minimum distance the trail can add a point even when the object has hardly moved.
    trail.minVertexDistance = 0.0f;
    auto& shot = object.AddComponent<Forward>();
    shot._trail = &trail;
    shot._autoStart = true;
    shot.direction = {0, 0, 1};
    shot.SetSpeed(1.0f);
    object.SetActive(true);
    EXPECT_TRUE(shot.isMoving()) << "started in Awake";

    for (int i = 0; i < 3; ++i)
        engine.Frame(0.25f);
    ASSERT_GT(trail.positionCount(), 1u);
    shot.StopMovement();
    EXPECT_EQ(trail.positionCount(), 0u);
    // The trail goes on recording while the mover is stopped, which gives the following start
    // something to wipe.
    engine.Frame(0.25f);
    ASSERT_GT(trail.positionCount(), 0u);
    shot.StartMovement();
    EXPECT_EQ(trail.positionCount(), 0u);

    Forward& noTrail = Mover();
    noTrail.StartMovement();  // a missing trail is skipped
    noTrail.StopMovement();
    EXPECT_FALSE(noTrail.isMoving());
}

TEST_F(ForwardMovementTest, TargetMovementHomesInOnItsTarget) {
    Target& seeker = Mover<Target>();
    seeker.SetSpeed(1.0f);
    seeker.StartMovement();
    engine.Frame(0.25f);
    EXPECT_EQ(seeker.transform().position(), Vector3(0, 0, 0)) << "no target: it stays";

    platform::GameObject& hero = engine.scene().CreateObject("Hero");
    hero.transform().SetPosition({3, 0, 4});
    // The activation distance is left at its default, the largest float, so a target is followed
    // however far away it is.
    seeker.SetTarget(&hero.transform());
    EXPECT_EQ(seeker.ActivateDistance(), std::numeric_limits<float>::max());
    engine.Frame(0.25f);
    // The hero is 5 away, and (3, 0, 4) / 5 = (0.6, 0, 0.8). The direction is normalised here, so
    // a frame moves speed * 0.25 = 0.25 along it, to (0.15, 0, 0.2).
    ExpectNear(seeker.direction, {0.6f, 0, 0.8f});
    ExpectNear(seeker.transform().position(), {0.15f, 0, 0.2f});
    ExpectNear(seeker.transform().forward(), {0.6f, 0, 0.8f});
}

TEST_F(ForwardMovementTest, TargetMovementWaitsUntilTheTargetIsWithinItsActivationDistance) {
    Target& seeker = Mover<Target>();
    seeker.direction = {0, 0, -1};
    seeker.SetSpeed(1.0f);
    seeker.SetRange(0.1f);
    seeker.SetActivateDistance(2.0f);
    platform::GameObject& hero = engine.scene().CreateObject("Hero");
    hero.transform().SetPosition({0, 0, 5});
    seeker.SetTarget(&hero.transform());
    seeker.StartMovement();
    // Moved after the start, so the mover is 1 away from its start position with a range of 0.1.
    // The target is 4 away and the activation distance is 2, so it waits, and a waiting mover does
    // not check its range.
    seeker.transform().SetPosition({0, 0, 1});  // out of range already, but standing still
    EXPECT_EQ(RangeEventsPerFrame(seeker, 2, 0.25f), (std::vector<int>{0, 0}));
    EXPECT_EQ(seeker.transform().position(), Vector3(0, 0, 1));
    EXPECT_EQ(seeker.direction, Vector3(0, 0, -1)) << "keeps its last direction";

    // The limit is inclusive: from z = 1 to z = 3 is exactly 2, and the mover sets off. The same
    // frame raises the range event, since it is now 1.25 from its start.
    hero.transform().SetPosition({0, 0, 3});  // exactly at the activation distance
    EXPECT_EQ(RangeEventsPerFrame(seeker, 1, 0.25f), (std::vector<int>{1}));
    ExpectNear(seeker.transform().position(), {0, 0, 1.25f});
    ExpectNear(seeker.direction, {0, 0, 1});

    // With the target in the same place there is no vector to normalise, so the direction becomes
    // zero instead of an invalid value.
    hero.transform().SetPosition(seeker.transform().position());
    engine.Frame(0.25f);
    EXPECT_EQ(seeker.direction, math::kZero) << "on the target: no direction";
}

}  // namespace
}  // namespace Core::Movement
