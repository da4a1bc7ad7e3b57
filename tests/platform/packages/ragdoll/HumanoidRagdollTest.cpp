/*
 * Builds a complete humanoid ragdoll under an enemy object and runs it in a real engine, looking
 * at single muscles by name. One test lets the body fall, checks its joints and hinge limits once
 * it is frozen, and puts it back into its pose. The others build it with an animated pose, turn
 * bones of that pose and check that the muscles follow, also after a hit, a change of target or
 * the loss of a muscle, a bone or a limb. Positions and rotations to compare with are recorded
 * before the step that disturbs them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/packages/ragdoll/HumanoidRagdoll.h"
#include "platform/packages/ragdoll/RagdollJoints.h"
#include "platform/physics/Collider.h"
#include "platform/physics/CollisionTests.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace platform {
namespace {

// The engine must be declared before the enemy reference, which the constructor binds to an object
// created in the engine's scene. Console output is off for the length of a test, and the sink
// captures the log.
class HumanoidRagdollTest : public ::testing::Test {
protected:
    HumanoidRagdollTest() : enemy(engine.scene().CreateObject("Enemy")) {
        Log::SetConsoleEnabled(false);
        enemy.transform().SetPosition({1, 0, 10});
    }
    ~HumanoidRagdollTest() override { Log::SetConsoleEnabled(true); }

    void RunFor(float seconds) { engine.RunFor(seconds, 0.02f); }
    // Finds a muscle by its name in the ragdoll's current list, so a destroyed muscle can no
    // longer be found.
    MuscleCollision& Muscle(const RagdollController& ragdoll, const char* name) {
        for (MuscleCollision* muscle : ragdoll.muscles()) {
            if (muscle->name() == name) return *muscle;
        }
        // Marks the test as failed but does not stop it. The function still has to return a
        // reference, so the caller gets the first muscle, which needs a list that is not empty.
        ADD_FAILURE() << "no muscle " << name;
        return *ragdoll.muscles().front();
    }
    // Takes the lowest point over the muscle's colliders in world space, so the result can be
    // compared with the road at height 0. Without a collider it is infinity.
    static float Lowest(const MuscleCollision& muscle) {
        float lowest = std::numeric_limits<float>::infinity();
        for (const Collider* collider : muscle.gameObject().GetComponents<Collider>())
            lowest = std::min(lowest, CollisionTests::LowestPoint(collider->worldShape()));
        return lowest;
    }
    // How far each child's origin is from its joint's point on the parent, at most.
    static float WidestJointGap(const RagdollController& ragdoll, const std::vector<Vector3>& anchors,
                                const std::vector<const char*>& parents) {
        float widest = 0.0f;
        const std::vector<MuscleCollision*> all = ragdoll.muscles();
        // Entry 0 is the pelvis, which hangs on no other muscle. The anchors and parent names are
        // matched to the muscles by index, so both lists must be in the order of muscles().
        for (std::size_t i = 1; i < all.size(); ++i) {
            // The parent is looked up by name and not through the transform, because freezing
            // moves the muscles directly under the ragdoll. Each name from index 1 on must match a
            // muscle, as the pointer is used unchecked.
            const Transform* parent = nullptr;
            for (MuscleCollision* m : all) {
                if (m->name() == parents[i]) parent = &m->transform();
            }
            // The child's original local offset, turned and moved with the parent as it lies now,
            // is where the joint should be. A perfect joint gives a distance of 0.
            const Vector3 anchor = parent->position() + parent->rotation() * anchors[i];
            widest = std::max(widest, math::Distance(anchor, all[i]->transform().position()));
        }
        return widest;
    }

    Engine engine;
    CaptureLogSink log;
    GameObject& enemy;
};

TEST_F(HumanoidRagdollTest, ALimpBodyFallsOntoTheRoadInOnePieceWithinItsLimitsFreezesAndResurrectsIntoItsPose) {
    RagdollController& ragdoll = *HumanoidRagdoll::Build(engine.scene(), enemy.transform(), false).ragdoll;
    // The table of parents below has 11 entries and is indexed by muscle, so a different count
    // must end the test here.
    ASSERT_EQ(ragdoll.muscleCount(), 11u);
    RunFor(0.2f);
    std::vector<Vector3> standing, anchors;
    const std::vector<const char*> parents = {"", "Pelvis", "Spine", "Spine", "UpperArmL", "Spine", "UpperArmR",
                                              "Pelvis", "UpperLegL", "Pelvis", "UpperLegR"};
    // Recorded before Freeze, while the muscles are still nested: afterwards a local position is
    // no longer the offset from the body part it hangs on.
    for (MuscleCollision* muscle : ragdoll.muscles()) {
        standing.push_back(muscle->transform().position());
        anchors.push_back(muscle->transform().localPosition());
    }
    EXPECT_NEAR(Muscle(ragdoll, "Head").transform().position().y, 1.6f, 1e-4f) << "stands on its pins";

    ragdoll.Freeze();
    MuscleCollision& spine = Muscle(ragdoll, "Spine");
    // The push lands 0.4 above the spine's origin, so it tips the body over towards +z as well as
    // moving it.
    spine.Hit(20.0f, {0, 0, 40}, spine.transform().position() + Vector3(0, 0.4f, 0));
    // A body that has not come to rest is frozen once the settle time is over, so this wait is
    // long enough in either case.
    RunFor(ragdoll.settleTime() + 0.1f);
    ASSERT_EQ(ragdoll.state(), RagdollState::Frozen);
    for (MuscleCollision* muscle : ragdoll.muscles()) {
        EXPECT_GT(Lowest(*muscle), -0.02f) << muscle->name() << " not under the road";
        EXPECT_LT(muscle->transform().position().y, 0.6f) << muscle->name() << " lies low";
    }
    // The enemy stands at z = 10, so the head has to end more than 1 unit further on.
    EXPECT_GT(Muscle(ragdoll, "Head").transform().position().z, 11.0f) << "pushed over forwards";
    EXPECT_LT(WidestJointGap(ragdoll, anchors, parents), 0.03f) << "the joints held the body together";
    const std::pair<const char*, const char*> hinges[] = {
        {"LowerLegL", "UpperLegL"}, {"LowerLegR", "UpperLegR"}, {"LowerArmL", "UpperArmL"}, {"LowerArmR", "UpperArmR"}};
    for (const auto& [lowerName, upperName] : hinges) {
        const MuscleCollision& lower = Muscle(ragdoll, lowerName);
        const Quaternion upper = Muscle(ragdoll, upperName).transform().rotation();
        const RagdollJoint joint = RagdollJoint::Between(0, 1, lower, {}, math::kIdentity, {}, math::kIdentity);
        const Quaternion d = JointDeviation(joint, lower.transform().rotation(), upper);
        // For a turn about x by an angle a, the quaternion has x = sin(a/2) and w = cos(a/2), so
        // twice atan2(x, w) is the signed angle. At 90 degrees both are 0.7071, atan2 gives 45 and
        // the result is 90.
        const float bent = 2.0f * std::atan2(d.x, d.w) * math::kRad2Deg;
        // The solver may overshoot a hinge limit slightly, so 3 degrees are allowed on either
        // side.
        EXPECT_GE(bent, lower.hingeMin() - 3.0f) << lowerName;
        EXPECT_LE(bent, lower.hingeMax() + 3.0f) << lowerName;
        // A turn about the x axis leaves that axis where it is, so the right vectors of both
        // halves of the limb must nearly coincide. A difference of 0.1 is a tilt of about 5.7
        // degrees.
        EXPECT_LT(math::Magnitude(lower.transform().rotation() * math::kRight - upper * math::kRight), 0.1f)
            << lowerName << " turns only about its hinge";
    }
    ragdoll.Resurrect();
    RunFor(0.1f);
    EXPECT_TRUE(ragdoll.IsAlive());
    const std::vector<MuscleCollision*> all = ragdoll.muscles();
    // The recorded positions are matched by index, so this also relies on the muscles keeping
    // their order through freezing and resurrection.
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_LT(math::Distance(all[i]->transform().position(), standing[i]), 1e-4f) << all[i]->name();
        EXPECT_TRUE(all[i]->rigidbody()->isKinematic()) << all[i]->name() << " held on its full pin";
    }
}

TEST_F(HumanoidRagdollTest, MusclesFollowTheirAnimatedBonesAndAHitSwingsOneLimbThatSwingsBack) {
    const HumanoidRagdoll built = HumanoidRagdoll::Build(engine.scene(), enemy.transform(), true);
    RagdollController& ragdoll = *built.ragdoll;
    Transform& shoulder = *built.pose->Find("Pelvis/Spine/UpperArmL");
    MuscleCollision& arm = Muscle(ragdoll, "UpperArmL");
    MuscleCollision& forearm = Muscle(ragdoll, "LowerArmL");
    const Quaternion raised = math::Euler(-60, 0, 0);
    // Turns the animated bone, not the muscle. A single frame must be enough for the muscle to
    // take over the rotation.
    shoulder.SetLocalRotation(raised);
    engine.Frame(0.02f);
    EXPECT_LT(math::Angle(arm.transform().localRotation(), raised), 0.01f) << "follows its bone in the frame";
    // Now the muscle is turned while its bone stays as it was, so following cannot depend on
    // changes of the bone alone.
    arm.transform().SetLocalRotation(math::Euler(0, 0, 30));
    engine.Frame(0.02f);
    EXPECT_LT(math::Angle(arm.transform().localRotation(), raised), 0.01f) << "turned by hand, back on its bone";
    // The counter rises when a transform is written, so an equal value later proves that a pose at
    // rest costs no writes.
    const std::uint64_t changes = engine.scene().transformChanges();
    RunFor(0.1f);
    EXPECT_EQ(engine.scene().transformChanges(), changes) << "a still pose writes no placement";

    // The point lies 0.3 down the arm from the shoulder, so the push swings the arm about its
    // joint.
    arm.Hit(50.0f, {0, 0, -8}, arm.transform().TransformPoint({0, -0.3f, 0}));
    EXPECT_FALSE(arm.rigidbody()->isKinematic());
    EXPECT_TRUE(forearm.rigidbody()->isKinematic()) << "only the hit muscle loosens";
    RunFor(0.1f);
    EXPECT_GT(math::Angle(arm.transform().localRotation(), raised), 5.0f) << "knocked off its pose";
    // The arm may turn but not come off: its origin is compared with its rest offset carried along
    // by the parent's present transform.
    EXPECT_LT(math::Distance(arm.transform().position(), arm.transform().parent()->TransformPoint(arm.restLocalPosition())),
              0.01f)
        << "stays on its shoulder";
    EXPECT_EQ(forearm.transform().parent(), &arm.transform()) << "the forearm rides along";

    // A hit of 50 takes half the pin. At the 0.5 per second seen in MuscleCollisionTest it needs 1
    // second to grow back, and 1.3 seconds have passed by the end of this run.
    RunFor(1.2f);
    EXPECT_TRUE(arm.rigidbody()->isKinematic()) << "pinned again";
    EXPECT_EQ(arm.pinWeight(), 1.0f);
    EXPECT_LT(math::Angle(arm.transform().localRotation(), raised), 0.01f);
}

TEST_F(HumanoidRagdollTest, AHeldMuscleFollowsTheBoneItIsGivenAndALostMuscleOrBoneIsLeftAlone) {
    const HumanoidRagdoll built = HumanoidRagdoll::Build(engine.scene(), enemy.transform(), true);
    RagdollController& ragdoll = *built.ragdoll;
    RunFor(0.1f);  // every muscle held
    Transform& leftShoulder = *built.pose->Find("Pelvis/Spine/UpperArmL");
    Transform& rightShoulder = *built.pose->Find("Pelvis/Spine/UpperArmR");
    Transform& leftKnee = *built.pose->Find("Pelvis/UpperLegL/LowerLegL");
    Transform& rightKnee = *built.pose->Find("Pelvis/UpperLegR/LowerLegR");
    MuscleCollision& leftArm = Muscle(ragdoll, "UpperArmL");
    MuscleCollision& rightArm = Muscle(ragdoll, "UpperArmR");
    MuscleCollision& leftShin = Muscle(ragdoll, "LowerLegL");
    // The rotations of the two muscles that must stay as they are, taken before anything is
    // destroyed.
    const Quaternion rightArmWas = rightArm.transform().localRotation();
    const Quaternion leftShinWas = leftShin.transform().localRotation();

    // The left arm now follows the right shoulder; the right arm's muscle is gone (its object stays);
    // the left shin's bone is gone.
    leftArm.SetTarget(&rightShoulder);
    Destroy(&rightArm);
    Destroy(&leftKnee.gameObject());
    // One frame lets the destructions take effect before the bones are turned.
    engine.Frame(0.02f);
    const Quaternion raised = math::Euler(-60, 0, 0);
    // The old bone gets a different turn from the new one, so a left arm that still followed it
    // would be noticed.
    leftShoulder.SetLocalRotation(math::Euler(0, 0, 40));
    rightShoulder.SetLocalRotation(raised);
    rightKnee.SetLocalRotation(raised);
    RunFor(0.1f);
    EXPECT_LT(math::Angle(leftArm.transform().localRotation(), raised), 0.01f) << "on its new bone";
    // The new bone gives the position as well as the rotation, so the left arm moves over to the
    // right shoulder.
    EXPECT_EQ(leftArm.transform().localPosition(), rightShoulder.localPosition());
    // The muscle has left the ragdoll's list, so its remaining object is reached by its path in
    // the hierarchy.
    Transform& rightArmObject = *built.ragdoll->transform().Find("Pelvis/Spine/UpperArmR");
    EXPECT_EQ(rightArmObject.localRotation(), rightArmWas) << "no muscle: nothing moves it";
    EXPECT_EQ(leftShin.transform().localRotation(), leftShinWas) << "no bone: it stays as it was";
    EXPECT_LT(math::Angle(Muscle(ragdoll, "LowerLegR").transform().localRotation(), raised), 0.01f)
        << "the others follow on";

    // A whole limb destroyed (muscles and all) leaves the rest of the body following.
    Destroy(&Muscle(ragdoll, "UpperLegR").gameObject());
    RunFor(0.1f);
    leftShoulder.SetLocalRotation(raised);
    leftArm.SetTarget(&leftShoulder);
    RunFor(0.1f);
    EXPECT_LT(math::Angle(leftArm.transform().localRotation(), raised), 0.01f);
    // The three missing muscles are the right upper arm and the right leg's two parts, since the
    // lower leg goes with the upper one. The left shin lost only its bone and still counts.
    EXPECT_EQ(ragdoll.muscles().size(), HumanoidRagdoll::kMuscleCount - 3u);
}

}  // namespace
}  // namespace platform
