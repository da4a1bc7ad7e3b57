/*
 * A template written as text is loaded, instantiated and read back field by field, which shows
 * that authored values reach the components. One step with a small trigger sphere then shows that
 * the copy takes part in the physics world with those values.
 */
#include <gmock/gmock.h>

#include "PhysicsTestScene.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Documents.h"
#include "platform/assets/Instantiate.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/GameObject.h"

namespace platform::testing {
namespace {

using ::testing::ElementsAre;

const char* kLimb = R"({"type": "Template", "root": {"name": "Limb", "components": [
  {"type": "CapsuleCollider", "isTrigger": true, "center": [0, 1, 0], "radius": 0.2, "height": 1.5, "direction": 2},
  {"type": "BoxCollider", "size": [1, 1.5, 3]},
  {"type": "SphereCollider", "radius": 0.7},
  {"type": "Rigidbody", "mass": 3, "drag": 0.5, "angularDrag": 0.1, "useGravity": false, "isKinematic": true}
]}})";

TEST_F(PhysicsTest, AuthoredCollidersAndBodiesLoadAndTakePartWhenCopied) {
    // The document names its components by type, so the types must be registered before the text
    // is loaded.
    RegisterPhysicsTypes();
    AssetDatabase& database = AssetDatabase::Current();
    ASSERT_TRUE(database.LoadTexts({{"templates/Limb", kLimb}}))
        << ::testing::PrintToString(database.errors());
    GameObject& limb = Instantiate(*database.Find<Template>("templates/Limb")->root());

    auto* capsule = limb.GetComponent<CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);
    EXPECT_TRUE(capsule->isTrigger());
    EXPECT_EQ(capsule->center(), Vector3(0, 1, 0));
    EXPECT_FLOAT_EQ(capsule->radius(), 0.2f);
    EXPECT_FLOAT_EQ(capsule->height(), 1.5f);
    EXPECT_EQ(capsule->direction(), 2);
    EXPECT_EQ(limb.GetComponent<BoxCollider>()->size(), Vector3(1, 1.5f, 3));
    EXPECT_FLOAT_EQ(limb.GetComponent<SphereCollider>()->radius(), 0.7f);
    auto* body = limb.GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->mass(), 3.0f);
    EXPECT_FLOAT_EQ(body->drag(), 0.5f);
    EXPECT_FLOAT_EQ(body->angularDrag(), 0.1f);
    EXPECT_FALSE(body->useGravity());
    EXPECT_TRUE(body->isKinematic());

    // Counted before the sphere below is added, which would make it four; the rigid body is no
    // collider.
    EXPECT_EQ(world.colliderCount(), 3u) << "the template's own colliders stay out of the world";
    // Along z the capsule reaches 0.75 and this sphere starts at 0.6, so they meet; along another
    // axis the capsule would reach only 0.2. The box ends at y 0.75, below the sphere's lowest
    // point at 0.9, and the 0.7 sphere's centre is about 1.22 away, more than the radii's sum of
    // 0.8. Only this object has a recorder, hence a single line in the log.
    Record(Sphere("Bullet", {0, 1, 0.7f}, 0.1f, true).gameObject());
    Step();
    EXPECT_THAT(
        contacts,
        ElementsAre("Bullet <- Limb"));  // the capsule's cap only: the box and the sphere are out of reach
}

}  // namespace
}  // namespace platform::testing
