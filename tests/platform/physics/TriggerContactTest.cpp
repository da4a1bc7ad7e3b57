#include <gmock/gmock.h>

#include <cmath>

#include "PhysicsTestScene.h"
#include "platform/scene/GameObject.h"

namespace platform::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using TriggerContact = PhysicsTest;

TEST_F(TriggerContact, EntersOncePerOverlapAndAgainAfterSeparating) {
    SphereCollider& bullet = Sphere("Bullet", {0, 0, 0}, 0.5f, true);
    SphereCollider& enemy = Sphere("Enemy", {5, 0, 0}, 0.5f);
    Record(bullet.gameObject());
    Record(enemy.gameObject());

    Step();
    EXPECT_THAT(contacts, IsEmpty());
    bullet.transform().SetPosition({4.2f, 0, 0});  // a teleport into the enemy
    Step();
    EXPECT_THAT(contacts, ElementsAre("Bullet <- Enemy", "Enemy <- Bullet"));
    Step();
    bullet.transform().SetPosition({4.5f, 0, 0});  // still inside: nothing new
    Step();
    EXPECT_EQ(contacts.size(), 2u);
    bullet.transform().SetPosition({0, 0, 0});
    Step();
    bullet.transform().SetPosition({5, 0.9f, 0});
    Step();
    EXPECT_EQ(contacts.size(), 4u);
}

TEST_F(TriggerContact, NeedsATriggerAndReachesOnlyEnabledReceiversOfActiveObjects) {
    SphereCollider& a = Sphere("A", {0, 0, 0}, 1.0f);
    SphereCollider& b = Sphere("B", {1, 0, 0}, 1.0f);
    Record(a.gameObject());
    ContactRecorder& offB = Record(b.gameObject());
    ContactRecorder& onB = Record(b.gameObject());
    offB.SetEnabled(false);
    Step();
    EXPECT_THAT(contacts, IsEmpty()) << "two solid colliders report nothing";

    b.SetIsTrigger(true);
    Step();
    EXPECT_THAT(contacts, ElementsAre("A <- B", "B <- A")) << "one receiver of B is switched off";
    (void)onB;
}

TEST_F(TriggerContact, ASwitchedOffOrDestroyedColliderEndsItsPairs) {
    SphereCollider& zone = Sphere("Zone", {0, 0, 0}, 2.0f, true);
    SphereCollider& switched = Sphere("Switched", {1, 0, 0}, 0.5f);
    SphereCollider& deactivated = Sphere("Deactivated", {-1, 0, 0}, 0.5f);
    SphereCollider& destroyed = Sphere("Destroyed", {0, 1, 0}, 0.5f);
    Record(zone.gameObject());
    Step();
    EXPECT_EQ(contacts.size(), 3u);
    EXPECT_EQ(world.contactCount(), 3u);

    contacts.clear();
    switched.SetEnabled(false);
    deactivated.gameObject().SetActive(false);
    Destroy(destroyed.gameObject());
    Step();  // the destruction happens at the end of this frame
    Step();
    EXPECT_THAT(contacts, IsEmpty());
    EXPECT_EQ(world.contactCount(), 0u);
    EXPECT_EQ(world.colliderCount(), 1u);

    switched.SetEnabled(true);
    deactivated.gameObject().SetActive(true);
    Step();
    EXPECT_THAT(contacts, ElementsAre("Zone <- Switched", "Zone <- Deactivated"));
}

TEST_F(TriggerContact, SwitchingOffAndOnBetweenStepsStartsANewEpisode) {
    SphereCollider& zone = Sphere("Zone", {0, 0, 0}, 2.0f, true);
    SphereCollider& orb = Sphere("Orb", {1, 0, 0}, 0.5f);
    Record(zone.gameObject());
    Step();
    orb.gameObject().SetActive(false);  // released to a pool and handed out again in the same frame
    orb.gameObject().SetActive(true);
    Step();
    EXPECT_THAT(contacts, ElementsAre("Zone <- Orb", "Zone <- Orb"));
}

TEST_F(TriggerContact, ReachesTheRigidBodyObjectOnceAndSkipsPartsOfTheSameBody) {
    GameObject& enemy = Object("Enemy", {0, 0, 0});
    enemy.AddComponent<Rigidbody>().SetIsKinematic(true);
    Record(enemy);
    GameObject& head = Object("Head", {0, 1, 0}, &enemy.transform());
    head.AddComponent<SphereCollider>().SetIsTrigger(true);
    Record(head);
    GameObject& chest = Object("Chest", {0, 0.5f, 0}, &enemy.transform());
    chest.AddComponent<BoxCollider>();
    SphereCollider& bullet = Sphere("Bullet", {0, 1.4f, 0}, 0.2f, true);
    Record(bullet.gameObject());

    Step();
    // Head and chest overlap but belong to one body; the bullet meets the head only.
    EXPECT_THAT(contacts, ElementsAre("Head <- Bullet", "Enemy <- Bullet", "Bullet <- Head"));
}

TEST_F(TriggerContact, FollowsReparentingBetweenSteps) {
    GameObject& body = Object("Body", {0, 0, 0});
    body.AddComponent<Rigidbody>().SetIsKinematic(true);
    SphereCollider& a = Sphere("A", {0, 0, 0}, 0.5f, true);
    SphereCollider& b = Sphere("B", {0.5f, 0, 0}, 0.5f, true);
    a.transform().SetParent(&body.transform());
    b.transform().SetParent(&body.transform());
    Record(a.gameObject());
    Step();
    EXPECT_THAT(contacts, IsEmpty());
    b.transform().SetParent(nullptr);
    Step();
    EXPECT_THAT(contacts, ElementsAre("A <- B"));

    // One that starts apart, joins the body (their pair ends without a word) and leaves it again.
    SphereCollider& c = Sphere("C", {-0.5f, 0, 0}, 0.5f, true);
    contacts.clear();
    Step();
    EXPECT_THAT(contacts, ElementsAre("A <- C"));
    c.transform().SetParent(&body.transform());
    Step();
    c.transform().SetParent(nullptr);
    Step();
    EXPECT_THAT(contacts, ElementsAre("A <- C", "A <- C"));
}

// The same when what goes to another parent is an object above a collider (a limb's holder), not
// the collider's own.
TEST_F(TriggerContact, FollowsReparentingAboveTheColliderBetweenSteps) {
    GameObject& body = Object("Body", {0, 0, 0});
    body.AddComponent<Rigidbody>().SetIsKinematic(true);
    SphereCollider& a = Sphere("A", {0, 0, 0}, 0.5f, true);
    a.transform().SetParent(&body.transform());
    GameObject& holder = Object("Holder", {0, 0, 0});
    Sphere("B", {0.5f, 0, 0}, 0.5f, true).transform().SetParent(&holder.transform());
    Record(a.gameObject());
    Step();
    EXPECT_THAT(contacts, ElementsAre("A <- B"));
    holder.transform().SetParent(&body.transform());  // B joins the body: their pair ends without a word
    Step();
    holder.transform().SetParent(nullptr);
    Step();
    EXPECT_THAT(contacts, ElementsAre("A <- B", "A <- B"));
}

TEST_F(TriggerContact, AHandlerThatDestroysTheOtherObjectStopsFurtherCallsOnIt) {
    SphereCollider& bullet = Sphere("Bullet", {0, 0, 0}, 0.5f, true);
    SphereCollider& orb = Sphere("Orb", {0.5f, 0, 0}, 0.5f, true);
    SphereCollider& wall = Sphere("Wall", {-0.5f, 0, 0}, 0.5f);
    Record(bullet.gameObject()).onContact = [](Collider& other) { Destroy(other.gameObject()); };
    Record(orb.gameObject());
    Record(wall.gameObject());
    ObjRef<GameObject> orbRef(&orb.gameObject());

    Step();
    // Pairs start in creation order: bullet-orb, then bullet-wall, orb-wall. The orb hears nothing once
    // the bullet has destroyed it; the wall, destroyed by the bullet, hears nothing either.
    EXPECT_THAT(contacts, ElementsAre("Bullet <- Orb", "Bullet <- Wall"));
    EXPECT_FALSE(orbRef);
}

// The same when the handler destroys an object above a collider (the enemy a bone belongs to, a
// bullet's holder): the collider goes with it and hears nothing more in the step, nor do others of it.
TEST_F(TriggerContact, AHandlerThatDestroysAnObjectAboveAColliderStopsFurtherCallsOnIt) {
    struct Case {
        const char* name;
        bool ownHolder;  // the bullet's handler destroys its own holder, else the other collider's
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"the other's holder", false, {"Bullet <- Orb", "Bullet <- Wall", "Wall <- Bullet"}},
        {"its own holder", true, {"Bullet <- Orb", "Orb <- Wall", "Wall <- Orb"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        contacts.clear();
        GameObject& bulletHolder = Object("BulletHolder", {0, 0, 0});
        GameObject& orbHolder = Object("OrbHolder", {0, 0, 0});
        SphereCollider& bullet = Sphere("Bullet", {0, 0, 0}, 0.5f, true);
        SphereCollider& orb = Sphere("Orb", {0.5f, 0, 0}, 0.5f, true);
        SphereCollider& wall = Sphere("Wall", {-0.5f, 0, 0}, 0.5f);
        bullet.transform().SetParent(&bulletHolder.transform());
        orb.transform().SetParent(&orbHolder.transform());
        Record(bullet.gameObject()).onContact = [&c, &bulletHolder](Collider& other) {
            if (c.ownHolder) {
                Destroy(bulletHolder);
            } else if (Transform* holder = other.transform().parent()) {
                Destroy(holder->gameObject());
            }
        };
        Record(orb.gameObject());
        Record(wall.gameObject());
        const ObjRef<GameObject> made[] = {&bulletHolder, &orbHolder, &wall.gameObject()};
        // Pairs start in creation order: bullet-orb, bullet-wall, orb-wall.
        Step();
        EXPECT_EQ(contacts, c.expected);
        for (const ObjRef<GameObject>& left : made) {
            if (left) Destroy(*left);
        }
        Step();
    }
}

// Receivers on one object hear a contact in the order they were added, also after components before
// them have left (the object's list closes up) and past the 64th component.
TEST_F(TriggerContact, ReachesTheReceiversOfAnObjectInOrderAfterComponentsLeave) {
    struct Idle : Behaviour {};  // takes no contacts
    GameObject& target = Object("Target", {0.5f, 0, 0});
    std::vector<std::string> heard;
    const auto receiver = [&target, &heard](const char* tag) -> ContactRecorder& {
        ContactRecorder& recorder = target.AddComponent<ContactRecorder>();
        recorder.onContact = [&heard, tag](Collider&) { heard.push_back(tag); };
        return recorder;
    };
    ContactRecorder& first = receiver("first");
    Idle& idle = target.AddComponent<Idle>();
    receiver("second");
    target.AddComponent<SphereCollider>().SetRadius(0.5f);
    target.AddComponent<Idle>();
    receiver("third");
    int bullets = 0;
    const auto hearNewBullet = [&] {
        heard.clear();
        Sphere("Bullet" + std::to_string(++bullets), {0, 0, 0}, 0.5f, true);
        Step();
        return heard;
    };
    EXPECT_THAT(hearNewBullet(), ElementsAre("first", "second", "third"));
    Destroy(idle);
    Destroy(first);
    Step();
    EXPECT_THAT(hearNewBullet(), ElementsAre("second", "third"));
    while (target.components().size() < 66)
        target.AddComponent<Idle>();
    receiver("last");
    EXPECT_THAT(hearNewBullet(), ElementsAre("second", "third", "last"));
}

TEST_F(TriggerContact, AHandlerThatSwitchesThingsOffOrAddsReceiversIsSafe) {
    SphereCollider& bullet = Sphere("Bullet", {0, 0, 0}, 0.5f, true);
    SphereCollider& first = Sphere("First", {0.5f, 0, 0}, 0.5f);
    SphereCollider& second = Sphere("Second", {-0.5f, 0, 0}, 0.5f);
    Record(first.gameObject());
    Record(second.gameObject());
    // The bullet is released to its pool at its first contact and must not hit the second enemy.
    Record(bullet.gameObject()).onContact = [this, &bullet](Collider&) {
        bullet.gameObject().SetActive(false);
        Record(bullet.gameObject());
    };
    Step();
    EXPECT_THAT(contacts, ElementsAre("Bullet <- First"));
}

TEST_F(TriggerContact, LargeShapesPairWithEverythingTheyTouchAndNothingElse) {
    // Small colliders along a road, with shapes far larger than the typical one: trigger zones like
    // the magnet's, solid slabs, one reaching past all the others, and some of them overlapping.
    std::vector<Collider*> all;
    for (int i = 0; i < 200; ++i) {
        const float x = static_cast<float>(i % 5) * 2.0f - 4.0f, z = static_cast<float>(i / 5) * 1.5f;
        all.push_back(&Sphere("S" + std::to_string(i), {x, 0.5f, z}, 0.4f, i % 3 == 0));
    }
    for (int i = 0; i < 12; ++i) {
        all.push_back(&Sphere("Zone" + std::to_string(i), {i % 2 ? 3.0f : -3.0f, 0, i * 5.0f}, 6.0f, true));
    }
    for (int i = 0; i < 4; ++i) {
        GameObject& slab = Object("Slab" + std::to_string(i), {0, -0.2f, i * 16.0f});
        auto& box = slab.AddComponent<BoxCollider>();
        box.SetSize({12, 0.6f, 15});
        box.SetIsTrigger(i == 2);
        all.push_back(&box);
    }
    GameObject& everywhere = Object("Everywhere", {0, 0.5f, 30});
    everywhere.AddComponent<BoxCollider>().SetSize({400, 0.1f, 400});
    everywhere.GetComponent<BoxCollider>()->SetIsTrigger(true);
    all.push_back(everywhere.GetComponent<BoxCollider>());

    for (float shift : {0.0f, 7.0f, 31.0f}) {
        SCOPED_TRACE(shift);
        for (int i = 0; i < 12; ++i)
            all[200 + static_cast<std::size_t>(i)]->transform().SetPosition({i % 2 ? 3.0f : -3.0f, 0, i * 5.0f + shift});
        Step();
        EXPECT_EQ(world.contactCount(), TouchingPairs(all));
    }
}

TEST_F(TriggerContact, AnObjectPlacedAtNotANumberDisturbsNothing) {
    Sphere("Lost", {std::nanf(""), 0, 0}, 0.5f, true);
    Sphere("Far", {1e30f, 0, 0}, 0.5f, true);
    Record(Sphere("Bullet", {0, 0, 0}, 0.5f, true).gameObject());
    Sphere("Enemy", {0.5f, 0, 0}, 0.5f);
    Step();
    EXPECT_THAT(contacts, ElementsAre("Bullet <- Enemy"));
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({-5, 0, 0}, {1, 0, 0}, 100.0f, LayerMask::Everything(), hit));
}

}  // namespace
}  // namespace platform::testing
