#include <gtest/gtest.h>

#include <functional>

#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/render/VisibilitySystem.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Engine.h"

namespace platform {
namespace {

// Switches itself off while unseen, as the road's decorations do.
class Watcher : public Behaviour {
public:
    int seen = 0, unseen = 0;
    void OnBecameVisible() override {
        ++seen;
        SetEnabled(true);
    }
    void OnBecameInvisible() override {
        ++unseen;
        SetEnabled(false);
    }
};

class VisibilitySystemTest : public ::testing::Test {
protected:
    Engine engine;
    VisibilitySystem& visibility = VisibilitySystem::Of(engine);
    Camera& camera = engine.scene().CreateObject("Camera").AddComponent<Camera>();  // at the origin, along +z

    Watcher& AddThing(Vector3 position) {
        GameObject& o = engine.scene().CreateObject("Thing");
        o.transform().SetPosition(position);
        o.AddComponent<MeshRenderer>();
        return o.AddComponent<Watcher>();
    }
};

TEST_F(VisibilitySystemTest, TellsWhenAMeshEntersAndLeavesTheView) {
    Watcher& ahead = AddThing({0, 0, 10});
    Watcher& behind = AddThing({0, 0, -10});
    engine.Frame(0.02f);
    EXPECT_EQ(ahead.seen, 1);
    EXPECT_EQ(behind.seen, 0);
    EXPECT_TRUE(visibility.IsVisible(*ahead.GetComponent<MeshRenderer>()));

    engine.Frame(0.02f);
    EXPECT_EQ(ahead.seen, 1) << "once per change, not every frame";

    ahead.transform().SetPosition({0, 0, -10});
    engine.Frame(0.02f);
    EXPECT_EQ(ahead.unseen, 1);
    EXPECT_FALSE(ahead.enabled());

    ahead.transform().SetPosition({0, 0, 10});
    engine.Frame(0.02f);
    EXPECT_EQ(ahead.seen, 2) << "heard while switched off";
    EXPECT_TRUE(ahead.enabled());
}

TEST_F(VisibilitySystemTest, ASwitchedOffRendererOrCameraSeesNothing) {
    Watcher& thing = AddThing({0, 0, 10});
    engine.Frame(0.02f);
    thing.GetComponent<MeshRenderer>()->SetEnabled(false);
    engine.Frame(0.02f);
    EXPECT_EQ(thing.unseen, 1);
    thing.GetComponent<MeshRenderer>()->SetEnabled(true);
    engine.Frame(0.02f);
    EXPECT_EQ(thing.seen, 2);
    camera.SetEnabled(false);
    engine.Frame(0.02f);
    EXPECT_EQ(thing.unseen, 2);
}

TEST_F(VisibilitySystemTest, ADestroyedRendererIsForgottenQuietly) {
    Watcher& thing = AddThing({0, 0, 10});
    engine.Frame(0.02f);
    Destroy(thing.gameObject());
    engine.Frame(0.02f);
    engine.Frame(0.02f);
    Watcher& next = AddThing({0, 0, 10});
    engine.Frame(0.02f);
    EXPECT_EQ(next.seen, 1);
}

TEST(Frustum, SeesSpheresThatReachIntoTheView) {
    Engine engine;
    Camera& camera = engine.scene().CreateObject("Camera").AddComponent<Camera>();
    camera.farClipPlane = 100.0f;
    const Frustum frustum(camera.ProjectionMatrix(1.0f) * camera.ViewMatrix());
    struct Case {
        Vector3 centre;
        float radius;
        bool outside;
    };
    const Case cases[] = {
        {{0, 0, 10}, 0.5f, false}, {{0, 0, -10}, 0.5f, true},     {{0, 0, -10}, 11.0f, false},
        {{0, 0, 101}, 0.5f, true}, {{0, 0, 100.3f}, 0.5f, false}, {{30, 0, 10}, 0.5f, true},
        {{0, 30, 10}, 0.5f, true}, {{0, 0, 0.1f}, 0.25f, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(frustum.Outside(c.centre, c.radius), c.outside)
            << math::ToString(c.centre) << " r " << c.radius;
    }
}

// A renderer keeps its bounding sphere between checks: after each change below it is still the one made
// afresh from the world matrix and the mesh (the radius is kept while only positions moved).
TEST(MeshRendererBounds, TheKeptSphereIsTheOneMadeAfreshAfterEveryChange) {
    Engine engine;
    Transform& parent = engine.scene().CreateObject("Parent").transform();
    Transform& other = engine.scene().CreateObject("Other").transform();
    other.SetLocalScale({3, 1, 1});
    GameObject& object = engine.scene().CreateObject("Thing", &parent);
    MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
    object.transform().SetLocalPosition({1, 2, 3});
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"first look", [] {}},
        {"parent moved", [&] { parent.SetPosition({4, 0, -2}); }},
        {"parent scaled unevenly", [&] { parent.SetLocalScale({1, 2, 0.5f}); }},
        {"parent turned", [&] { parent.SetLocalRotation(math::Euler(0, 30, 60)); }},
        {"moved, then another mesh", [&] {
             parent.SetPosition({0, 0, 7});
             renderer.mesh = MeshKind::Plane;
         }},
        {"another mesh only", [&] { renderer.mesh = MeshKind::Sphere; }},
        {"own scale", [&] { object.transform().SetLocalScale({0.5f, 4, 1}); }},
        {"under another parent", [&] { object.transform().SetParent(&other, false); }},
        {"nothing changed", [] {}},
    };
    for (const Case& c : cases) {
        (void)renderer.worldBounds();  // kept from before the change
        c.change();
        const Matrix4x4& model = object.transform().localToWorldMatrix();
        const MeshRenderer::Bounds& bounds = renderer.worldBounds();
        EXPECT_EQ(bounds.radius, Frustum::WorldRadius(model, renderer.mesh)) << c.what;
        EXPECT_EQ(bounds.centre, Vector3(model[3])) << c.what;
    }
}

}  // namespace
}  // namespace platform
