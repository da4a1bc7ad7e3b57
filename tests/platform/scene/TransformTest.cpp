#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/scene/Transform.h"

using namespace platform;
using namespace platform::math;

namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << ToString(actual) << " vs " << ToString(expected);
    EXPECT_NEAR(actual.y, expected.y, tolerance) << ToString(actual) << " vs " << ToString(expected);
    EXPECT_NEAR(actual.z, expected.z, tolerance) << ToString(actual) << " vs " << ToString(expected);
}

class TransformTest : public ::testing::Test {
protected:
    Transform& Make(const char* name, Transform* parent = nullptr) {
        return engine.scene().CreateObject(name, parent).transform();
    }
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
    ExpectNear(child.position(), {12, 0, 0});
    ExpectNear(child.forward(), {1, 0, 0});
    ExpectNear(child.lossyScale(), {2, 2, 2});

    child.SetPosition({10, 0, -4});
    ExpectNear(child.localPosition(), {2, 0, 0});
    child.SetRotation(kIdentity);
    ExpectNear(child.localEulerAngles(), {0, 270, 0});
    ExpectNear(parent.InverseTransformPoint(parent.TransformPoint({1, 2, 3})), {1, 2, 3});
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
    a.SetParent(&parent, true);
    ExpectNear(a.position(), {1, 0, 0});
    ExpectNear(a.localPosition(), {-1, 0, 5});

    Transform& b = Make("B");
    b.SetPosition({1, 0, 0});
    b.SetParent(&parent, false);
    ExpectNear(b.localPosition(), {1, 0, 0});
    ExpectNear(b.position(), {-1, 0, 5});

    b.SetParent(nullptr, true);
    ExpectNear(b.position(), {-1, 0, 5});
    EXPECT_EQ(parent.childCount(), 1);
    EXPECT_EQ(parent.Find("A"), &a);
    EXPECT_EQ(parent.Find("B"), nullptr);
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentSwitchesTheObjectOff) {
    Transform& off = Make("Off");
    off.gameObject().SetActive(false);
    Transform& t = Make("T");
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
    ExpectNear(w.up(), {0, 0, 1});

    Transform& p = Make("P");
    p.SetPosition({1, 0, 0});
    p.RotateAround({0, 0, 0}, {0, 1, 0}, 90);
    ExpectNear(p.position(), {0, 0, -1});
    ExpectNear(p.forward(), {1, 0, 0});
}

TEST_F(TransformTest, LookAtPutsForwardOnTheTarget) {
    Transform& t = Make("T");
    t.SetPosition({0, 1, 0});
    t.LookAt(Vector3(0, 1, 10));
    ExpectNear(t.forward(), {0, 0, 1});
    t.LookAt(Vector3(5, 1, 0));
    ExpectNear(t.forward(), {1, 0, 0});
    ExpectNear(t.eulerAngles(), {0, 90, 0}, 1e-3f);
    t.SetEulerAngles({0, -90, 0});
    ExpectNear(t.forward(), {-1, 0, 0});
}

TEST_F(TransformTest, AnObjectCannotBecomeItsOwnDescendant) {
    Transform& a = Make("A");
    Transform& b = Make("B", &a);
    b.SetParent(&b);
    a.SetParent(&b);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
}

TEST_F(TransformTest, TheOtherRootsKeepTheirOrderWhicheverOneLeaves) {
    Scene& scene = engine.scene();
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
                    roots[leaving]->SetParent(roots[leaving == 0 ? 1 : 0]);
                }
                engine.Frame(0.01f);
                EXPECT_EQ(names(), expected);
                scene.DestroyAll();
                EXPECT_EQ(names(), "");
            }
        }
    }
}
