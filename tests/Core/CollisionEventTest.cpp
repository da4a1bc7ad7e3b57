/*
 * Checks that a collision relay on a trigger raises its event only for colliders whose layer is in
 * its mask, and only when a contact starts. The fixture places spheres in a scene at one height,
 * so their x positions alone decide which of them touch. Contacts are found while a frame runs, so
 * each test places its spheres and subscribes first, then steps the engine and reads what was
 * relayed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/CollisionEvent.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Engine.h"

namespace Core {
namespace {

using platform::GameObject;

class CollisionEventTest : public ::testing::Test {
protected:
    // The returned reference is to an object owned by the scene, so it is usable only while the
    // fixture's engine lives.
    GameObject& Sphere(const std::string& name, int layer, float x, bool trigger) {
        GameObject& object = engine.scene().CreateObject(name);
        object.SetLayer(layer);
        object.transform().SetPosition({x, 5, 0});
        auto& sphere = object.AddComponent<platform::SphereCollider>();
        sphere.SetIsTrigger(trigger);
        return object;
    }

    platform::Engine engine;
};

TEST_F(CollisionEventTest, RelaysContactsFromTheLayersOfItsMaskOnly) {
    constexpr int kPlayer = 8, kEnemy = 9, kCharge = 10;
    GameObject& muscle = Sphere("Muscle", kEnemy, 0, true);
    auto& relay = muscle.AddComponent<CollisionEvent>();
    // The mask holds one bit per layer, so layer 8 is the bit 1 << 8, not the number 8.
    relay.SetLayerMask({1u << kPlayer});
    std::vector<std::string> relayed;
    relay.Triggered += [&](platform::Collider& other) { relayed.push_back(other.gameObject().name()); };

    // Each of these three tests one condition: the bullet touches but is on the wrong layer, the
    // hero touches and is on the right one, and the far hero has the right layer but is out of
    // reach at x = 10.
    Sphere("Bullet", kCharge, 0.5f, false);
    Sphere("Hero", kPlayer, -0.5f, false);
    Sphere("Far hero", kPlayer, 10, false);
    engine.Frame(0.02f);
    EXPECT_EQ(relayed, std::vector<std::string>{"Hero"});

    engine.Frame(0.02f);
    EXPECT_EQ(relayed.size(), 1u) << "a contact is relayed when it starts, not while it lasts";

    // Widening the mask does not bring back contacts that have already begun: the first bullet is
    // still in place and its layer now passes, yet only the second bullet, whose contact is new,
    // is added.
    relay.SetLayerMask({(1u << kPlayer) | (1u << kCharge)});
    Sphere("Second bullet", kCharge, 0.2f, false);
    engine.Frame(0.02f);
    EXPECT_EQ(relayed, (std::vector<std::string>{"Hero", "Second bullet"}));
}

TEST_F(CollisionEventTest, AnEmptyMaskRelaysNothing) {
    GameObject& muscle = Sphere("Muscle", 9, 0, true);
    auto& relay = muscle.AddComponent<CollisionEvent>();
    int relayed = 0;
    relay.Triggered += [&](platform::Collider&) { ++relayed; };
    // Layer 0 would need bit 0 in the mask, and the relay's untouched mask has no bits at all, so
    // even the lowest layer is not let through.
    Sphere("Hero", 0, 0.1f, false);
    engine.Frame(0.02f);
    EXPECT_EQ(relayed, 0);
}

}  // namespace
}  // namespace Core
