/*
 * Checks what ray casts, sphere overlaps and closest-point lookups answer, against distances
 * worked out by hand. The tests build colliders with the fixture's helpers and query them
 * directly, with no simulation step in between, so a change of position, parent, radius, layer or
 * enabled state has to show in the very next query. The colliders of a test share one world, so
 * one that is left active can be hit by later queries, and distances and layers are chosen with
 * that in mind. Overlap results are compared as ordered lists, which makes creation order part of
 * what is checked.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <string>
#include <vector>

#include "PhysicsTestScene.h"
#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"

namespace platform::testing {
namespace {

using ::testing::ElementsAre;

// Absolute, not relative: the compared values stay within a few tens of units, where a float is
// still finer than this.
constexpr float kTolerance = 1e-4f;

class PhysicsQuery : public PhysicsTest {
protected:
    // Compares axis by axis with a tolerance, since the values come out of rotations and square
    // roots. A failure is reported at these lines, not at the caller's, so callers in a loop need
    // a SCOPED_TRACE to tell which case failed.
    void ExpectVector(const Vector3& actual, const Vector3& expected) {
        EXPECT_NEAR(actual.x, expected.x, kTolerance);
        EXPECT_NEAR(actual.y, expected.y, kTolerance);
        EXPECT_NEAR(actual.z, expected.z, kTolerance);
    }
};

TEST_F(PhysicsQuery, RaycastFindsTheFirstHitOfEachShape) {
    // Rotated and scaled shapes straight ahead of the origin, one at a time.
    struct Case {
        const char* shape;
        float distance;
        Vector3 normal;
    };
    // With the shape's middle at z = 10, the distance is 10 minus its reach towards the ray:
    // sphere 0.5 * 2 = 1, box 0.5 * 2 = 1, capsule 3 / 2 = 1.5, lying capsule just its radius 0.5.
    // The normals face back along the ray.
    const Case cases[] = {{"sphere", 9.0f, {0, 0, -1}},
                          {"box", 9.0f, {0, 0, -1}},
                          {"capsule", 8.5f, {0, 0, -1}},
                          {"capsule lying", 9.5f, {0, 0, -1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        GameObject& target = Object(c.shape, {0, 0, 10});
        const std::string shape = c.shape;
        if (shape == "sphere") {
            target.transform().SetLocalScale({0.5f, 2.0f, 1.0f});  // largest axis scales the radius
            target.AddComponent<SphereCollider>().SetRadius(0.5f);
        } else if (shape == "box") {
            target.transform().SetEulerAngles({0, 0, 45});  // turned about the ray: the face stays square on
            target.transform().SetLocalScale({1, 1, 2});
            target.AddComponent<BoxCollider>();
        } else {
            auto& capsule = target.AddComponent<CapsuleCollider>();
            capsule.SetRadius(0.5f);
            capsule.SetHeight(3.0f);
            capsule.SetDirection(shape == "capsule" ? 2
                                                    : 0);  // along the ray: the cap is 1.5 from the middle
        }
        RaycastHit hit;
        // ASSERT, because after a miss the fields of hit read below would not describe this ray.
        ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, LayerMask::Everything(), hit));
        EXPECT_EQ(hit.collider, target.GetComponent<Collider>());
        EXPECT_NEAR(hit.distance, c.distance, kTolerance);
        ExpectVector(hit.point, {0, 0, c.distance});
        ExpectVector(hit.normal, c.normal);
        // The same ray cut 0.01 short of the surface must miss, so the maximum distance is a real
        // limit. The gap is a hundred times the tolerance, so rounding cannot decide it.
        EXPECT_FALSE(
            Physics::Raycast({0, 0, 0}, {0, 0, 1}, c.distance - 0.01f, LayerMask::Everything(), hit));
        // The next shape stands in the same place; left active, this one could be hit in its
        // stead.
        target.SetActive(false);
    }
}

TEST_F(PhysicsQuery, RaycastHonoursLayersTriggersAndItsStartingCollider) {
    // Near is a trigger with its surface at z = 4, Far is solid with its surface at z = 9. Near
    // therefore wins unless triggers or its layer are left out.
    SphereCollider& near = Sphere("Near", {0, 0, 5}, 1.0f, true);
    near.gameObject().SetLayer(3);
    SphereCollider& far = Sphere("Far", {0, 0, 10}, 1.0f);
    far.gameObject().SetLayer(8);
    SphereCollider& around = Sphere("Around", {0, 0, 0}, 1.0f);  // the ray starts inside it

    RaycastHit hit;
    // The direction has length 2 here, so a caller need not pass a unit vector to get a hit.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 2}, 100.0f, LayerMask::Everything(), hit));
    EXPECT_EQ(hit.collider, &near);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, LayerMask::Everything(), hit, false));
    EXPECT_EQ(hit.collider, &far) << "triggers left out";
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, LayerMask{1u << 8}, hit));
    EXPECT_EQ(hit.collider, &far);
    // Around is the one collider this mask lets through and the origin lies inside it, so a miss
    // shows that a ray does not report the collider it starts in.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, LayerMask{1u << 0}, hit))
        << "only Around, on 0";
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, 100.0f, LayerMask::Everything(), hit))
        << "no direction";
    (void)around;
}

TEST_F(PhysicsQuery, QueriesSeeEachCollidersLayerAsItIsNow) {
    // Four spheres in a row on layers of their own; the layers change while they take part, while
    // one is switched off, and when one goes away (the last one takes its place in the world's lists).
    std::vector<SphereCollider*> row;
    for (int i = 0; i < 4; ++i) {
        row.push_back(&Sphere("S" + std::to_string(i), {static_cast<float>(i) * 3.0f, 0, 0}, 1.0f));
        row.back()->gameObject().SetLayer(i + 1);
    }
    // Asks the overlap and the ray the same question and checks that they agree. The overlap
    // sphere covers the whole row, x = 0 to 9. The ray enters from x = -5, so it meets the lowest
    // x first; that equals names.front() because the row was created in order of x, and this must
    // stay so if spheres are added.
    const auto onLayer = [&](int layer) {
        std::vector<std::string> names;
        for (Collider* collider : Physics::OverlapSphere({4.5f, 0, 0}, 20.0f, LayerMask{1u << layer}))
            names.push_back(collider->gameObject().name());
        RaycastHit hit;
        const bool hitOne = Physics::Raycast({-5, 0, 0}, {1, 0, 0}, 100.0f, LayerMask{1u << layer}, hit);
        EXPECT_EQ(hitOne, !names.empty()) << "layer " << layer;
        if (hitOne && !names.empty()) {
            EXPECT_EQ(hit.collider->gameObject().name(), names.front());
        }
        return names;
    };
    EXPECT_THAT(onLayer(2), ElementsAre("S1"));
    row[1]->gameObject().SetLayer(7);
    row[2]->gameObject().SetActive(false);
    // The layer changes while the object is out of play; the new layer has to be in force once it
    // is switched on again, not the one it left with.
    row[2]->gameObject().SetLayer(7);
    EXPECT_THAT(onLayer(2), ElementsAre());
    EXPECT_THAT(onLayer(7), ElementsAre("S1"));
    row[2]->gameObject().SetActive(true);
    EXPECT_THAT(onLayer(7), ElementsAre("S1", "S2"));
    row[0]->SetEnabled(false);  // S3 moves into S0's place
    EXPECT_THAT(onLayer(4), ElementsAre("S3"));
    EXPECT_THAT(onLayer(1), ElementsAre());
    // S3 has just changed its place in the lists, so this shows that a layer change still reaches
    // the right entry after such a move.
    row[3]->gameObject().SetLayer(1);
    EXPECT_THAT(onLayer(1), ElementsAre("S3"));
    EXPECT_THAT(onLayer(4), ElementsAre());
}

TEST_F(PhysicsQuery, QueriesSeeObjectsWhereTheyAreNow) {
    SphereCollider& orb = Sphere("Orb", {0, 0, 5}, 0.5f);
    RaycastHit hit;
    // Looks once before anything moves, so the later casts would show a position kept from this
    // one.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, LayerMask::Everything(), hit));
    orb.transform().SetPosition({0, 0, 20});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, LayerMask::Everything(), hit));
    EXPECT_NEAR(hit.distance, 19.5f, kTolerance);
    orb.SetRadius(1.0f);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, LayerMask::Everything(), hit));
    EXPECT_NEAR(hit.distance, 19.0f, kTolerance);
}

TEST_F(PhysicsQuery, QueriesSeeAColliderMovedThroughItsParentAfterItWasPlaced) {
    GameObject& holder = Object("Holder", {0, 0, 5});
    SphereCollider& orb = Sphere("Orb", {0, 0, 5}, 0.5f);
    // Holder and orb share a position, so the orb sits at offset zero and follows the holder
    // exactly: holder at z = 10 gives a hit at 9.5.
    orb.transform().SetParent(&holder.transform());
    Sphere("Still", {0, 0, 30}, 0.5f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, LayerMask::Everything(), hit));
    EXPECT_EQ(hit.collider, &orb);
    for (float z : {10.0f, 12.0f}) {  // twice: the second move comes after the first was looked at
        holder.transform().SetPosition({0, 0, z});
        ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, LayerMask::Everything(), hit));
        EXPECT_NEAR(hit.distance, z - 0.5f, kTolerance);
    }
    holder.transform().SetPosition({0, 50, 0});
    // The place the orb has just left must be empty. The ray below then passes through it and
    // reaches Still, which was hidden behind the orb until now.
    EXPECT_THAT(Physics::OverlapSphere({0, 0, 12}, 1.0f), ElementsAre());
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, LayerMask::Everything(), hit));
    EXPECT_EQ(hit.collider->name(), "Still");
}

TEST_F(PhysicsQuery, OverlapSphereListsTouchingCollidersInCreationOrder) {
    SphereCollider& sphere = Sphere("Sphere", {3, 0, 0}, 1.0f);  // touches exactly at x = 2
    GameObject& boxObject = Object("Box", {-2.6f, 0, 0});
    boxObject.transform().SetEulerAngles(
        {0, 45, 0});  // unturned its face would be 2.1 away; its edge is 1.89
    auto& box = boxObject.AddComponent<BoxCollider>();
    GameObject& capsuleObject = Object("Capsule", {0, 5, 0});
    auto& capsule = capsuleObject.AddComponent<CapsuleCollider>();
    capsule.SetHeight(8.0f);  // its lower cap reaches down to y = 1
    capsule.SetIsTrigger(true);
    GameObject& farBox = Object("FarBox", {0, 0, 3.1f});
    farBox.AddComponent<BoxCollider>();  // nearest face at 2.6
    // Set after the collider was added, so the masks below test the object's present layer.
    capsuleObject.SetLayer(5);

    EXPECT_THAT(Physics::OverlapSphere({0, 0, 0}, 2.0f, LayerMask::Everything()),
                ElementsAre(&sphere, &box, &capsule));
    EXPECT_THAT(Physics::OverlapSphere({0, 0, 0}, 2.0f, LayerMask::Everything(), false),
                ElementsAre(&sphere, &box));
    EXPECT_THAT(Physics::OverlapSphere({0, 0, 0}, 2.0f, LayerMask{~(1u << 5)}), ElementsAre(&sphere, &box));
    EXPECT_THAT(Physics::OverlapSphere({0, 0, 0}, 2.0f, LayerMask{1u << 5}), ElementsAre(&capsule));
    // Taking out the middle entry must leave the other two in their order.
    box.SetEnabled(false);
    EXPECT_THAT(Physics::OverlapSphere({0, 0, 0}, 2.0f, LayerMask::Everything()),
                ElementsAre(&sphere, &capsule));
}

TEST_F(PhysicsQuery, ClosestPointOnBoundsClampsToTheWorldBox) {
    GameObject& object = Object("Box", {10, 0, 0});
    object.transform().SetLocalScale({2, 2, 2});
    object.transform().SetEulerAngles({0, 45, 0});
    auto& box = object.AddComponent<BoxCollider>();
    box.SetCenter({0, 0.5f, 0});  // world centre (10, 1, 0), half extents 1.414 across, 1 up
    // A box of half size 1 turned by 45 degrees about y reaches sqrt(1 + 1) = 1.414 along x and z.
    const float reach = std::sqrt(2.0f);

    ExpectVector(box.bounds().center, {10, 1, 0});
    ExpectVector(box.bounds().extents, {reach, 1, reach});
    ExpectVector(box.ClosestPointOnBounds({10.2f, 1.5f, -0.3f}), {10.2f, 1.5f, -0.3f});  // inside: itself
    ExpectVector(box.ClosestPointOnBounds({0, 5, 0}), {10 - reach, 2, 0});
    // Each axis is clamped by itself: x 20 to 11.414, y -3 to 0, z 9 to 1.414. The result is a
    // corner of the upright world box, which lies outside the turned box itself.
    ExpectVector(box.ClosestPointOnBounds({20, -3, 9}), {10 + reach, 0, reach});
}

}  // namespace
}  // namespace platform::testing
