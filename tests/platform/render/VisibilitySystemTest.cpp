#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/render/VisibilitySystem.h"
#include "platform/input/Screen.h"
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

    // Seeded draws for the tests that move things at random.
    std::mt19937 random;
    float Uniform(float low, float high) {
        return low + (high - low) * static_cast<float>(random() % 1000000u) / 999999.0f;
    }
    std::size_t Pick(std::size_t n) { return static_cast<std::size_t>(random() % n); }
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

// Writes down what its renderer heard, in the order heard.
class Listener : public Behaviour {
public:
    std::vector<std::string>* heard = nullptr;
    int index = 0;
    void OnBecameVisible() override { heard->push_back("in " + std::to_string(index)); }
    void OnBecameInvisible() override { heard->push_back("out " + std::to_string(index)); }
};

// Bodies of parts under a few roots are moved, turned, scaled (unevenly, mirrored, flattened),
// re-parented, given other meshes and switched on and off at random around the edges of the view. After
// every frame each renderer's answer, and which events came in which order, are those of testing every
// renderer on its own against the view.
TEST_F(VisibilitySystemTest, AnswersAsTestingEachRendererAloneWhateverMoves) {
    camera.farClipPlane = 60.0f;
    random.seed(20261224);
    const auto somewhere = [&](float spread) {
        return Vector3(Uniform(-spread, spread), Uniform(-spread, spread), Uniform(-spread, spread));
    };
    std::vector<std::string> heard;
    std::vector<Transform*> nodes;
    std::vector<MeshRenderer*> renderers;  // in the order made, the registry's
    for (int body = 0; body < 5; ++body) {
        const std::size_t first = nodes.size();
        for (int part = 0; part < 14; ++part) {
            Transform* parent = part == 0 ? nullptr : nodes[first + Pick(static_cast<std::size_t>(part))];
            GameObject& o = engine.scene().CreateObject("Part", parent);
            o.transform().SetLocalPosition(part == 0 ? Vector3(Uniform(-14, 14), Uniform(-22, 22), Uniform(-5, 65))
                                                     : somewhere(0.6f));
            o.transform().SetLocalRotation(math::Euler(Uniform(0, 360), Uniform(0, 360), Uniform(0, 360)));
            nodes.push_back(&o.transform());
            if (Pick(3) == 0) continue;  // a joint without a mesh of its own
            MeshRenderer& r = o.AddComponent<MeshRenderer>();
            r.mesh = static_cast<MeshKind>(Pick(kMeshKindCount));
            Listener& listener = o.AddComponent<Listener>();
            listener.heard = &heard;
            listener.index = static_cast<int>(renderers.size());
            renderers.push_back(&r);
        }
    }
    const auto change = [&] {
        Transform& t = *nodes[Pick(nodes.size())];
        switch (Pick(9)) {
            case 0:
            case 1:
                // Now and then a part goes far from its joint, past what its parent's reach held.
                t.SetLocalPosition(t.parent() ? somewhere(Pick(4) == 0 ? 6.0f : 1.0f)
                                              : Vector3(Uniform(-14, 14), Uniform(-22, 22), Uniform(-5, 65)));
                break;
            case 2:
                t.SetLocalRotation(math::Euler(Uniform(0, 360), Uniform(0, 360), Uniform(0, 360)));
                break;
            case 3: {
                const float s = Uniform(0.3f, 1.8f);
                const Vector3 scales[] = {Vector3(s), Vector3(Uniform(0.3f, 1.8f), s, Uniform(0.3f, 1.8f)),
                                          Vector3(-s, s, s), Vector3(s, 0.0f, s)};
                t.SetLocalScale(scales[Pick(4)]);
                break;
            }
            case 4: {
                Transform* parent = Pick(4) == 0 ? nullptr : nodes[Pick(nodes.size())];
                if (!parent || !parent->IsChildOf(t)) t.SetParent(parent, Pick(2) == 0);
                break;
            }
            case 5:
                renderers[Pick(renderers.size())]->mesh = static_cast<MeshKind>(Pick(kMeshKindCount));
                break;
            case 6: {
                MeshRenderer& r = *renderers[Pick(renderers.size())];
                r.SetEnabled(!r.enabled());
                break;
            }
            case 7:
                t.gameObject().SetActive(!t.gameObject().activeSelf());
                break;
            default:
                break;  // a frame where this part keeps still
        }
    };
    std::vector<bool> before(renderers.size(), false);
    std::vector<std::string> expected;
    for (int frame = 0; frame < 1000; ++frame) {
        for (std::size_t n = 1 + Pick(6); n > 0; --n)
            change();
        heard.clear();
        engine.Frame(0.02f);
        const float aspect = static_cast<float>(Screen::width()) / static_cast<float>(std::max(Screen::height(), 1));
        const Frustum frustum(camera.ProjectionMatrix(aspect) * camera.ViewMatrix());
        std::vector<bool> now(renderers.size());
        for (std::size_t i = 0; i < renderers.size(); ++i) {
            const MeshRenderer& r = *renderers[i];
            now[i] = r.isActiveAndEnabled() && frustum.MaySee(r);
            ASSERT_EQ(visibility.IsVisible(r), now[i]) << "renderer " << i << " after frame " << frame;
        }
        expected.clear();
        for (const bool visible : {false, true}) {
            for (std::size_t i = 0; i < renderers.size(); ++i) {
                if (now[i] == visible && before[i] != visible && renderers[i]->gameObject().activeInHierarchy())
                    expected.push_back((visible ? "in " : "out ") + std::to_string(i));
            }
        }
        ASSERT_EQ(heard, expected) << "after frame " << frame;
        before = now;
    }
}

// Things of a crowd are switched on and off in any order (as a pool wakes them), made, destroyed
// (whole or only their renderer), moved across the edge of the view, and the camera is switched off
// now and then; some listeners switch their own renderer off when it goes out of view, or another one on
// or off when theirs comes into it, as the game's sleepers do. After every frame each renderer's answer,
// and which events came in which order, are those of testing every renderer on its own.
TEST_F(VisibilitySystemTest, AnswersAsTestingEachRendererAloneAsRenderersComeAndGo) {
    camera.farClipPlane = 60.0f;
    random.seed(20261225);
    std::vector<std::string> heard;
    std::vector<MeshRenderer*> renderers;  // in the order made, the registry's; null once destroyed
    std::vector<bool> doomed;              // asked to be destroyed: gone after this frame
    // Reacts to what its renderer hears: 1 switches it off when unseen, 2 switches another one on or off
    // when seen.
    class Sleeper : public Listener {
    public:
        int kind = 0;
        std::function<void()> wake;
        void OnBecameVisible() override {
            Listener::OnBecameVisible();
            if (kind == 2) wake();
        }
        void OnBecameInvisible() override {
            Listener::OnBecameInvisible();
            if (kind == 1) GetComponent<MeshRenderer>()->SetEnabled(false);
        }
    };
    const auto somewhere = [&] { return Vector3(Uniform(-30, 30), Uniform(-20, 20), Uniform(-10, 70)); };
    const auto make = [&] {
        GameObject& o = engine.scene().CreateObject("Thing");
        o.transform().SetPosition(somewhere());
        MeshRenderer& r = o.AddComponent<MeshRenderer>();
        r.mesh = static_cast<MeshKind>(Pick(kMeshKindCount));
        Sleeper& listener = o.AddComponent<Sleeper>();
        listener.heard = &heard;
        listener.index = static_cast<int>(renderers.size());
        listener.kind = static_cast<int>(Pick(3));
        listener.wake = [&] {
            MeshRenderer* other = renderers[Pick(renderers.size())];
            if (other) other->SetEnabled(!other->enabled());
        };
        if (Pick(3) == 0) o.SetActive(false);  // made asleep, as a pool's warm-up does
        renderers.push_back(&r);
        doomed.push_back(false);
    };
    for (int i = 0; i < 120; ++i)
        make();
    const auto any = [&]() -> MeshRenderer* { return renderers[Pick(renderers.size())]; };
    const auto change = [&] {
        MeshRenderer* r = any();
        switch (Pick(12)) {
            case 0:
            case 1:
            case 2:
                if (r) r->gameObject().SetActive(!r->gameObject().activeSelf());
                break;
            case 3:
                if (r) r->SetEnabled(!r->enabled());
                break;
            case 4:
                if (r) {  // off and on again within the frame
                    r->gameObject().SetActive(!r->gameObject().activeSelf());
                    r->gameObject().SetActive(!r->gameObject().activeSelf());
                }
                break;
            case 5:
            case 6:
                if (r) r->transform().SetPosition(somewhere());
                break;
            case 7:
                make();
                break;
            case 8:
                if (r && Pick(2) == 0) {
                    Destroy(r->gameObject());
                    doomed[static_cast<std::size_t>(r->GetComponent<Sleeper>()->index)] = true;
                }
                break;
            case 9:
                if (r && Pick(2) == 0) {
                    Destroy(*r);
                    doomed[static_cast<std::size_t>(r->GetComponent<Sleeper>()->index)] = true;
                }
                break;
            case 10:
                if (Pick(8) == 0) camera.SetEnabled(!camera.enabled());
                break;
            default:
                break;
        }
    };
    std::vector<bool> before(renderers.size(), false);
    std::vector<std::string> expected;
    for (int frame = 0; frame < 1500; ++frame) {
        for (std::size_t n = 1 + Pick(8); n > 0; --n)
            change();
        // What the check will find: nothing moves between here and there.
        const float aspect = static_cast<float>(Screen::width()) / static_cast<float>(std::max(Screen::height(), 1));
        const Frustum frustum(camera.ProjectionMatrix(aspect) * camera.ViewMatrix());
        before.resize(renderers.size(), false);
        std::vector<bool> now(renderers.size(), false);
        for (std::size_t i = 0; i < renderers.size(); ++i) {
            const MeshRenderer* r = renderers[i];
            now[i] = r && camera.isActiveAndEnabled() && r->isActiveAndEnabled() && frustum.MaySee(*r);
        }
        expected.clear();
        for (const bool visible : {false, true}) {
            for (std::size_t i = 0; i < renderers.size(); ++i) {
                if (renderers[i] && now[i] == visible && before[i] != visible &&
                    renderers[i]->gameObject().activeInHierarchy())
                    expected.push_back((visible ? "in " : "out ") + std::to_string(i));
            }
        }
        heard.clear();
        engine.Frame(0.02f);
        ASSERT_EQ(heard, expected) << "in frame " << frame;
        for (std::size_t i = 0; i < renderers.size(); ++i) {
            if (!renderers[i]) continue;
            if (doomed[i]) {
                renderers[i] = nullptr;
                now[i] = false;
                continue;
            }
            ASSERT_EQ(visibility.IsVisible(*renderers[i]), now[i]) << "renderer " << i << " after frame " << frame;
        }
        before = now;
    }
}

// The list of renderers to look at is made whatever came first: renderers switched on before the
// system was, or while another engine was the current one.
TEST(VisibilityList, SeesEveryRendererSwitchedOnWhateverCameFirst) {
    struct Case {
        const char* what;
        bool systemFirst;    // the visibility system is made before the renderer is switched on
        bool otherEngine;    // another engine is current while it is switched on
    };
    const Case cases[] = {
        {"system first", true, false},
        {"renderer first", false, false},
        {"switched on under another engine", true, true},
    };
    for (const Case& c : cases) {
        Engine engine;
        Scene& scene = engine.scene();
        scene.CreateObject("Camera").AddComponent<Camera>();  // at the origin, along +z
        GameObject& thing = scene.CreateObject("Thing");
        thing.transform().SetPosition({0, 0, 10});
        MeshRenderer& renderer = thing.AddComponent<MeshRenderer>();
        renderer.SetEnabled(false);
        VisibilitySystem* visibility = c.systemFirst ? &VisibilitySystem::Of(engine) : nullptr;
        engine.Frame(0.02f);
        if (c.otherEngine) {
            Engine other;
            VisibilitySystem::Of(other);
            other.Frame(0.02f);
            renderer.SetEnabled(true);
        } else {
            renderer.SetEnabled(true);
        }
        if (!visibility) visibility = &VisibilitySystem::Of(engine);
        engine.Frame(0.02f);
        EXPECT_TRUE(visibility->IsVisible(renderer)) << c.what;
    }
}

// A part under a subtree that lies wholly outside the view (or inside it) is changed so that it crosses
// into it (or out of it): the subtree's kept reach must follow, or one test would still answer for it.
TEST(VisibilityReach, FollowsEveryChangeThatTakesAPartAcrossTheView) {
    struct Body {
        Transform* top;     // three levels: top, middle, part (the part is drawn)
        Transform* middle;
        Transform* part;
        MeshRenderer* mesh;
        Transform* other;  // a second body's top, with a small drawn part of its own
        Engine* engine;
    };
    struct Case {
        const char* what;
        Vector3 at;  // where both tops start
        std::function<void(Body&)> change;
        bool seen;  // after the change
    };
    const Case cases[] = {
        {"the part moved into view", {0, 0, -20}, [](Body& b) { b.part->SetLocalPosition({0, 0, 30}); }, true},
        {"the part moved out of view", {0, 0, 20}, [](Body& b) { b.part->SetLocalPosition({0, 0, -40}); }, false},
        {"the part grew", {0, 0, -3}, [](Body& b) { b.part->SetLocalScale(Vector3(20.0f)); }, true},
        {"the part's mesh grew", {0, 0, -5}, [](Body& b) { b.mesh->mesh = MeshKind::Plane; }, true},
        {"the middle grew", {0, 0, -20},
         [](Body& b) {
             b.part->SetLocalPosition({0, 0, 1});
             b.middle->SetLocalScale(Vector3(25.0f));
         },
         true},
        {"the top grew", {0, 0, -20},
         [](Body& b) {
             b.part->SetLocalPosition({0, 0, 1});
             b.top->SetLocalScale(Vector3(25.0f));
         },
         true},
        {"the middle came to hold many, then the part moved into view", {0, 0, -20},
         [](Body& b) {
             for (int i = 0; i < 80; ++i)
                 b.engine->scene().CreateObject("Many", b.middle).AddComponent<MeshRenderer>();
             b.engine->Frame(0.02f);
             b.part->SetLocalPosition({0, 0, 30});
         },
         true},
        {"a holder of many was squashed to a point in view", {0, 0, -20},
         [](Body& b) {
             b.engine->scene().CreateObject("Beside", b.top).AddComponent<MeshRenderer>();
             for (int i = 0; i < 80; ++i)
                 b.engine->scene().CreateObject("Many", b.middle).AddComponent<MeshRenderer>();
             b.engine->Frame(0.02f);
             b.middle->SetLocalScale(Vector3(0.0f));
             b.middle->SetLocalPosition({0, 0, 30});
         },
         true},
        {"the part went under another body", {0, 0, -20},
         [](Body& b) {
             b.part->SetLocalPosition({0, 0, 30});
             b.part->SetParent(b.other, false);
         },
         true},
    };
    for (const Case& c : cases) {
        Engine engine;
        VisibilitySystem& visibility = VisibilitySystem::Of(engine);
        Scene& scene = engine.scene();
        scene.CreateObject("Camera").AddComponent<Camera>();  // at the origin, along +z
        Body b{};
        b.engine = &engine;
        b.top = &scene.CreateObject("Top").transform();
        b.top->SetPosition(c.at);
        b.middle = &scene.CreateObject("Middle", b.top).transform();
        GameObject& part = scene.CreateObject("Part", b.middle);
        b.part = &part.transform();
        b.mesh = &part.AddComponent<MeshRenderer>();
        b.mesh->mesh = MeshKind::Sphere;
        b.other = &scene.CreateObject("Other").transform();
        b.other->SetPosition(c.at);
        scene.CreateObject("Small", b.other).AddComponent<MeshRenderer>().mesh = MeshKind::Sphere;
        engine.Frame(0.02f);
        engine.Frame(0.02f);  // the reach is kept by now
        ASSERT_EQ(visibility.IsVisible(*b.mesh), !c.seen) << c.what;
        c.change(b);
        engine.Frame(0.02f);
        EXPECT_EQ(visibility.IsVisible(*b.mesh), c.seen) << c.what;
    }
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
