/*
 * Puts a small ragdoll of four muscles under an enemy and follows its controller through its
 * states: alive on its pins, Dead while it falls after Freeze, Frozen once it settles or its time
 * is up, and alive again after Resurrect. The controller steps its muscles itself, and the tests
 * read skippedCalls to see which engine callbacks it and the muscles do without in each state.
 * Freezing moves the muscles directly under the ragdoll, and resurrection has to restore the
 * hierarchy, the pose and the pins.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/packages/ragdoll/RagdollController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Engine.h"

namespace platform {
namespace {

// An enemy's body: Enemy / Ragdoll / Hips / (Chest / Head, Mesh, LeftLeg).
class RagdollControllerTest : public ::testing::Test {
protected:
    RagdollControllerTest() {
        Log::SetConsoleEnabled(false);
        GameObject& enemy = engine.scene().CreateObject("Enemy");
        enemy.transform().SetPosition({0, 0, 10});
        GameObject& root = engine.scene().CreateObject("Ragdoll", &enemy.transform());
        // The root stays inactive until the muscles and the controller are in place, so that the
        // ragdoll does not come to life with half a body.
        root.SetActive(false);
        hips = &Muscle("Hips", root.transform(), {0, 1, 0});
        chest = &Muscle("Chest", hips->transform(), {0, 0.5f, 0});
        head = &Muscle("Head", chest->transform(), {0, 0.5f, 0});
        // A child without a muscle, placed between the chest and the leg. It shows that muscles()
        // passes over such objects and that resurrection puts the leg back after it, not before.
        engine.scene().CreateObject("Mesh", &hips->transform());
        leg = &Muscle("LeftLeg", hips->transform(), {-0.2f, -0.5f, 0});
        ragdoll = &root.AddComponent<RagdollController>();
        root.SetActive(true);
    }
    ~RagdollControllerTest() override { Log::SetConsoleEnabled(true); }

    MuscleCollision& Muscle(const std::string& name, Transform& parent, const Vector3& local) {
        GameObject& object = engine.scene().CreateObject(name, &parent);
        object.transform().SetLocalPosition(local);
        object.AddComponent<SphereCollider>().SetRadius(0.15f);
        object.AddComponent<Rigidbody>();
        return object.AddComponent<MuscleCollision>();
    }
    void RunFor(float seconds) { engine.RunFor(seconds, 0.02f); }
    // Names in sibling order, so that two snapshots also reveal a child that came back in the
    // wrong place.
    std::vector<std::string> Children(const Transform& parent) const {
        std::vector<std::string> names;
        for (const Transform* child : parent.children())
            names.push_back(child->gameObject().name());
        return names;
    }

    Engine engine;
    CaptureLogSink log;
    MuscleCollision* hips = nullptr;
    MuscleCollision* chest = nullptr;
    MuscleCollision* head = nullptr;
    MuscleCollision* leg = nullptr;
    RagdollController* ragdoll = nullptr;
};

TEST_F(RagdollControllerTest, ListsItsMusclesDepthFirstAndStandsAliveOnItsPins) {
    EXPECT_EQ(ragdoll->muscles(), (std::vector<MuscleCollision*>{hips, chest, head, leg}));
    for (MuscleCollision* muscle : ragdoll->muscles()) {
        EXPECT_EQ(muscle->controller(), ragdoll);
        // The mask names the callbacks the engine leaves out for this component. A muscle that
        // also ran its own fixed step would be stepped twice.
        EXPECT_EQ(muscle->skippedCalls(), kCallbackFixedUpdate) << "the ragdoll steps it";
    }
    EXPECT_TRUE(ragdoll->IsAlive());
    RunFor(1.0f);
    // The local heights add up to 1 + 0.5 + 0.5 = 2, with the enemy standing at height 0.
    EXPECT_NEAR(head->transform().position().y, 2.0f, 1e-3f) << "the pins hold the pose against gravity";
    EXPECT_TRUE(ragdoll->IsAlive());
}

TEST_F(RagdollControllerTest, AStandingBodyMovesNothingUntilAHitOrAResurrection) {
    RunFor(0.5f);
    const std::uint64_t changes = engine.scene().transformChanges();
    RunFor(0.5f);
    EXPECT_EQ(engine.scene().transformChanges(), changes) << "held in its pose: no placement written";
    // The late update stays on while the body is alive, so the mask holds the fixed update alone.
    EXPECT_EQ(ragdoll->skippedCalls(), kCallbackFixedUpdate) << "and no step to take";

    chest->Hit(30.0f, {3, 0, 0}, chest->transform().TransformPoint({0, 0.4f, 0}));
    // No frame has run since the hit, so the hit itself must switch the steps back on.
    EXPECT_EQ(ragdoll->skippedCalls(), 0u);
    RunFor(0.1f);
    // The head was not hit. It moves because it is a child of the chest, away from its rest place
    // at (0, 2, 10).
    EXPECT_GT(math::Distance(head->transform().position(), {0, 2, 10}), 0.01f) << "the hit swings the chest";
    RunFor(2.0f);
    EXPECT_NEAR(head->transform().position().y, 2.0f, 1e-3f) << "and the pin brings it back";

    // Called on a body that is already alive, which must leave it standing in the same place.
    ragdoll->Resurrect();
    RunFor(1.0f);
    EXPECT_NEAR(head->transform().position().y, 2.0f, 1e-3f) << "resurrected where it stood, it stands on";
}

TEST_F(RagdollControllerTest, MusclesLeftWithoutTheirRagdollStepOnTheirOwn) {
    RunFor(0.5f);
    // Takes 0.3 from the pin, so that there is something left to grow back after the ragdoll has
    // gone.
    chest->Hit(30.0f, {3, 0, 0}, chest->transform().TransformPoint({0, 0.4f, 0}));
    RunFor(0.1f);
    Destroy(ragdoll);
    // One step lets the destruction take effect; by then the muscles must have let go of the
    // controller and run their own fixed step again.
    RunFor(0.02f);
    ASSERT_EQ(chest->controller(), nullptr);
    EXPECT_EQ(chest->skippedCalls(), 0u);
    const float loosened = chest->pinWeight();
    ASSERT_LT(loosened, 1.0f);
    RunFor(0.5f);
    EXPECT_GT(chest->pinWeight(), loosened) << "its own steps grow its pin back";
}

TEST_F(RagdollControllerTest, FrozenAfterAHitTheBodyFallsAndLiesOnTheRoadInOnePiece) {
    ragdoll->Freeze();
    EXPECT_EQ(ragdoll->state(), RagdollState::Dead);
    EXPECT_FALSE(ragdoll->IsAlive());
    // The fixed update is not skipped, as the controller still has to step the falling body.
    EXPECT_EQ(ragdoll->skippedCalls(), kCallbackLateUpdate) << "no animation to follow";
    for (MuscleCollision* muscle : ragdoll->muscles()) {
        EXPECT_FALSE(muscle->pinned());
        // As siblings the muscles no longer carry one another, so from here on the joints have to
        // hold the body together.
        EXPECT_EQ(muscle->transform().parent(), &ragdoll->transform()) << muscle->name();
    }
    head->Hit(20.0f, {0, 0, 3}, head->transform().position());  // the killing blow, once more
    RunFor(4.0f);

    EXPECT_EQ(ragdoll->state(), RagdollState::Frozen);
    EXPECT_EQ(ragdoll->skippedCalls(), kCallbackFixedUpdate | kCallbackLateUpdate) << "nothing left to do";
    for (MuscleCollision* muscle : ragdoll->muscles()) {
        EXPECT_LT(muscle->transform().position().y, 0.6f) << muscle->name() << " lies low";
        // The spheres have a radius of 0.15, so a centre lower than that would mean a muscle sunk
        // into the road.
        EXPECT_GE(muscle->transform().position().y, 0.15f - 1e-3f) << muscle->name() << " not under the road";
        EXPECT_TRUE(muscle->rigidbody()->isKinematic());
    }
    EXPECT_GT(head->transform().position().z, 10.5f) << "pushed over backwards";
    // The joints kept the body together.
    EXPECT_NEAR(math::Distance(head->transform().position(), chest->transform().position()), 0.5f, 0.05f);
    EXPECT_NEAR(math::Distance(chest->transform().position(), hips->transform().position()), 0.5f, 0.05f);
    // The leg's rest offset is (-0.2, -0.5, 0), and the root of 0.04 + 0.25 is 0.5385.
    EXPECT_NEAR(math::Distance(leg->transform().position(), hips->transform().position()), 0.5385f, 0.05f);

    const Vector3 lying = head->transform().position();
    RunFor(1.0f);
    EXPECT_EQ(head->transform().position(), lying) << "frozen where it lies";

    // Carried along with whatever carries the ragdoll (the road, for a body left on it).
    Transform& enemy = *ragdoll->transform().parent();
    // The frozen muscles are kinematic children of the ragdoll, so moving the enemy by -5 along z
    // must move the head by the same amount.
    enemy.SetPosition(enemy.position() + Vector3(0, 0, -5));
    RunFor(0.1f);
    EXPECT_NEAR(head->transform().position().z, lying.z - 5.0f, 1e-4f);
}

TEST_F(RagdollControllerTest, ABodyThatWillNotSettleIsFrozenAfterTheSettleTime) {
    ragdoll->Freeze();
    // Hips that float off without gravity drag the rest along: nothing ever comes to rest.
    hips->rigidbody()->SetUseGravity(false);
    hips->rigidbody()->SetVelocity({0, 0, 1});
    // Stops 0.1 seconds short of the limit; the next run ends 0.1 seconds past it, so the change
    // of state has to fall between the two.
    RunFor(ragdoll->settleTime() - 0.1f);
    EXPECT_EQ(ragdoll->state(), RagdollState::Dead) << "still moving";
    RunFor(0.2f);
    EXPECT_EQ(ragdoll->state(), RagdollState::Frozen);
    EXPECT_TRUE(hips->rigidbody()->isKinematic());
    // Freezing must also clear the speed, or the drifting hips would still carry the 1 along z
    // they were given.
    EXPECT_EQ(hips->rigidbody()->velocity(), math::kZero);
}

TEST_F(RagdollControllerTest, AHitOnAFrozenBodySetsItFallingAgain) {
    ragdoll->Freeze();
    RunFor(4.0f);
    ASSERT_EQ(ragdoll->state(), RagdollState::Frozen);
    const Vector3 before = chest->transform().position();
    // A frozen body is kinematic and could not be pushed, so the hit has to release it first. The
    // state goes back to Dead, not to alive.
    chest->Hit(20.0f, {0, 4, 4}, before);
    EXPECT_EQ(ragdoll->state(), RagdollState::Dead);
    RunFor(0.1f);
    EXPECT_GT(chest->transform().position().z, before.z + 0.1f);
    ragdoll->Freeze();  // not alive: nothing changes
    EXPECT_EQ(ragdoll->state(), RagdollState::Dead);
}

TEST_F(RagdollControllerTest, ResurrectPutsEveryMuscleBackIntoItsPoseAndPlace) {
    // Recorded before Freeze, which takes the muscles out from under the hips.
    const std::vector<std::string> hipsChildren = Children(hips->transform());
    ragdoll->Freeze();
    head->Hit(20.0f, {2, 0, 0}, head->transform().position());
    RunFor(4.0f);

    ragdoll->Resurrect();
    EXPECT_TRUE(ragdoll->IsAlive());
    // Both callbacks are on again: the fixed update to step the body and the late update to follow
    // an animation.
    EXPECT_EQ(ragdoll->skippedCalls(), 0u);
    EXPECT_EQ(Children(hips->transform()), hipsChildren) << "the same children in the same order";
    // The other muscles have left the ragdoll's own level and are nested again, with the hips
    // alone at the top.
    EXPECT_EQ(Children(ragdoll->transform()), std::vector<std::string>{"Hips"});
    EXPECT_EQ(head->transform().parent(), &chest->transform());
    for (MuscleCollision* muscle : ragdoll->muscles()) {
        // Compared exactly and before a frame has run, so the pose must be set from the stored
        // rest values and not reached by the pins.
        EXPECT_EQ(muscle->transform().localPosition(), muscle->restLocalPosition()) << muscle->name();
        EXPECT_TRUE(muscle->pinned());
        EXPECT_EQ(muscle->pinWeight(), 1.0f);
        // Straight after resurrection the bodies are free to move. They become kinematic later,
        // when the pins hold them in their pose.
        EXPECT_FALSE(muscle->rigidbody()->isKinematic());
        EXPECT_EQ(muscle->rigidbody()->velocity(), math::kZero);
    }
    RunFor(0.5f);
    EXPECT_NEAR(head->transform().position().y, 2.0f, 1e-3f);
    // The same components in the same order, so pointers taken before the fall remain valid.
    EXPECT_EQ(ragdoll->muscles(), (std::vector<MuscleCollision*>{hips, chest, head, leg}));
}

}  // namespace
}  // namespace platform
