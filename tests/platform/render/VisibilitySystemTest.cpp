#include <gtest/gtest.h>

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

}  // namespace
}  // namespace platform
