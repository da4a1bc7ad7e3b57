/*
 * Runs bodies through simulated time and compares their position and velocity with values from the
 * equations of motion. The first tests cover motion: gravity, friction, time settings, forces and
 * explosions. The later ones cover which body a collider belongs to, because that decides what a
 * body rests on: it stops when the lowest point of its own colliders meets the ground at y = 0.
 * Destroyed objects and components leave at the end of a frame, so a Step has to come between
 * Destroy and reading its effect.
 */
#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

#include "PhysicsTestScene.h"
#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"

namespace platform::testing {
namespace {

class RigidbodyTest : public PhysicsTest {
protected:
    // Builds a sphere first and adds the body to its object afterwards, so the collider is already
    // there when the body arrives. With the default radius such a body rests at y = 0.5.
    Rigidbody& Body(const Vector3& position, float radius = 0.5f) {
        SphereCollider& sphere = Sphere("Body", position, radius);
        return sphere.gameObject().AddComponent<Rigidbody>();
    }
};

TEST_F(RigidbodyTest, FallsWithGravityAndComesToRestOnTheGround) {
    Rigidbody& body = Body({0, 10, 0});
    Step();
    // One semi-implicit step: v = g dt, then x += v dt.
    EXPECT_NEAR(body.velocity().y, -9.81f * 0.02f, 1e-5f);
    EXPECT_NEAR(body.position().y, 10.0f - 9.81f * 0.02f * 0.02f, 1e-5f);
    float lowest = 10.0f;
    // Falling 9.5 m takes about 1.4 s, some 70 steps of 0.02 s; the rest of the 150 gives the body
    // time to settle and fall asleep. The lowest point is tracked on the way, since a dip into the
    // ground that is corrected later would not show in the final position.
    for (int i = 0; i < 150; ++i) {
        Step();
        lowest = std::min(lowest, body.position().y);
    }
    EXPECT_GE(lowest, 0.5f - 1e-4f) << "the sphere's bottom never goes below the ground";
    EXPECT_NEAR(body.position().y, 0.5f, 1e-4f);
    // Exact, not near: a resting body has its velocity set to zero, with no remainder left to
    // creep on.
    EXPECT_EQ(body.velocity(), math::kZero);
    EXPECT_TRUE(body.IsSleeping());
}

TEST_F(RigidbodyTest, FollowsAChangedFixedStep) {
    Rigidbody& body = Body({0, 10, 0});
    Time::SetFixedDeltaTime(0.01f);
    Step();  // two steps of 0.01 s: x falls by g (0.01)^2 (1 + 2)
    EXPECT_NEAR(body.velocity().y, -9.81f * 0.02f, 1e-5f);
    // The velocity is the same as after one step of 0.02 s, so the position is what tells them
    // apart: a fall of 0.00294 here against 0.00392 for the single step.
    EXPECT_NEAR(body.position().y, 10.0f - 9.81f * 3e-4f, 1e-5f);
}

TEST_F(RigidbodyTest, SlidesToAStopOnTheGroundByFriction) {
    Rigidbody& body = Body({0, 0.5f, 0});
    body.SetVelocity({3, 0, 0});
    for (int i = 0; i < 100; ++i)
        Step();  // 3 m/s lost at 0.6 g takes about 0.51 s
    EXPECT_EQ(body.velocity(), math::kZero);
    // Stopping distance v^2 / (2 * friction * g), about 0.76 m. The wide tolerance allows for
    // stepping: lowering the speed before moving falls short by about half a step's travel, 3 *
    // 0.02 / 2 = 0.03 m.
    EXPECT_NEAR(body.position().x, 3.0f * 3.0f / (2.0f * Rigidbody::kGroundFriction * 9.81f), 0.05f);
    EXPECT_NEAR(body.position().y, 0.5f, 1e-4f);
}

TEST_F(RigidbodyTest, StopsAtTimeScaleZeroAndFollowsGravityAndKinematicSettings) {
    Rigidbody& falling = Body({0, 10, 0});
    Rigidbody& kinematic = Body({5, 10, 0});
    kinematic.SetIsKinematic(true);
    Rigidbody& floating = Body({10, 10, 0});
    floating.SetUseGravity(false);
    // Set after the bodies were made and before the first step, so that step already uses it: 20 *
    // 0.02 = 0.4.
    Physics::SetGravity({0, -20, 0});
    Step();
    // A copy, so it keeps the position from before the pause while the body goes on.
    const Vector3 paused = falling.position();
    EXPECT_NEAR(falling.velocity().y, -0.4f, 1e-5f);

    Time::SetTimeScale(0.0f);
    for (int i = 0; i < 10; ++i)
        Step();
    // Compared exactly: with time stopped, not even a tiny movement may add up over the ten
    // frames.
    EXPECT_EQ(falling.position(), paused);
    Time::SetTimeScale(1.0f);
    Step();
    EXPECT_LT(falling.position().y, paused.y);
    EXPECT_EQ(kinematic.position(), Vector3(5, 10, 0));
    EXPECT_EQ(floating.position(), Vector3(10, 10, 0));

    kinematic.SetIsKinematic(false);  // a ragdoll let go
    Step();
    const Vector3 released = kinematic.position();
    EXPECT_LT(released.y, 10.0f);
    kinematic.SetIsKinematic(true);  // and frozen again
    Step();
    // Freezing must hold the body where it is at that moment, neither letting it fall on with the
    // speed it gained nor putting it back at y = 10.
    EXPECT_EQ(kinematic.position(), released);
}

TEST_F(RigidbodyTest, ForceModesChangeTheVelocityAsTheyShould) {
    struct Case {
        ForceMode mode;
        float expected;  // velocity after one step for a push of 4 on a body of mass 2
    };
    // Force and Impulse are divided by the mass, Force and Acceleration are multiplied by the step
    // time. The four results, 0.04, 0.08, 2 and 4, all differ, so a mix-up of two modes cannot
    // pass.
    const Case cases[] = {{ForceMode::Force, 4.0f / 2.0f * 0.02f},
                          {ForceMode::Acceleration, 4.0f * 0.02f},
                          {ForceMode::Impulse, 4.0f / 2.0f},
                          {ForceMode::VelocityChange, 4.0f}};
    for (const Case& c : cases) {
        Rigidbody& body = Body({0, 10, 0});
        body.SetUseGravity(false);
        body.SetMass(2.0f);
        body.AddForce({4, 0, 0}, c.mode);
        Step();
        EXPECT_NEAR(body.velocity().x, c.expected, 1e-5f) << static_cast<int>(c.mode);
        // A second step with no new push: the velocity must neither grow, as it would if the force
        // were applied again, nor fade.
        Step();
        EXPECT_NEAR(body.velocity().x, c.expected, 1e-5f) << "a force lasts one step only";
        // Each case starts a new body at the same spot, so the finished one is taken out of play.
        body.gameObject().SetActive(false);
    }
}

TEST_F(RigidbodyTest, ExplosionPushesAwayAndFadesWithDistance) {
    Rigidbody& near = Body({2, 10, 0});
    Rigidbody& far = Body({0, 10, 6});
    near.SetUseGravity(false);
    far.SetUseGravity(false);
    // The strength falls off linearly to zero at the radius: 10 * (1 - 2 / 4) = 5. The far body is
    // 6 away with a radius of 4. No Step follows, so the change has to be readable at once.
    near.AddExplosionForce(10.0f, {0, 10, 0}, 4.0f, 0.0f, ForceMode::VelocityChange);
    far.AddExplosionForce(10.0f, {0, 10, 0}, 4.0f, 0.0f, ForceMode::VelocityChange);
    EXPECT_NEAR(near.velocity().x, 5.0f, 1e-5f);  // half way out: half the force
    EXPECT_EQ(far.velocity(), math::kZero);       // beyond the radius
}

TEST_F(RigidbodyTest, ATiltedBoxRestsWithItsLowestCornerOnTheGround) {
    GameObject& object = Object("Crate", {0, 3, 0});
    object.transform().SetEulerAngles({0, 0, 45});
    object.AddComponent<BoxCollider>();
    GameObject& child = Object("Lid", {0, 4, 0}, &object.transform());
    // The lid's bottom is 0.75 above the crate's centre, so it must not alter where the body
    // rests, though it counts as part of it.
    child.AddComponent<SphereCollider>().SetRadius(0.25f);  // part of the same body
    Rigidbody& body = object.AddComponent<Rigidbody>();
    for (int i = 0; i < 150; ++i)
        Step();
    // A unit box turned by 45 degrees about z has its lowest corner half a diagonal, sqrt(0.5) =
    // 0.707, below its centre. An upright box would rest at 0.5.
    EXPECT_NEAR(body.position().y, std::sqrt(0.5f), 1e-4f);
}

TEST_F(RigidbodyTest, CollidersOfAnotherBodyBelowDoNotHoldItUp) {
    Rigidbody& body = Body({0, 5, 0});
    // The limb hangs 3 below the body. If its collider counted for the outer body, that would stop
    // near y = 3.5 instead of 0.5.
    GameObject& limb = Object("Limb", {0, 2, 0}, &body.transform());
    limb.AddComponent<SphereCollider>();
    limb.AddComponent<Rigidbody>().SetIsKinematic(true);  // carried along, below the ground in the end
    for (int i = 0; i < 150; ++i)
        Step();
    EXPECT_NEAR(body.position().y, 0.5f, 1e-4f);
}

TEST_F(RigidbodyTest, AColliderBelongsToTheNearestBodyAtOrAboveIt) {
    GameObject& root = Object("Root", {0, 5, 0});
    Rigidbody& outer = root.AddComponent<Rigidbody>();
    GameObject& arm = Object("Arm", {0, 5, 0}, &root.transform());
    GameObject& hand = Object("Hand", {0, 5, 0}, &arm.transform());
    Rigidbody& inner = hand.AddComponent<Rigidbody>();
    GameObject& finger = Object("Finger", {0, 5, 0}, &hand.transform());
    GameObject& loose = Object("Loose", {0, 5, 0});
    const struct {
        GameObject* object;
        // The body expected to own a collider on that object: the arm has none and passes up to
        // the root's, the finger finds the hand's before the root's, and Loose has no body at or
        // above it.
        const Rigidbody* body;
    } cases[] = {{&root, &outer}, {&arm, &outer}, {&hand, &inner}, {&finger, &inner}, {&loose, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.object->name());
        // another component first, so the body is not simply the first one looked at
        c.object->AddComponent<ContactRecorder>();
        EXPECT_EQ(c.object->AddComponent<SphereCollider>().attachedRigidbody(), c.body);
    }
    hand.SetActive(false);  // a switched-off body still holds its part
    EXPECT_EQ(finger.GetComponent<SphereCollider>()->attachedRigidbody(), &inner);
}

// Bodies that come and go above a collider after it was made, and another component leaving: the
// collider belongs to the nearest body left at or above it.
TEST_F(RigidbodyTest, AColliderBelongsToTheNearestBodyAfterBodiesComeAndGo) {
    struct Case {
        const char* name;
        // Changes the chain root > arm > hand (a body on the root, a collider on the hand) and gives
        // the body the hand's collider belongs to then.
        std::function<const Rigidbody*(GameObject& root, GameObject& arm, GameObject& hand)> change;
    };
    const Case cases[] = {
        {"body added to the arm",
         [](GameObject&, GameObject& arm, GameObject&) { return &arm.AddComponent<Rigidbody>(); }},
        {"body added to the hand",
         [](GameObject&, GameObject&, GameObject& hand) { return &hand.AddComponent<Rigidbody>(); }},
        {"another component leaves the arm, its body stays",
         [this](GameObject&, GameObject& arm, GameObject&) {
             ContactRecorder& recorder = arm.AddComponent<ContactRecorder>();
             // Added after the recorder, so the body comes later in the arm's components and has
             // to be found still once the recorder ahead of it has gone.
             const Rigidbody& body = arm.AddComponent<Rigidbody>();
             engine.scene().Destroy(recorder);
             Step();
             return &body;
         }},
        {"the arm's body destroyed",
         [this](GameObject& root, GameObject& arm, GameObject&) {
             // The body is added and destroyed at once, but stays until the Step ends the frame.
             // After that the hand's collider has to fall back to the root's body.
             engine.scene().Destroy(arm.AddComponent<Rigidbody>());
             Step();
             return root.GetComponent<Rigidbody>();
         }},
        {"hand moved under another body",
         [this](GameObject&, GameObject&, GameObject& hand) {
             GameObject& other = Object("Other", {0, 5, 0});
             other.AddComponent<ContactRecorder>();
             const Rigidbody& body = other.AddComponent<Rigidbody>();
             hand.transform().SetParent(&other.transform());
             return &body;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& root = Object("Root", {0, 5, 0});
        const Rigidbody& rootBody = root.AddComponent<Rigidbody>();
        GameObject& arm = Object("Arm", {0, 5, 0}, &root.transform());
        GameObject& hand = Object("Hand", {0, 5, 0}, &arm.transform());
        const SphereCollider& collider = hand.AddComponent<SphereCollider>();
        // Asks before the change as well, so an answer remembered from here would show up as a
        // wrong one below.
        EXPECT_EQ(collider.attachedRigidbody(), &rootBody);
        const Rigidbody* expected = c.change(root, arm, hand);
        EXPECT_EQ(collider.attachedRigidbody(), expected);
        // Clears the chain before the next case builds objects with the same names.
        engine.scene().Destroy(root);
        Step();
    }
}

// A body resting on the ground, then changed in play: a part that becomes its own, or stops being its
// own, moves where it rests (a foot one metre down lifts it by a metre).
TEST_F(RigidbodyTest, RestsOnTheCollidersItHasAfterTheyChangeInPlay) {
    struct Case {
        const char* name;
        // Also gives both expected heights: a sphere foot one metre down makes the body rest at
        // 1.5, without it at 0.5. Each change turns one into the other.
        bool footFirst;  // the foot's collider belongs to the body before the change
        std::function<void(Rigidbody& body, GameObject& foot)> change;
    };
    const Case cases[] = {
        {"collider added", false, [](Rigidbody&, GameObject& foot) { foot.AddComponent<SphereCollider>(); }},
        {"collider disabled", true,
         [](Rigidbody&, GameObject& foot) { foot.GetComponent<SphereCollider>()->SetEnabled(false); }},
        {"collider destroyed", true,
         [](Rigidbody&, GameObject& foot) { foot.scene().Destroy(*foot.GetComponent<SphereCollider>()); }},
        {"object switched off", true, [](Rigidbody&, GameObject& foot) { foot.SetActive(false); }},
        {"taken out of the body", true, [](Rigidbody&, GameObject& foot) { foot.transform().SetParent(nullptr); }},
        {"ankle taken out of the body", true,
         [](Rigidbody&, GameObject& foot) { foot.transform().parent()->SetParent(nullptr); }},
        {"put into the body", false,
         [](Rigidbody& body, GameObject& foot) {
             Transform& ankle = *foot.transform().parent();
             ankle.SetParent(&body.transform());
             // By now the body has come down to 0.5 while the loose ankle stayed at 4.5. Placing
             // it again restores the layout of the other cases, with the foot another 0.5 below
             // the ankle and so one metre under the body.
             ankle.SetLocalPosition({0, -0.5f, 0});
         }},
        {"made a body of its own", true,
         [](Rigidbody&, GameObject& foot) { foot.AddComponent<Rigidbody>().SetIsKinematic(true); }},
        {"its own body destroyed", false,
         [](Rigidbody&, GameObject& foot) { foot.scene().Destroy(*foot.GetComponent<Rigidbody>()); }},
    };
    // Kept in the order of the cases, so one index finds both the case and its objects.
    struct Built {
        Rigidbody* body;
        GameObject* foot;
    };
    std::vector<Built> built;
    float x = 0.0f;
    for (const Case& c : cases) {
        // The bodies stand 10 apart, so all the cases can run in the same world at once without
        // touching.
        Rigidbody& body = Body({x += 10.0f, 5, 0});
        // body -> ankle -> foot, the foot one metre below the body's centre
        GameObject& ankle = Object("Ankle", {x, 4.5f, 0}, &body.transform());
        GameObject& foot = Object("Foot", {x, 4, 0}, &ankle.transform());
        const std::string name = c.name;
        // Sets up what a case needs before its change: no collider yet, an ankle outside the body,
        // or a foot that is a body of its own. The names here must match those in the table
        // exactly, or a case starts in the wrong state.
        if (name != "collider added") foot.AddComponent<SphereCollider>();
        if (name == "put into the body") ankle.transform().SetParent(nullptr);
        if (name == "its own body destroyed") foot.AddComponent<Rigidbody>().SetIsKinematic(true);
        built.push_back({&body, &foot});
    }
    // Bodies that have come to rest sleep, so each is woken first; the result then does not hang
    // on whether the change itself woke it. The longest fall, 4.5 m, takes about 1 s of the 4 s
    // simulated.
    const auto settle = [&] {
        for (const Built& b : built)
            b.body->WakeUp();
        for (int i = 0; i < 200; ++i)
            Step();
    };
    settle();
    // Checks the starting heights too; otherwise a case whose setup already matched its end state
    // would pass without its change doing anything.
    for (std::size_t i = 0; i < built.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_NEAR(built[i].body->position().y, cases[i].footFirst ? 1.5f : 0.5f, 1e-3f);
    }
    for (std::size_t i = 0; i < built.size(); ++i)
        cases[i].change(*built[i].body, *built[i].foot);
    Step();  // destroyed components go at the end of the frame
    settle();
    for (std::size_t i = 0; i < built.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_NEAR(built[i].body->position().y, cases[i].footFirst ? 0.5f : 1.5f, 1e-3f);
    }
}

}  // namespace
}  // namespace platform::testing
