// Our overlap tests and ray casts against Bullet's on random scenes of turned and scaled shapes.

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "PhysicsTestScene.h"
#include "platform/physics/CollisionTests.h"
#include "platform/scene/GameObject.h"

namespace platform::testing {
namespace {

// Bullet's world is filled from the colliders' own world shapes, and the two sides' answers are
// then compared pair by pair and ray by ray. Shapes enter Bullet in the order of the test's own
// list, so one index names the same shape on both sides. Answers that flip when a shape grows or
// shrinks by this tolerance are not held against either side. Minimum counts at the end of each
// test keep it from passing on scenes where hardly anything meets.
constexpr float kTouching = 1e-3f;  // pairs this close to touching may go either way

class BulletScene {
public:
    // Bullet's ray cast loses sharp boxes: rays get boxes with corners rounded by this much.
    explicit BulletScene(float boxMargin = 0.0f)
        : _boxMargin(boxMargin),
          _dispatcher(&_configuration),
          _world(&_dispatcher, &_broadphase, &_configuration) {}

    void Add(const WorldShape& shape) {
        btTransform placement;
        placement.setIdentity();
        placement.setOrigin(btVector3(shape.center.x, shape.center.y, shape.center.z));
        const auto column = [](const Vector3& v) { return btVector3(v.x, v.y, v.z); };
        btVector3 x, y, z;
        std::unique_ptr<btCollisionShape> made;
        switch (shape.kind) {
            case ShapeKind::Sphere:
                made = std::make_unique<btSphereShape>(shape.radius);
                x = column(shape.axes[0]), y = column(shape.axes[1]), z = column(shape.axes[2]);
                break;
            case ShapeKind::Capsule:
                // Bullet's capsule height is the distance between the cap centres, without the
                // caps: a half segment of 0.5 and a radius of 0.2 give a height of 1.0 and a full
                // length of 1.4.
                made = std::make_unique<btCapsuleShape>(shape.radius, 2.0f * shape.halfSegment);
                // Bullet's capsule runs along its local Y, so the segment's axis, axes[0], becomes
                // the Y column. Shifting all three axes in a cycle, rather than swapping two,
                // keeps the basis a rotation and not a mirror image.
                x = column(shape.axes[2]), y = column(shape.axes[0]), z = column(shape.axes[1]);
                break;
            case ShapeKind::Box: {
                auto box = std::make_unique<btBoxShape>(
                    btVector3(shape.halfExtents.x, shape.halfExtents.y, shape.halfExtents.z));
                // Setting the margin on a btBoxShape keeps its outer size: a larger margin rounds
                // the corners inward and does not fatten the box.
                box->setMargin(_boxMargin);  // sharp corners, as ours, by default
                made = std::move(box);
                x = column(shape.axes[0]), y = column(shape.axes[1]), z = column(shape.axes[2]);
                break;
            }
        }
        // The constructor takes its nine numbers row by row, so the three axes are interleaved
        // here to end up as columns.
        placement.setBasis(btMatrix3x3(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z()));
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(made.get());
        object->setWorldTransform(placement);
        // The broadphase box is computed from the transform at this call, so the shape and
        // placement must be set before it.
        _world.addCollisionObject(object.get());
        // Bullet keeps only raw pointers to the shape and the object. The two vectors own them,
        // and when a vector grows only the owning pointers move, so Bullet's stay valid.
        _shapes.push_back(std::move(made));
        _objects.push_back(std::move(object));
    }

    // Runs Bullet's narrow phase on this one pair, without a step. Both indices count Add calls
    // from zero and are not range checked.
    bool Touch(std::size_t a, std::size_t b) {
        struct Result : btCollisionWorld::ContactResultCallback {
            bool touching = false;
            btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                                     const btCollisionObjectWrapper*, int, int) override {
                // Bullet can also report points of shapes that are close but still apart, with a
                // positive distance; those are no overlap.
                if (point.getDistance() <= 0.0f) touching = true;
                return 0;
            }
        } result;
        _world.contactPairTest(_objects[a].get(), _objects[b].get(), result);
        return result.touching;
    }

    // The distance to the closest hit, or -1.
    float Raycast(const Vector3& from, const Vector3& to) {
        const btVector3 start(from.x, from.y, from.z), end(to.x, to.y, to.z);
        btCollisionWorld::ClosestRayResultCallback result(start, end);
        result.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;  // the more exact cast
        _world.rayTest(start, end, result);
        if (!result.hasHit()) return -1.0f;
        // The hit comes as a fraction of the segment: 0.25 of a 30 m ray is 7.5 m. It is never
        // negative, so -1 stays free to mean a miss.
        return result.m_closestHitFraction * (end - start).length();
    }

    // Members are destroyed in reverse order, so the objects would go before the world, whose
    // destructor still visits the objects it holds. Emptying the world first prevents that.
    ~BulletScene() {
        for (auto& object : _objects)
            _world.removeCollisionObject(object.get());
    }

private:
    float _boxMargin;
    // The order matters: the dispatcher takes the configuration's address, and the world takes
    // those of all three, so each must be built before, and outlive, what uses it.
    btDefaultCollisionConfiguration _configuration;
    btCollisionDispatcher _dispatcher;
    btDbvtBroadphase _broadphase;
    btCollisionWorld _world;
    std::vector<std::unique_ptr<btCollisionShape>> _shapes;
    std::vector<std::unique_ptr<btCollisionObject>> _objects;
};

class PhysicsOracle : public PhysicsTest {
protected:
    // A random turned, scaled shape in a 6 m cube; every collider is a trigger so every pair reports.
    Collider& RandomCollider(std::mt19937& random, int index) {
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        const auto range = [&](float lo, float hi) { return lo + (hi - lo) * unit(random); };
        // Inside braces the draws run left to right. As plain function arguments their order would
        // be up to the compiler, and one seed could give different scenes.
        GameObject& object = Object("C" + std::to_string(index), {range(-3, 3), range(-3, 3), range(-3, 3)});
        object.transform().SetEulerAngles({range(0, 360), range(0, 360), range(0, 360)});
        object.transform().SetLocalScale({range(0.5f, 2), range(0.5f, 2), range(0.5f, 2)});
        Collider* collider = nullptr;
        switch (index % 3) {
            case 0: {
                auto& sphere = object.AddComponent<SphereCollider>();
                sphere.SetRadius(range(0.1f, 0.6f));
                collider = &sphere;
                break;
            }
            case 1: {
                auto& box = object.AddComponent<BoxCollider>();
                box.SetSize({range(0.2f, 1.2f), range(0.2f, 1.2f), range(0.2f, 1.2f)});
                collider = &box;
                break;
            }
            default: {
                auto& capsule = object.AddComponent<CapsuleCollider>();
                capsule.SetRadius(range(0.1f, 0.4f));
                // The height may be less than the diameter, as 0.3 with a radius of 0.4, so
                // capsules with no room for a straight part occur too.
                capsule.SetHeight(range(0.3f, 2.0f));
                capsule.SetDirection(static_cast<int>(random() % 3));
                collider = &capsule;
                break;
            }
        }
        // An off-centre shape also swings around its object as the object turns and scales, so the
        // placement has to combine all of these.
        collider->SetCenter({range(-0.3f, 0.3f), range(-0.3f, 0.3f), range(-0.3f, 0.3f)});
        collider->SetIsTrigger(true);
        return *collider;
    }

    // True when 1 mm more or less on one shape changes the answer. With a gap of 0.5 mm the grown
    // shape overlaps and the shrunk one does not, so the pair is skipped; at 10 mm deep both
    // overlap and the pair counts.
    static bool NearlyTouching(const WorldShape& a, const WorldShape& b) {
        return CollisionTests::Overlap(CollisionTests::Grown(a, kTouching), b) !=
               CollisionTests::Overlap(CollisionTests::Grown(a, -kTouching), b);
    }
};

TEST_F(PhysicsOracle, OverlappingPairsMatchBulletOnRandomScenes) {
    std::mt19937 random(20261223);
    int compared = 0, overlapping = 0;
    for (int scene = 0; scene < 6; ++scene) {
        std::vector<Collider*> colliders;
        std::vector<std::string> names;
        for (int i = 0; i < 120; ++i) {
            colliders.push_back(&RandomCollider(random, i));
            Record(colliders.back()->gameObject());
        }
        // Two shapes too big for the grid's cells, each covering a corner of the scene.
        auto& bigSphere = Object("Big sphere", {5, 5, 5}).AddComponent<SphereCollider>();
        bigSphere.SetRadius(5.5f);
        GameObject& bigBoxObject = Object("Big box", {-5, -5, 0});
        bigBoxObject.transform().SetEulerAngles({0, 30, 20});
        auto& bigBox = bigBoxObject.AddComponent<BoxCollider>();
        bigBox.SetSize({8, 8, 8});
        for (Collider* big : {static_cast<Collider*>(&bigSphere), static_cast<Collider*>(&bigBox)}) {
            // Two solid shapes would report no contact, yet Bullet would see their overlap. The
            // big two cannot meet: their centres are 15 m apart, and they reach at most 5.5 and
            // about 6.9 m.
            big->SetIsTrigger(scene % 2 == 0);  // solid in every other scene
            colliders.push_back(big);
            Record(big->gameObject());
        }
        contacts.clear();
        Step();
        std::set<std::pair<std::string, std::string>> ours;
        for (const std::string& line : contacts) {
            const auto arrow = line.find(" <- ");
            std::string a = line.substr(0, arrow), b = line.substr(arrow + 4);
            // Either side of a pair may log it, so the names are sorted: "C3 <- C7" and "C7 <- C3"
            // become one entry. Text order puts C10 before C3, which is harmless as the lookup
            // below sorts the same way.
            ours.emplace(std::min(a, b), std::max(a, b));
        }

        BulletScene bullet;
        std::vector<WorldShape> shapes;
        for (Collider* collider : colliders) {
            // Both sides start from this shape, so the comparison covers the overlap tests and the
            // contact search, not how a collider's scale becomes a shape.
            shapes.push_back(collider->worldShape());
            bullet.Add(shapes.back());
        }
        for (std::size_t a = 0; a < colliders.size(); ++a) {
            for (std::size_t b = a + 1; b < colliders.size(); ++b) {
                if (NearlyTouching(shapes[a], shapes[b])) continue;
                const std::string na = colliders[a]->gameObject().name(),
                                  nb = colliders[b]->gameObject().name();
                const bool found = ours.count({std::min(na, nb), std::max(na, nb)}) > 0;
                EXPECT_EQ(found, bullet.Touch(a, b)) << "scene " << scene << ": " << na << " and " << nb;
                ++compared;
                overlapping += found;
            }
        }
        // All scenes share one engine and reuse the same names, so these objects must be gone
        // before the next scene is built.
        for (Collider* collider : colliders)
            Destroy(collider->gameObject());
        Step();
    }
    EXPECT_GT(overlapping, 200) << "the scenes must be crowded enough to say something";
    // 122 colliders make 7381 pairs a scene and 44286 in six, so only about a tenth may be skipped
    // as nearly touching.
    EXPECT_GT(compared, 40000);
}

TEST_F(PhysicsOracle, RaycastsMatchBulletOnARandomScene) {
    std::mt19937 random(77);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::vector<WorldShape> shapes;
    // The rounding stays at half the tolerance, so the corners it removes fall within what the
    // grazing check below allows.
    BulletScene bullet(kTouching * 0.5f);
    for (int i = 0; i < 60; ++i) {
        shapes.push_back(RandomCollider(random, i).worldShape());
        bullet.Add(shapes.back());
    }
    int hits = 0;
    for (int ray = 0; ray < 400; ++ray) {
        const Vector3 from{unit(random) * 16 - 8, unit(random) * 16 - 8, unit(random) * 16 - 8};
        const Vector3 toward{unit(random) * 4 - 2, unit(random) * 4 - 2, unit(random) * 4 - 2};
        const Vector3 direction = math::Normalize(toward - from);
        if (std::any_of(shapes.begin(), shapes.end(), [&](const WorldShape& s) {
                return CollisionTests::Contains(CollisionTests::Grown(s, kTouching), from);
            })) {
            continue;  // a ray from inside a shape is left out by us and not by Bullet
        }
        RaycastHit hit;
        const bool ours = Physics::Raycast(from, direction, 30.0f, LayerMask::Everything(), hit);
        const float theirs = bullet.Raycast(from, from + direction * 30.0f);
        // Grazing rays may go either way: where the answers differ, a slightly fatter or thinner
        // scene must agree with each of them.
        if (ours != (theirs >= 0.0f)) {
            // One shape that the ray hits when grown and misses when shrunk is enough to explain
            // the difference. The distance and normal are only outputs the call requires and go
            // unread.
            bool grazing = false;
            for (const WorldShape& s : shapes) {
                float d;
                Vector3 n;
                grazing |= CollisionTests::Raycast(CollisionTests::Grown(s, kTouching), from, direction,
                                                   30.0f, d, n) !=
                           CollisionTests::Raycast(CollisionTests::Grown(s, -kTouching), from, direction,
                                                   30.0f, d, n);
            }
            EXPECT_TRUE(grazing) << "ray " << ray;
            continue;
        }
        if (!ours) continue;
        ++hits;
        // Bullet's convex cast stops a few millimetres short of round shapes; ours must lie on the surface.
        EXPECT_NEAR(hit.distance, theirs, 5e-3f) << "ray " << ray;
        // The hit point must lie within 0.1 mm of the surface, inside the grown shape and outside
        // the shrunk one. This is far stricter than the 5 mm allowed against Bullet, and catches a
        // point that does not fit the shape reported.
        const WorldShape touched = hit.collider->worldShape();
        EXPECT_TRUE(CollisionTests::Contains(CollisionTests::Grown(touched, 1e-4f), hit.point) &&
                    !CollisionTests::Contains(CollisionTests::Grown(touched, -1e-4f), hit.point))
            << "ray " << ray;
    }
    EXPECT_GT(hits, 100);
}

}  // namespace
}  // namespace platform::testing
