/*
 * Checks transform arithmetic against placements worked out by hand, then against matrices rebuilt
 * from scratch. The fixture owns an engine, and the tests build small hierarchies in its scene
 * through Make. The early tests use quarter and half turns, so expected values fall on whole
 * numbers within a small tolerance. The last two cover the linear version, the counter by which a
 * holder of derived data learns that a transform's rotation, scale or ancestry may have changed.
 * There the matrices are compared bit for bit, so the order of the float operations in Composed
 * matters.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/scene/Transform.h"

using namespace platform;
using namespace platform::math;

namespace {

// The tolerance is absolute and applies to each component on its own. Both whole vectors are
// printed, because one wrong component seldom tells which axis or sign went astray.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << ToString(actual) << " vs " << ToString(expected);
    EXPECT_NEAR(actual.y, expected.y, tolerance) << ToString(actual) << " vs " << ToString(expected);
    EXPECT_NEAR(actual.z, expected.z, tolerance) << ToString(actual) << " vs " << ToString(expected);
}

class TransformTest : public ::testing::Test {
protected:
    // A null parent makes the object a root. The scene keeps the object, so the reference is good
    // only until the object is destroyed.
    Transform& Make(const char* name, Transform* parent = nullptr) {
        return engine.scene().CreateObject(name, parent).transform();
    }
    // GoogleTest builds a new fixture for each test, so no objects carry over from one test to the
    // next.
    Engine engine;
};

}  // namespace

TEST_F(TransformTest, WorldPlacementComposesParentsAndWritesBackThroughThem) {
    Transform& parent = Make("Parent");
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalRotation(Euler(0, 90, 0));
    parent.SetLocalScale({2, 2, 2});
    Transform& child = Make("Child", &parent);
    child.SetLocalPosition({0, 0, 1});
    // Scale comes first, then rotation, then translation: (0, 0, 1) doubles to (0, 0, 2), the
    // quarter turn takes +z to +x giving (2, 0, 0), and the parent's position makes it (12, 0, 0).
    ExpectNear(child.position(), {12, 0, 0});
    ExpectNear(child.forward(), {1, 0, 0});
    ExpectNear(child.lossyScale(), {2, 2, 2});

    // The way back undoes those steps in reverse: less the parent's position this is (0, 0, -4),
    // turned back it is (4, 0, 0), and halved it is (2, 0, 0).
    child.SetPosition({10, 0, -4});
    ExpectNear(child.localPosition(), {2, 0, 0});
    // To face along the world axes under a parent turned by 90 the child needs a local turn of
    // -90, which is read back as 270.
    child.SetRotation(kIdentity);
    ExpectNear(child.localEulerAngles(), {0, 270, 0});
    ExpectNear(parent.InverseTransformPoint(parent.TransformPoint({1, 2, 3})), {1, 2, 3});
    // A direction is only rotated and keeps its length, while a vector also takes the scale, hence
    // 1 here and 2 on the next line.
    ExpectNear(parent.TransformDirection({0, 0, 1}), {1, 0, 0});
    ExpectNear(parent.TransformVector({0, 0, 1}), {2, 0, 0});

    parent.SetLocalPosition({0, 0, 0});  // moving the parent moves the child
    ExpectNear(child.position(), {0, 0, -4});
}

TEST_F(TransformTest, SetParentKeepsTheWorldPlacementOrTheLocalOne) {
    Transform& parent = Make("Parent");
    parent.SetPosition({0, 0, 5});
    parent.SetRotation(Euler(0, 180, 0));
    Transform& a = Make("A");
    a.SetPosition({1, 0, 0});
    // Keeping the world placement means solving for a new local one: (1, 0, 0) less (0, 0, 5) is
    // (1, 0, -5), and the half turn flips x and z to (-1, 0, 5).
    a.SetParent(&parent, true);
    ExpectNear(a.position(), {1, 0, 0});
    ExpectNear(a.localPosition(), {-1, 0, 5});

    Transform& b = Make("B");
    b.SetPosition({1, 0, 0});
    // Here the local numbers stay and the world placement jumps: (1, 0, 0) turned is (-1, 0, 0),
    // plus the parent's (0, 0, 5).
    b.SetParent(&parent, false);
    ExpectNear(b.localPosition(), {1, 0, 0});
    ExpectNear(b.position(), {-1, 0, 5});

    b.SetParent(nullptr, true);
    ExpectNear(b.position(), {-1, 0, 5});
    // Leaving must also take B out of the parent's child list, so neither the count nor a search
    // by name meets it again.
    EXPECT_EQ(parent.childCount(), 1);
    EXPECT_EQ(parent.Find("A"), &a);
    EXPECT_EQ(parent.Find("B"), nullptr);
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentSwitchesTheObjectOff) {
    Transform& off = Make("Off");
    off.gameObject().SetActive(false);
    Transform& t = Make("T");
    // The object's own switch is untouched; only the state derived from its ancestors changes.
    // That is why leaving the inactive parent is enough to bring it back, with no SetActive call.
    t.SetParent(&off);
    EXPECT_FALSE(t.gameObject().activeInHierarchy());
    EXPECT_TRUE(t.gameObject().activeSelf());
    t.SetParent(nullptr);
    EXPECT_TRUE(t.gameObject().activeInHierarchy());
}

TEST_F(TransformTest, RotatesAboutWorldOrOwnAxesAndAboutAPoint) {
    Transform& t = Make("T");
    t.SetRotation(Euler(0, 90, 0));        // facing +x
    t.Rotate({1, 0, 0}, 90, Space::Self);  // pitch about its own right axis (world -z): looks down
    ExpectNear(t.forward(), {0, -1, 0});

    Transform& w = Make("W");
    w.SetRotation(Euler(0, 90, 0));
    w.Rotate({1, 0, 0}, 90, Space::World);  // about world +x: forward (+x) stays
    ExpectNear(w.forward(), {1, 0, 0});
    // The same quarter turn about +x carries up from +y to +z, which shows that the axis was not
    // taken through the object's own rotation.
    ExpectNear(w.up(), {0, 0, 1});

    Transform& p = Make("P");
    p.SetPosition({1, 0, 0});
    // Both the position and the facing turn: (1, 0, 0) swings about the origin to (0, 0, -1), and
    // forward goes from +z to +x.
    p.RotateAround({0, 0, 0}, {0, 1, 0}, 90);
    ExpectNear(p.position(), {0, 0, -1});
    ExpectNear(p.forward(), {1, 0, 0});
}

TEST_F(TransformTest, LookAtPutsForwardOnTheTarget) {
    Transform& t = Make("T");
    t.SetPosition({0, 1, 0});
    t.LookAt(Vector3(0, 1, 10));
    ExpectNear(t.forward(), {0, 0, 1});
    // The target is at the transform's own height, so the turn is pure yaw. The angles below are
    // in degrees and get a wider tolerance than the unit vectors.
    t.LookAt(Vector3(5, 1, 0));
    ExpectNear(t.forward(), {1, 0, 0});
    ExpectNear(t.eulerAngles(), {0, 90, 0}, 1e-3f);
    t.SetEulerAngles({0, -90, 0});
    ExpectNear(t.forward(), {-1, 0, 0});
}

TEST_F(TransformTest, AnObjectCannotBecomeItsOwnDescendant) {
    Transform& a = Make("A");
    Transform& b = Make("B", &a);
    // Both calls would close a loop, first with itself and then through its child. Each must leave
    // the hierarchy as it was, since walks up the parents would otherwise never end.
    b.SetParent(&b);
    a.SetParent(&b);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
}

TEST_F(TransformTest, TheOtherRootsKeepTheirOrderWhicheverOneLeaves) {
    Scene& scene = engine.scene();
    // Joins the one-letter root names in list order, so a single string comparison catches a lost,
    // doubled or misplaced root. With 7 roots and number 2 leaving, the result is "abdefg".
    const auto names = [&] {
        std::string all;
        for (const Transform* root : scene.roots())
            all += root->gameObject().name();
        return all;
    };
    // Every place in lists of odd and even length, leaving by a new parent or by being destroyed.
    for (const int count : {7, 8}) {
        for (int leaving = 0; leaving < count; ++leaving) {
            for (const bool destroy : {false, true}) {
                SCOPED_TRACE(std::to_string(count) + " roots, root " + std::to_string(leaving) +
                             (destroy ? " destroyed" : " given a parent"));
                std::vector<Transform*> roots;
                std::string expected;
                for (int i = 0; i < count; ++i) {
                    const std::string name(1, static_cast<char>('a' + i));
                    roots.push_back(&Make(name.c_str()));
                    if (i != leaving) expected += name;
                }
                if (destroy) {
                    Destroy(roots[leaving]->gameObject());
                } else {
                    // The new parent is root 0, or root 1 when root 0 is the one leaving, so a
                    // root is never asked to go under itself.
                    roots[leaving]->SetParent(roots[leaving == 0 ? 1 : 0]);
                }
                // The list is read after a full frame in both variants, so they are judged at the
                // same point.
                engine.Frame(0.01f);
                EXPECT_EQ(names(), expected);
                // The rounds share one scene, and a leftover root would show up in the next
                // round's names.
                scene.DestroyAll();
                EXPECT_EQ(names(), "");
            }
        }
    }
}

namespace {

// The world matrix made from scratch, from the root down, by the same sums the transform uses.
Matrix4x4 Composed(const Transform& t) {
    // The columns of the rotation are the turned axes, and each is multiplied by its own scale
    // factor. The root's matrix is returned without multiplying by an identity, and the sums keep
    // a fixed order, because regrouping float operations can change the last bits that SameBits
    // compares.
    const glm::mat3 r = glm::mat3_cast(t.localRotation());
    const Vector3 x = r[0] * t.localScale().x, y = r[1] * t.localScale().y, z = r[2] * t.localScale().z;
    const Vector3 lp = t.localPosition();
    Matrix4x4 m(1.0f);
    if (!t.parent()) {
        m[0] = Vector4(x, 0.0f);
        m[1] = Vector4(y, 0.0f);
        m[2] = Vector4(z, 0.0f);
        m[3] = Vector4(lp, 1.0f);
        return m;
    }
    const Matrix4x4 p = Composed(*t.parent());
    const Vector3 p0(p[0]), p1(p[1]), p2(p[2]), p3(p[3]);
    m[0] = Vector4(p0 * x.x + p1 * x.y + p2 * x.z, 0.0f);
    m[1] = Vector4(p0 * y.x + p1 * y.y + p2 * y.z, 0.0f);
    m[2] = Vector4(p0 * z.x + p1 * z.y + p2 * z.z, 0.0f);
    // The local position is taken through the parent's three axes, and then the parent's own
    // position is added.
    m[3] = Vector4(p0 * lp.x + p1 * lp.y + p2 * lp.z + p3, 1.0f);
    return m;
}

// The world rotation from scratch: the parents' rotations times the local one, from the root down.
Quaternion ComposedRotation(const Transform& t) {
    return t.parent() ? ComposedRotation(*t.parent()) * t.localRotation() : t.localRotation();
}

// Stricter than ==, which takes 0 and -0 as equal.
bool SameBits(const Quaternion& a, const Quaternion& b) {
    return std::memcmp(&a, &b, sizeof(Quaternion)) == 0;
}
bool SameBits(const Matrix4x4& a, const Matrix4x4& b) {
    return std::memcmp(&a, &b, sizeof(Matrix4x4)) == 0;
}
// The fourth column holds the translation and is left out, so a pure move compares as the same.
bool SameColumns(const Matrix4x4& a, const Matrix4x4& b) {
    return std::memcmp(&a[0], &b[0], 3 * sizeof(Vector4)) == 0;
}

}  // namespace

// Whoever keeps what depends on the parents above a transform (the physics world keeps a collider's
// root) relies on its linear version moving on when it or one above it goes to another parent, even
// one that leaves every world matrix as it was.
TEST_F(TransformTest, ALinearVersionMovesOnWhenItOrOneAboveGoesToAnotherParent) {
    struct Case {
        const char* name;
        bool moveMid;      // the middle one goes, else the leaf itself
        bool toOtherRoot;  // under another root in the same place, else to no parent
        bool worldPositionStays;
    };
    const Case cases[] = {
        {"middle to another root", true, true, false}, {"middle to another root, staying", true, true, true},
        {"middle to no parent", true, false, true},    {"leaf to another root", false, true, false},
        {"leaf to no parent", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& root = Make("Root");
        Transform& other = Make("Other");
        Transform& mid = Make("Mid", &root);
        Transform& leaf = Make("Leaf", &mid);
        // All four stand at the default placement, so no re-parenting below alters a world matrix.
        // A version that moves on can therefore only come from the change of parent.
        const std::uint32_t midVersion = mid.linearVersion(), leafVersion = leaf.linearVersion();
        (c.moveMid ? mid : leaf).SetParent(c.toOtherRoot ? &other : nullptr, c.worldPositionStays);
        if (c.moveMid) {
            EXPECT_NE(mid.linearVersion(), midVersion);
        }
        EXPECT_NE(leaf.linearVersion(), leafVersion);
    }
}

// Two small trees under moves, turns, scalings and re-parentings in a seeded order, with reads of random
// transforms in between (so some are up to date and some not when the next change comes): every world
// matrix and world rotation is the same bits as one made from scratch, and a transform's linear version
// changes exactly when its first three columns may have: never while only positions moved.
TEST_F(TransformTest, WorldMatricesAreTheSameBitsAsMadeFromScratchWhateverMovesAndReadsCameBefore) {
    std::vector<Transform*> all;
    for (int tree = 0; tree < 2; ++tree) {
        Transform& root = Make("Root");
        Transform& mid = Make("Mid", &root);
        Transform& leaf = Make("Leaf", &mid);
        Transform& other = Make("Other", &root);
        all.insert(all.end(), {&root, &mid, &leaf, &other});
    }
    // The fixed seed repeats the same sequence on each run, so the step number in a failure
    // message leads back to the same change.
    std::mt19937 random(11);
    const auto number = [&random](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random);
    };
    const auto pick = [&]() { return all[random() % all.size()]; };
    for (int step = 0; step < 600; ++step) {
        // The matrices are copied, as the comparison after the change needs the old values.
        std::vector<Matrix4x4> before;
        std::vector<std::uint32_t> versions;
        for (const Transform* t : all) {
            before.push_back(t->localToWorldMatrix());
            versions.push_back(t->linearVersion());
        }
        for (int reads = static_cast<int>(random() % 3); reads > 0; --reads)
            (void)pick()->position();
        Transform& t = *pick();
        const int kind = static_cast<int>(random() % 7);
        switch (kind) {
            case 0:
            case 1:
                t.SetLocalPosition({number(-5, 5), number(-5, 5), number(-5, 5)});
                break;
            case 2:
                t.SetPosition({number(-5, 5), number(-5, 5), number(-5, 5)});
                break;
            case 3:
                // One time in three the present rotation is set again, and case 4 does the same
                // with the scale. No check demands a new version then, as the columns stay the
                // same.
                t.SetLocalRotation(random() % 3 == 0 ? t.localRotation()
                                                     : Euler(number(-180, 180), number(-180, 180), 0));
                break;
            case 4:
                t.SetLocalScale(random() % 3 == 0 ? t.localScale()
                                                  : Vector3(number(0.5f, 2), number(0.5f, 2), number(0.5f, 2)));
                break;
            case 5: {
                Transform* parent = random() % 4 == 0 ? nullptr : pick();
                // The transform itself or one below it would close a loop, so it is swapped for no
                // parent.
                if (parent && (parent == &t || parent->IsChildOf(t))) parent = nullptr;
                t.SetParent(parent, random() % 2 == 0);
                break;
            }
            default:
                t.Rotate(Vector3(0, number(-90, 90), 0), Space::World);
        }
        // Kinds 0 to 2 only move something. The version must then stay put for all eight
        // transforms, including those below the one that moved.
        const bool onlyPositions = kind <= 2;
        for (std::size_t i = 0; i < all.size(); ++i) {
            const Transform& each = *all[i];
            const Matrix4x4& world = each.localToWorldMatrix();
            ASSERT_TRUE(SameBits(world, Composed(each))) << "step " << step << ", " << each.gameObject().name();
            ASSERT_TRUE(SameBits(each.rotation(), ComposedRotation(each)))
                << "step " << step << ", " << each.gameObject().name();
            if (onlyPositions) {
                EXPECT_EQ(each.linearVersion(), versions[i]) << "step " << step;
            }
            // The rule runs one way: changed columns demand a new version, but a new version with
            // unchanged columns is allowed.
            if (!SameColumns(world, before[i])) {
                EXPECT_NE(each.linearVersion(), versions[i]) << "step " << step;
            }
            EXPECT_NE(each.linearVersion(), 0u);
        }
    }
}
