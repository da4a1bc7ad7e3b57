// Ray casts and sphere queries look only at the grid cells they reach. These tests hold their answers
// to those of a plain scan over every collider, on layouts chosen to trip a grid: rays along cell
// borders and through corners, shapes across many cells, shapes too large for the grid, colliders
// that move, switch off or go away, and the form that writes into the caller's buffer.

#include <gmock/gmock.h>

#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "PhysicsTestScene.h"
#include "platform/physics/CollisionTests.h"
#include "platform/scene/GameObject.h"

namespace platform::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class QueryIndex : public PhysicsTest {
protected:
    // Unit spheres on a lattice: the typical box is 1 across, so cells are 2 across and the lattice
    // points at even coordinates sit on cell corners.
    void Lattice(int count) {
        for (int i = 0; i < count; ++i) {
            const float x = static_cast<float>(i % 10) * 2.0f;
            const float z = static_cast<float>(i / 10) * 2.0f;
            colliders.push_back(&Sphere("L" + std::to_string(i), {x, 0, z}, 0.5f));
        }
    }
    template <class T>
    T& Add(const std::string& name, const Vector3& position) {
        T& collider = Object(name, position).AddComponent<T>();
        colliders.push_back(&collider);
        return collider;
    }

    // What a scan over every collider answers.
    Collider* ScanRay(const Vector3& origin, const Vector3& direction, float maxDistance, float& distance,
                      bool includeTriggers = true) const {
        const Vector3 unit = math::Normalize(direction);
        Collider* best = nullptr;
        float bestDistance = maxDistance;
        for (Collider* collider : colliders) {
            if (!collider->isActiveAndEnabled() || (!includeTriggers && collider->isTrigger())) continue;
            float d = 0.0f;
            Vector3 normal{0.0f};
            if (!CollisionTests::Raycast(collider->worldShape(), origin, unit, bestDistance, d, normal)) continue;
            if (best && d == bestDistance && best->creationOrder() < collider->creationOrder()) continue;
            best = collider;
            bestDistance = d;
        }
        distance = bestDistance;
        return best;
    }
    std::vector<Collider*> ScanSphere(const Vector3& center, float radius) const {
        std::vector<Collider*> found;
        for (Collider* collider : colliders) {  // kept in creation order
            if (collider->isActiveAndEnabled() &&
                CollisionTests::OverlapsSphere(collider->worldShape(), center, radius)) {
                found.push_back(collider);
            }
        }
        return found;
    }
    void ExpectRayAsScan(const Vector3& origin, const Vector3& direction, float maxDistance = 100.0f) {
        SCOPED_TRACE(::testing::Message() << "ray from (" << origin.x << ", " << origin.y << ", " << origin.z
                                          << ") along (" << direction.x << ", " << direction.y << ", "
                                          << direction.z << ")");
        float expected = 0.0f;
        Collider* want = ScanRay(origin, direction, maxDistance, expected);
        RaycastHit hit;
        const bool got = Physics::Raycast(origin, direction, maxDistance, LayerMask::Everything(), hit);
        EXPECT_EQ(got, want != nullptr);
        if (!got || !want) return;
        EXPECT_EQ(hit.collider->name(), want->name());
        EXPECT_EQ(hit.distance, expected);
    }
    void ExpectSphereAsScan(const Vector3& center, float radius) {
        SCOPED_TRACE(::testing::Message() << "sphere at (" << center.x << ", " << center.y << ", " << center.z
                                          << ") of radius " << radius);
        EXPECT_THAT(Physics::OverlapSphere(center, radius), ElementsAreArray(ScanSphere(center, radius)));
    }

    std::vector<Collider*> colliders;  // in creation order
};

TEST_F(QueryIndex, RaysAlongCellBordersAndThroughCornersFindWhatAScanFinds) {
    Lattice(100);
    Step();
    // Straight along the lattice lines (cell borders), between them (cell middles), along a border
    // but grazing the spheres' sides, and diagonals through every cell corner they pass.
    const Vector3 rays[][2] = {
        {{-5, 0, 0}, {1, 0, 0}},    {{-5, 0, 4}, {1, 0, 0}},     {{40, 0, 8}, {-1, 0, 0}},
        {{6, 0, -5}, {0, 0, 1}},    {{6, 0, 40}, {0, 0, -1}},    {{1, 0, -5}, {0, 0, 1}},
        {{0.5f, 0, -5}, {0, 0, 1}}, {{-0.5f, 0, -5}, {0, 0, 1}}, {{4, 0.5f, -5}, {0, 0, 1}},
        {{4, -0.5f, 30}, {0, 0, -1}}, {{-3, 0, -3}, {1, 0, 1}},  {{-3, 0, -1}, {1, 0, 1}},
        {{30, 0, -3}, {-1, 0, 1}},  {{4, 10, 4}, {0, -1, 0}},    {{4, -10, 4}, {0, 1, 0}},
        {{-3, -3, -3}, {1, 1, 1}},  {{3, 0, 3}, {1, 0, 1}},      {{18, 0, 18}, {1, 0, 1}},
    };
    for (const auto& ray : rays)
        ExpectRayAsScan(ray[0], ray[1]);
    // From inside a sphere the ray goes on to the next one.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({4, 0, 4}, {1, 0, 0}, 100.0f, LayerMask::Everything(), hit));
    EXPECT_EQ(hit.collider->name(), "L23");
    EXPECT_FLOAT_EQ(hit.distance, 1.5f);
    EXPECT_FALSE(Physics::Raycast({4, 0, 4}, {1, 0, 0}, 1.49f, LayerMask::Everything(), hit));
}

TEST_F(QueryIndex, TiesGoToTheOldestColliderWhereverTheyLie) {
    Lattice(40);
    // Two spheres with the same front face at z = 9.5 on the ray, the younger one first in the grid
    // walk's order is irrelevant: the older wins.
    SphereCollider& older = Sphere("Older", {9, 0, 10}, 0.5f);
    SphereCollider& younger = Sphere("Younger", {9, 0, 10}, 0.5f);
    colliders.push_back(&older);
    colliders.push_back(&younger);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({9, 0, -20}, {0, 0, 1}, 100.0f, LayerMask::Everything(), hit));
    EXPECT_EQ(hit.collider, &older);
    older.gameObject().SetActive(false);
    ASSERT_TRUE(Physics::Raycast({9, 0, -20}, {0, 0, 1}, 100.0f, LayerMask::Everything(), hit));
    EXPECT_EQ(hit.collider, &younger);
}

TEST_F(QueryIndex, ShapesAcrossManyCellsAndShapesTooLargeForTheGrid) {
    Lattice(60);
    // A rail 30 long (fifteen cells, still in the grid), a floor 200 by 200 (far too many cells) and
    // a large trigger sphere like a magnet's.
    BoxCollider& rail = Add<BoxCollider>("Rail", {10, 3, 5});
    rail.SetSize({30, 0.2f, 0.2f});
    BoxCollider& floor = Add<BoxCollider>("Floor", {0, -5, 0});
    floor.SetSize({200, 1, 200});
    SphereCollider& magnet = Add<SphereCollider>("Magnet", {-40, 0, 0});
    magnet.SetRadius(12.0f);
    magnet.SetIsTrigger(true);
    Step();

    ExpectRayAsScan({22, 10, 5}, {0, -1, 0});  // onto the rail's far end
    ExpectRayAsScan({-3, 3, 5}, {1, 0, 0});    // along the rail
    ExpectRayAsScan({50, 10, 50}, {0, -1, 0}); // onto the floor, far from every small collider
    ExpectRayAsScan({-40, 30, 0}, {0, -1, 0}); // through the magnet onto the floor
    ExpectRayAsScan({-80, 0, 0}, {1, 0, 0});   // the magnet before the lattice
    ExpectSphereAsScan({24, 3, 5}, 0.5f);      // only the rail's end reaches here
    ExpectSphereAsScan({-45, -3, 0}, 1.0f);    // the magnet and the floor
    ExpectSphereAsScan({6, 0, 4}, 3.0f);
    ExpectSphereAsScan({0, 0, 0}, 500.0f);     // everything, more cells than are worth walking
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-40, 30, 0}, {0, -1, 0}, 100.0f, LayerMask::Everything(), hit, false));
    EXPECT_EQ(hit.collider, &floor) << "triggers left out";

    // The floor shrinks into the grid and the rail grows out of it.
    floor.SetSize({2, 1, 2});
    rail.SetSize({300, 0.2f, 300});
    ExpectRayAsScan({50, 10, 50}, {0, -1, 0});
    ExpectRayAsScan({0.5f, -20, 0.5f}, {0, 1, 0});
    ExpectSphereAsScan({0, -5, 0}, 1.0f);
}

TEST_F(QueryIndex, MovedSwitchedOffAndDestroyedCollidersAreFoundWhereTheyAreNow) {
    Lattice(50);
    Step();
    // Moved to a cell of its own far away, moved within its cells, switched off, destroyed (the last
    // collider takes its place in the world's lists), and one added after the grid was built.
    Collider& far = *colliders[3];
    far.transform().SetPosition({100, 0, 100});
    colliders[12]->transform().SetPosition({4.2f, 0, 2.1f});
    colliders[20]->gameObject().SetActive(false);
    Destroy(colliders[31]->gameObject());
    Step();
    colliders.erase(colliders.begin() + 31);
    SphereCollider& late = Sphere("Late", {7, 0, 7}, 0.5f);
    colliders.push_back(&late);

    ExpectRayAsScan({100, 10, 100}, {0, -1, 0});
    ExpectRayAsScan({6, 0, -5}, {0, 0, 1});
    ExpectRayAsScan({-5, 0, 2}, {1, 0, 0});
    ExpectRayAsScan({-5, 0, 4}, {1, 0, 0});
    ExpectRayAsScan({-5, 0, 6}, {1, 0, 0});
    ExpectRayAsScan({-3, 0, -3}, {1, 0, 1});
    ExpectSphereAsScan({6, 0, 0}, 0.6f);
    ExpectSphereAsScan({4, 0, 2}, 1.0f);
    ExpectSphereAsScan({2, 0, 6}, 2.0f);
    ExpectSphereAsScan({100, 0, 100}, 0.1f);
    ExpectSphereAsScan({18, 0, 8}, 1.0f);  // the last collider, which took the destroyed one's place
    ExpectRayAsScan({18, 0, -5}, {0, 0, 1});
    EXPECT_EQ(world.colliderCount(), 49u) << "one destroyed, one switched off, one added";

    // Everything leaves for a far part of the road, as the game's objects do.
    for (Collider* collider : colliders)
        collider->transform().Translate({0, 0, 5000});
    ExpectRayAsScan({6, 0, 4990}, {0, 0, 1});
    ExpectSphereAsScan({6, 0, 5004}, 2.0f);
    ExpectSphereAsScan({6, 0, 4}, 2.0f);
    ExpectSphereAsScan({18, 0, 8}, 1.0f);  // nothing left behind where the last ones were
    ExpectRayAsScan({18, 0, -5}, {0, 0, 1});
    ExpectRayAsScan({14, 0, -5}, {0, 0, 1});
}

TEST_F(QueryIndex, CollidersCreepingOverCellBordersAreFoundOnBothSides) {
    // Small spheres that move a little each step, as a wave does, one along each way of each axis:
    // each crosses a cell border (the cells are 2 across) without ever jumping over one. After every
    // step a small query just inside each one's leading edge must find it, wherever its box now is,
    // and one turned where it stands must be found by its new corners.
    Lattice(30);
    const Vector3 ways[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    std::vector<Collider*> creepers;
    for (const Vector3& way : ways) {
        creepers.push_back(&Sphere("Creeper", Vector3(5.0f, 3.0f, 5.0f) - way * 0.6f, 0.3f));
        colliders.push_back(creepers.back());
    }
    BoxCollider& turner = Add<BoxCollider>("Turner", {11, 3, 11});
    turner.SetSize({1.8f, 0.2f, 0.2f});
    for (int step = 0; step < 24; ++step) {
        SCOPED_TRACE(step);
        Step();
        for (std::size_t k = 0; k < creepers.size(); ++k) {
            const Vector3 at = creepers[k]->transform().position();
            ExpectSphereAsScan(at + ways[k] * 0.29f, 0.02f);
            ExpectSphereAsScan(at - ways[k] * 0.29f, 0.02f);
            creepers[k]->transform().SetPosition(at + ways[k] * 0.07f);
        }
        const float angle = static_cast<float>(step) * 7.5f;
        turner.transform().SetEulerAngles({0, angle, 0});
        const Vector3 end(11.0f + 0.85f * std::cos(angle * math::kDeg2Rad), 3,
                          11.0f - 0.85f * std::sin(angle * math::kDeg2Rad));
        ASSERT_THAT(ScanSphere(end, 0.05f), ElementsAre(&turner));
        ExpectSphereAsScan(end, 0.05f);
    }
}

TEST_F(QueryIndex, MatchesAScanOnARandomCrowdThatKeepsChanging) {
    std::mt19937 random(10);
    std::uniform_real_distribution<float> along(-30.0f, 30.0f), across(-4.0f, 4.0f), unit(-1.0f, 1.0f);
    std::uniform_real_distribution<float> size(0.1f, 1.5f);
    for (int i = 0; i < 300; ++i) {
        const Vector3 at(across(random), across(random) * 0.5f, along(random));
        const std::string name = "C" + std::to_string(i);
        switch (i % 4) {
        case 0: Add<SphereCollider>(name, at).SetRadius(size(random)); break;
        case 1: Add<BoxCollider>(name, at).SetSize({size(random), size(random), size(random)}); break;
        case 2: {
            auto& capsule = Add<CapsuleCollider>(name, at);
            capsule.SetRadius(size(random) * 0.5f);
            capsule.SetHeight(size(random) * 4.0f);
            capsule.SetDirection(i % 3);
            break;
        }
        default:
            Add<SphereCollider>(name, at).SetRadius(i % 40 == 3 ? 9.0f : size(random));  // a few large
            colliders.back()->SetIsTrigger(i % 8 == 3);
        }
        colliders.back()->transform().SetEulerAngles({unit(random) * 90, unit(random) * 90, 0});
    }
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        Step();
        for (int q = 0; q < 60; ++q) {
            const Vector3 from(across(random) * 3.0f, across(random), along(random) * 1.5f);
            ExpectRayAsScan(from, {unit(random), unit(random) * 0.3f, unit(random)}, 20.0f + along(random));
            ExpectSphereAsScan(from, size(random) * 2.0f);
        }
        for (int m = 0; m < 60; ++m) {
            Collider* collider = colliders[random() % colliders.size()];
            collider->transform().Translate({across(random), 0, along(random) * 0.2f});
        }
        colliders[random() % colliders.size()]->SetEnabled(round % 2 == 1);
    }
}

TEST_F(QueryIndex, ACrowdThatTurnsAndScalesBetweenQueriesIsFoundAsAScanFindsIt) {
    // Limbs as a wave's bones are: capsules, spheres and boxes under turning parents, some triggers,
    // turned and scaled between queries and between steps, so that queries and steps see shapes
    // reshaped since the last look (by a turn of their own or of a parent), some asked for at once,
    // some first after other turns. Every query must answer as a scan does, and every step must find
    // the pairs a scan over every two colliders finds.
    std::mt19937 random(21);
    std::uniform_real_distribution<float> along(-12.0f, 12.0f), across(-3.0f, 3.0f), unit(-1.0f, 1.0f);
    std::uniform_real_distribution<float> size(0.1f, 1.2f);
    std::vector<Transform*> holders;
    for (int h = 0; h < 12; ++h)
        holders.push_back(
            &Object("Holder" + std::to_string(h), {across(random), 0, along(random)}).transform());
    for (int i = 0; i < 180; ++i) {
        // Three in four hang from a holder, a few metres about it; the rest stand alone on the road.
        Transform* holder = i % 4 == 0 ? nullptr : holders[static_cast<std::size_t>(i) % holders.size()];
        GameObject& limb = Object("Limb" + std::to_string(i), {}, holder);
        limb.transform().SetLocalPosition(
            holder ? Vector3(unit(random) * 2.0f, unit(random), unit(random) * 2.0f)
                   : Vector3(across(random), across(random) * 0.5f, along(random)));
        Collider* collider = nullptr;
        if (i % 3 == 0) {
            auto& sphere = limb.AddComponent<SphereCollider>();
            sphere.SetRadius(size(random));
            collider = &sphere;
        } else if (i % 3 == 1) {
            auto& capsule = limb.AddComponent<CapsuleCollider>();
            capsule.SetRadius(size(random) * 0.4f);
            capsule.SetHeight(size(random) * 4.0f);
            capsule.SetDirection(i % 5 % 3);
            collider = &capsule;
        } else {
            auto& box = limb.AddComponent<BoxCollider>();
            box.SetSize({size(random), size(random) * 2.0f, size(random)});
            collider = &box;
        }
        collider->SetIsTrigger(i % 4 == 1);
        colliders.push_back(collider);
    }
    // A holder scales evenly (a squashed parent of a turned child would shear it, which no shape
    // here is); a limb, which holds nothing, in any way.
    const auto turnSome = [&](int count) {
        for (int t = 0; t < count; ++t) {
            const bool holder = random() % 4 == 0;
            Transform& turned = holder ? *holders[random() % holders.size()]
                                       : colliders[random() % colliders.size()]->transform();
            turned.SetLocalRotation(
                math::Normalize(Quaternion(unit(random), unit(random), unit(random), unit(random))));
            if (random() % 3 != 0) continue;
            const float even = 0.5f + size(random);
            turned.SetLocalScale(holder ? Vector3(even)
                                        : Vector3(even, 0.5f + size(random), 0.5f + size(random)));
        }
    };
    const auto queryAsScan = [&](int count) {
        for (int q = 0; q < count; ++q) {
            const Vector3 from(across(random) * 2.0f, across(random), along(random) * 1.2f);
            ExpectRayAsScan(from, {unit(random), unit(random) * 0.5f, unit(random)}, 10.0f + along(random));
            ExpectSphereAsScan(from, size(random) * 1.5f);
        }
    };
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        turnSome(30);
        queryAsScan(3);  // a look between steps: some shapes are asked for, most are not
        turnSome(30);
        Step();
        EXPECT_EQ(world.contactCount(), TouchingPairs(colliders));  // no bodies here to join any two
        queryAsScan(10);
    }
}

TEST_F(QueryIndex, ACrowdInOneCellThatDispersesAndGathersAgainIsFoundAsAScanFindsIt) {
    // Thirty small spheres in one cell of a lattice's grid: far more than a cell keeps beside its key.
    // They leave one by one for cells of their own and come back, the cell's storage shrinking and
    // growing again in every size.
    Lattice(60);
    std::vector<Collider*> crowd;
    const auto home = [](int i) {
        return Vector3(2.3f + static_cast<float>(i % 6) * 0.25f, 1.0f,
                       2.3f + static_cast<float>(i / 6) * 0.25f);
    };
    for (int i = 0; i < 30; ++i) {
        crowd.push_back(&Sphere("Crowd" + std::to_string(i), home(i), 0.1f));
        colliders.push_back(crowd.back());
    }
    const auto expectAsScan = [&] {
        ExpectSphereAsScan({3, 1, 3}, 0.9f);
        ExpectSphereAsScan({2.5f, 1, 2.5f}, 0.3f);
        for (int j = 0; j < 6; ++j) {
            const float along = 2.3f + static_cast<float>(j) * 0.25f;
            ExpectRayAsScan({along, 1, -5}, {0, 0, 1});
            ExpectRayAsScan({-5, 1, along}, {1, 0, 0});
        }
        ExpectSphereAsScan({60, 1, 0}, 40.0f);
    };
    Step();
    expectAsScan();
    for (int i = 0; i < 30; ++i) {
        SCOPED_TRACE("leaving: " + std::to_string(i));
        crowd[static_cast<std::size_t>(i)]->transform().SetPosition(
            {41.0f + static_cast<float>(i) * 2.0f, 1, 1});
        if (i % 3 == 0) Step();
        expectAsScan();
    }
    for (int i = 29; i >= 0; --i) {
        SCOPED_TRACE("back: " + std::to_string(i));
        crowd[static_cast<std::size_t>(i)]->transform().SetPosition(home((i * 7) % 30));
        if (i % 4 == 0) Step();
        expectAsScan();
    }
}

TEST_F(QueryIndex, NonAllocatingSphereQueryFillsTheCallersBufferInCreationOrder) {
    Lattice(30);
    const std::vector<Collider*> all = Physics::OverlapSphere({4, 0, 2}, 2.0f);
    ASSERT_EQ(all.size(), 5u);  // the centre and its four neighbours

    std::array<Collider*, 8> large{};
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({4, 0, 2}, 2.0f, large), 5u);
    EXPECT_THAT(std::vector<Collider*>(large.begin(), large.begin() + 5), ElementsAreArray(all));
    EXPECT_EQ(large[5], nullptr) << "nothing written past the results";

    std::array<Collider*, 2> small{};
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({4, 0, 2}, 2.0f, small), 2u);
    EXPECT_THAT(small, ElementsAre(all[0], all[1])) << "the first ones, as the list form would give";
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({4, 0, 2}, 2.0f, std::span<Collider*>{}), 0u);
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({4, 0, 2}, 2.0f, large, LayerMask{1u << 4}), 0u);
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({4, 0, 2}, -1.0f, large), 0u);
}

}  // namespace
}  // namespace platform::testing
