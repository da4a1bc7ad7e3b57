/*
 * Checks that gameplay components can be authored in JSON templates by their field names and then
 * work in the copies made from them. Templates for a bullet, a shell, an enemy head and a blood
 * effect are loaded in one batch, and copies of the first three are instantiated and inspected.
 * Besides comparing plain values, the test runs the copies, because wiping a trail, launching a
 * body or hitting a muscle succeeds only if the references between components were resolved. Type
 * registration has to come before loading, and loading before copying.
 */
#include <gtest/gtest.h>

#include <string>

#include "Core/CollisionEvent.h"
#include "Core/CoreTypes.h"
#include "Core/Movement/ForwardMovement.h"
#include "Core/Movement/ParabolicMovementRigidbody.h"
#include "Core/MuscleKnockbackReceiver.h"
#include "Core/Utils/DestroyAfterSeconds.h"
#include "gameplay/DamageReceiver.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/ContentTestKit.h"
#include "platform/assets/Documents.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/Engine.h"

namespace Game {
namespace {

using platform::Vector3;

// The "#" in a reference field stands for the root object of the template itself, and the field's
// type picks the component on it, here the TrailRenderer. The timer has its auto start off, so it
// does not begin on its own while the bullet is examined.
const char* kBulletTemplate = R"({"type": "Template", "root": {"name": "Bullet",
  "components": [
    {"type": "TrailRenderer", "time": 0.25},
    {"type": "ForwardMovement", "trail": "#", "speed": 30, "autoStart": true, "rotateToDirection": false,
     "useGravity": true, "direction": [0, 0, 1], "maxDistance": 40},
    {"type": "DestroyAfterSeconds", "delay": 1.5, "autoStart": false}
  ]}})";

// Gravity is authored off so that the test can see the launch switch it on.
const char* kShellTemplate = R"({"type": "Template", "root": {"name": "Shell",
  "components": [
    {"type": "Rigidbody", "useGravity": false},
    {"type": "ParabolicMovementRigidbody", "rigidbody": "#", "speed": 12, "rotateToDirection": true}
  ]}})";

// The receiver sits on the child Head, but its "#" still means the root, Enemy. The muscle's
// unpinScale and the receiver's unpin work together: a hit takes 35 * 0.02 = 0.7 off the pin
// weight.
const char* kHeadTemplate = R"({"type": "Template", "root": {"name": "Enemy", "children": [
  {"name": "Head", "components": [
    {"type": "Rigidbody"},
    {"type": "MuscleCollision", "unpinScale": 0.02, "pinRegainSpeed": 1},
    {"type": "MuscleKnockbackReceiver", "unpin": 35},
    {"type": "DamageReceiver", "damageMultiplier": 2.5, "hitEffectOverride": "templates/Blood", "groupParent": "#"},
    {"type": "CollisionEvent", "layerMask": [3]}
  ]}]}})";

const char* kBloodTemplate = R"({"type": "Template", "root": {"name": "Blood"}})";

class CoreTypesTest : public assets_test::ContentTest {
protected:
    // The loader looks components up by type name, so both sets of types are registered before a
    // test body can load a template.
    CoreTypesTest() {
        platform::RegisterPhysicsTypes();
        RegisterCoreTypes();
    }

    // Makes a new scene object from the template's root and leaves the template unchanged. The
    // path must have been loaded beforehand.
    platform::GameObject& Copy(const std::string& path) {
        auto* found = platform::AssetDatabase::Current().Find<platform::Template>(path);
        EXPECT_NE(found, nullptr) << path;
        return platform::Instantiate(*found->root());
    }

    // Collects what is logged during the test, so that the end of the test can assert that no
    // error was reported.
    platform::CaptureLogSink log;
};

TEST_F(CoreTypesTest, ContentAuthorsMovementsReceiversAndTimersByTheirFieldNames) {
    // The head template refers to templates/Blood, which comes after it in this list; the
    // reference still resolves, so the order within a batch does not matter.
    ASSERT_TRUE(platform::AssetDatabase::Current().LoadTexts({{"templates/Bullet", kBulletTemplate},
                                                              {"templates/Shell", kShellTemplate},
                                                              {"templates/Head", kHeadTemplate},
                                                              {"templates/Blood", kBloodTemplate}}))
        << Errors();

    platform::GameObject& bullet = Copy("templates/Bullet");
    auto* movement = bullet.GetComponent<Core::Movement::ForwardMovement>();
    ASSERT_NE(movement, nullptr);
    EXPECT_TRUE(movement->isMoving()) << "auto start";
    EXPECT_FLOAT_EQ(movement->speed(), 30.0f);
    EXPECT_TRUE(movement->useGravity);
    EXPECT_EQ(movement->direction, Vector3(0, 0, 1));
    EXPECT_FLOAT_EQ(movement->maxDistance, 40.0f);
    auto* timer = bullet.GetComponent<Core::Utils::DestroyAfterSeconds>();
    ASSERT_NE(timer, nullptr);
    EXPECT_FLOAT_EQ(timer->delay, 1.5f);
    EXPECT_FALSE(timer->autoStart);
    auto* trail = bullet.GetComponent<platform::TrailRenderer>();
    ASSERT_NE(trail, nullptr);
    // The trail needs a frame to record a point; without one the check that stopping wipes it
    // would pass on an empty trail.
    engine.Frame(0.02f);
    ASSERT_GT(trail->positionCount(), 0u);
    movement->StopMovement();
    EXPECT_EQ(trail->positionCount(), 0u) << "the trail reference points at the copy's own trail";

    platform::GameObject& shell = Copy("templates/Shell");
    auto* lob = shell.GetComponent<Core::Movement::ParabolicMovementRigidbody>();
    auto* body = shell.GetComponent<platform::Rigidbody>();
    lob->SetDirection({0, 1, 0});
    lob->StartMovement();
    // The launch velocity is direction times speed, (0, 1, 0) * 12.
    EXPECT_EQ(body->velocity(), Vector3(0, 12, 0));
    EXPECT_TRUE(body->useGravity());

    platform::GameObject& enemy = Copy("templates/Head");
    platform::GameObject& head = enemy.transform().Find("Head")->gameObject();
    auto* receiver = head.GetComponent<DamageReceiver>();
    EXPECT_FLOAT_EQ(receiver->damageMultiplier(), 2.5f);
    // This is the copy's own root, not the template's: a reference inside the template is
    // redirected to the matching object of the copy.
    EXPECT_EQ(receiver->groupParent.get(), &enemy);
    // A reference to another template is not copied along; it leads to the root of the shared
    // asset.
    EXPECT_EQ(receiver->hitEffectOverride.get(),
              platform::AssetDatabase::Current().Find<platform::Template>("templates/Blood")->root());
    auto* knockback = head.GetComponent<Core::MuscleKnockbackReceiver>();
    EXPECT_FLOAT_EQ(knockback->unpin, 35.0f);
    // The force is zero, so what this hit is checked for is the loss of pin weight, from 1 to 0.3.
    knockback->ReceiveKnockback(head.transform().position(), platform::math::kZero);
    EXPECT_FLOAT_EQ(knockback->muscle()->pinWeight(), 1.0f - 35.0f * 0.02f);
    EXPECT_EQ(head.GetComponent<Core::CollisionEvent>()->layerMask().value, 1u << 3);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
}

}  // namespace
}  // namespace Game
