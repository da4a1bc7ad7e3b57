#include <cmath>
#include <functional>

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

}  // namespace
}  // namespace platform::testing
