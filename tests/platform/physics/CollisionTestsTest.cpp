#include <cmath>
#include <cstring>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <random>

#include "PhysicsTestScene.h"
#include "platform/physics/CollisionTests.h"
#include "platform/scene/GameObject.h"

namespace platform::testing {
namespace {

// Each pair of shape kinds, placed so that they touch when the second is `contact` metres along
// `axis` from the first: a millimetre closer they overlap, a millimetre further they do not.
class CollisionTestsTest : public PhysicsTest {
protected:
    using Make = std::function<Collider&(GameObject&)>;

    static Make Sphere(float radius, Vector3 scale = math::kOne) {
        return [=](GameObject& o) -> Collider& {
            o.transform().SetLocalScale(scale);
            auto& c = o.AddComponent<SphereCollider>();
            c.SetRadius(radius);
            return c;
        };
    }
    static Make Capsule(float radius, float height, int direction, Vector3 euler = math::kZero) {
        return [=](GameObject& o) -> Collider& {
            o.transform().SetEulerAngles(euler);
            auto& c = o.AddComponent<CapsuleCollider>();
            c.SetRadius(radius);
            c.SetHeight(height);
            c.SetDirection(direction);
            return c;
        };
    }
    static Make Box(Vector3 size, Vector3 euler = math::kZero, Vector3 scale = math::kOne) {
        return [=](GameObject& o) -> Collider& {
            o.transform().SetEulerAngles(euler);
            o.transform().SetLocalScale(scale);
            auto& c = o.AddComponent<BoxCollider>();
            c.SetSize(size);
            return c;
        };
    }
};

TEST_F(CollisionTestsTest, EachPairOfShapesTouchesExactlyAtContact) {
    const float diagonal = std::sqrt(2.0f) / 2.0f;  // half the diagonal of a unit square
    struct Case {
        const char* name;
        Make first, second;
        Vector3 axis;
        float contact;
    };
    const Case cases[] = {
        {"sphere, scaled sphere", Sphere(0.5f), Sphere(0.25f, {1, 1, 2}), {1, 0, 0}, 1.0f},
        {"sphere, capsule side", Sphere(0.5f), Capsule(0.25f, 2.5f, 1), {1, 0, 0}, 0.75f},
        {"sphere, capsule end", Sphere(0.5f), Capsule(0.25f, 2.5f, 1), {0, 1, 0}, 1.75f},
        {"sphere, box corner", Sphere(0.5f), Box({1, 1, 1}, {0, 0, 45}), {1, 0, 0}, 0.5f + diagonal},
        {"sphere, scaled box face", Sphere(0.5f), Box({1, 1, 1}, math::kZero, {3, 1, 1}), {1, 0, 0}, 2.0f},
        {"capsules crossing", Capsule(0.2f, 3, 2), Capsule(0.3f, 3, 1), {1, 0, 0}, 0.5f},
        {"capsules end to end", Capsule(0.2f, 2, 0), Capsule(0.3f, 3, 0), {1, 0, 0}, 2.5f},
        {"capsule over a box", Box({1, 1, 1}), Capsule(0.2f, 4, 0), {0, 1, 0}, 0.7f},
        {"capsule over a box's edge",
         Box({1, 1, 1}, {0, 0, 45}),
         Capsule(0.2f, 4, 2),
         {0, 1, 0},
         diagonal + 0.2f},
        {"capsule end on a box face", Box({1, 1, 1}), Capsule(0.2f, 2, 0, {0, 0, 90}), {0, 1, 0}, 1.5f},
        {"boxes face to face", Box({1, 1, 1}), Box({2, 2, 2}, {0, 30, 0}), {0, 1, 0}, 1.5f},
        {"boxes edge to edge",
         Box({1, 1, 1}, {0, 0, 45}),
         Box({1, 1, 1}, {0, 45, 0}),
         {1, 0, 0},
         2 * diagonal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const float offset : {-1e-3f, 1e-3f}) {
            GameObject& a = Object("A", math::kZero);
            GameObject& b = Object("B", c.axis * (c.contact + offset));
            const WorldShape first = c.first(a).worldShape();
            const WorldShape second = c.second(b).worldShape();
            EXPECT_EQ(CollisionTests::Overlap(first, second), offset < 0) << "offset " << offset;
            EXPECT_EQ(CollisionTests::Overlap(second, first), offset < 0)
                << "offset " << offset << ", swapped";
            a.SetActive(false);
            b.SetActive(false);
        }
    }
}

// The physics world places a sphere or a capsule by its reach alone and makes the rest of its shape
// later: that reach must be the whole shape's to the last bit, for every kind, axis and scale, among
// them columns of length exactly 1 (where no division is made), of length 0, mirrored and squashed.
TEST(LocalShape, ReachInIsTheWholeShapesReachBitForBit) {
    const Vector3 scales[] = {{1, 1, 1}, {2, 0.5f, 3},      {-1, 1, 1},    {0, 1, 2},
                              {1, 0, 0}, {1e-3f, 40, 0.7f}, {1, 1, -2.5f}, {0.3f, 0.3f, 0.3f}};
    std::mt19937 random(6);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f), length(0.05f, 2.0f);
    for (int round = 0; round < 400; ++round) {
        const Quaternion turn =
            math::Normalize(Quaternion(unit(random), unit(random), unit(random), unit(random)));
        // Every fourth an unturned object, whose columns are exactly unit or zero; every other one
        // under a turned and scaled parent, as a bone is.
        Matrix4x4 m =
            glm::translate(Matrix4x4(1.0f), Vector3(unit(random), unit(random), unit(random)) * 50.0f);
        if (round % 4 != 0) m = m * glm::mat4_cast(turn);
        m = glm::scale(m, scales[round % 8]);
        if (round % 2 == 1)
            m = glm::mat4_cast(math::Normalize(Quaternion(0.9f, 0.1f, -0.3f, 0.2f))) *
                glm::scale(Matrix4x4(1.0f), Vector3(1.5f)) * m;
        for (int kind = 0; kind < 3; ++kind) {
            for (std::uint8_t along = 0; along < 3; ++along) {
                LocalShape local;
                local.kind = static_cast<ShapeKind>(kind);
                local.along = along;
                local.center = Vector3(unit(random), unit(random), unit(random));
                local.size = Vector3(length(random), length(random), length(random) * 3.0f) *
                             (round % 3 == 2 ? -1.0f : 1.0f);
                const Vector3 expected = CollisionTests::Reach(local.In(m));
                const Vector3 reach = local.ReachIn(m);
                ASSERT_EQ(std::memcmp(&reach, &expected, sizeof(Vector3)), 0)
                    << "kind " << kind << " along " << int(along) << " round " << round << ": (" << reach.x
                    << ", " << reach.y << ", " << reach.z << ") for (" << expected.x << ", " << expected.y
                    << ", " << expected.z << ")";
            }
        }
    }
}

}  // namespace
}  // namespace platform::testing
