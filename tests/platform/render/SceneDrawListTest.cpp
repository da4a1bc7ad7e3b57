/*
 * Checks what SceneDrawList::Build makes of a scene: it takes the main camera, leaves out
 * renderers that are off or out of view, groups the rest into batches by mesh, and adds lights,
 * trails and settings. A test fills the fixture's scene through its helpers, calls Build and reads
 * the counts and batches. No frame has to run first, except where a trail must record points or a
 * frame's visibility check is to be reused. The last tests try Light, Material and RenderSettings
 * on their own.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SceneDrawList.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/VisibilitySystem.h"
#include "platform/scene/Engine.h"

namespace platform {
namespace {

class SceneDrawListTest : public ::testing::Test {
protected:
    Engine engine;
    RenderSettings settings;

    Camera& AddCamera() {
        GameObject& o = engine.scene().CreateObject("Camera");
        return o.AddComponent<Camera>();
    }
    MeshRenderer& AddRenderer(MeshKind mesh, Vector3 position = {0, 0, 0}) {
        GameObject& o = engine.scene().CreateObject("Thing");
        o.transform().SetPosition(position);
        auto& r = o.AddComponent<MeshRenderer>();
        r.mesh = mesh;
        return r;
    }
    SceneDrawList Build() { return SceneDrawList::Build(engine.scene(), settings, 9.0f / 16.0f); }
};

TEST_F(SceneDrawListTest, TwoThousandObjectsOfThreeMeshesTakeAHandfulOfDrawCalls) {
    AddCamera();
    struct Case {
        MeshKind mesh;
        int count;
    };
    const Case cases[] = {{MeshKind::Box, 1200}, {MeshKind::Sphere, 600}, {MeshKind::Capsule, 200}};
    for (const Case& c : cases) {
        for (int i = 0; i < c.count; ++i) {  // all in view
            // x runs from -4 to 4 and z from 20 to 59: i = 50 gives x = 5 - 4 = 1 and z = 20 + 10
            // = 30. A culled object would lower the count below.
            AddRenderer(c.mesh, {static_cast<float>(i % 9 - 4), 0, static_cast<float>(20 + i % 40)});
        }
    }
    const SceneDrawList list = Build();
    EXPECT_EQ(list.rendererCount, 2000);
    // 1200 boxes need two batches of at most 1024; the spheres and capsules one each.
    EXPECT_EQ(list.drawCalls(), 4);
    int boxes = 0;
    for (const DrawBatch& b : list.batches) {
        EXPECT_LE(b.instances.size(), SceneDrawList::kMaxInstancesPerBatch);
        if (b.mesh == MeshKind::Box) boxes += static_cast<int>(b.instances.size());
    }
    EXPECT_EQ(boxes, 1200);
}

TEST_F(SceneDrawListTest, BatchesGoMeshByMeshEachInTheOrderItsRenderersWereMade) {
    AddCamera();
    // Made mixed, a capsule first: 1,100 boxes (two batches), 8 spheres, 4 capsules. Each renderer's
    // colour tells when it was made.
    constexpr int kCount = 1112;
    for (int i = 0; i < kCount; ++i) {
        // 1112 is 4 * 278 and 8 * 139: capsules fall at 0, 278, 556 and 834, spheres at 1, 140 and
        // so on up to 974. No i fits both, as a multiple of 278 leaves 0 when divided by 139.
        const MeshKind mesh = i % 278 == 0 ? MeshKind::Capsule : i % 139 == 1 ? MeshKind::Sphere : MeshKind::Box;
        MeshRenderer& r = AddRenderer(mesh, {static_cast<float>(i % 9 - 4), 0, static_cast<float>(20 + i % 40)});
        r.material().color = Color{static_cast<float>(i) / 2048.0f, 0.0f, 0.0f, 1.0f};
    }
    const SceneDrawList list = Build();
    ASSERT_EQ(list.rendererCount, kCount);
    std::vector<MeshKind> meshes;
    for (const DrawBatch& b : list.batches)
        meshes.push_back(b.mesh);
    ASSERT_EQ(meshes, (std::vector<MeshKind>{MeshKind::Box, MeshKind::Box, MeshKind::Sphere, MeshKind::Capsule}));
    EXPECT_EQ(list.batches[0].instances.size(), SceneDrawList::kMaxInstancesPerBatch);
    EXPECT_EQ(list.batches[1].instances.size(), 1100 - SceneDrawList::kMaxInstancesPerBatch);
    EXPECT_EQ(list.batches[2].instances.size(), 8u);
    EXPECT_EQ(list.batches[3].instances.size(), 4u);
    for (std::size_t b = 0; b < list.batches.size(); ++b) {
        // The second box batch carries on from the last box of the first, so the order is checked
        // across the split. Another mesh starts again from -1, below the colour 0 of the capsule
        // made at i = 0.
        const bool sameMeshAsLast = b > 0 && list.batches[b - 1].mesh == list.batches[b].mesh;
        float last = sameMeshAsLast ? list.batches[b - 1].instances.back().color.r : -1.0f;
        for (const MeshInstance& instance : list.batches[b].instances) {
            EXPECT_GT(instance.color.r, last) << "batch " << b;
            last = instance.color.r;
        }
    }
}

TEST_F(SceneDrawListTest, LeavesOutWhatTheCameraCannotSee) {
    AddCamera().farClipPlane = 100.0f;        // at the origin, looking along +z
    AddRenderer(MeshKind::Box, {0, 0, 10});   // ahead
    AddRenderer(MeshKind::Box, {0, 0, -10});  // behind
    AddRenderer(MeshKind::Box, {60, 0, 10});  // far off to the side
    AddRenderer(MeshKind::Box, {0, 0, 150});  // beyond the far plane
    AddRenderer(MeshKind::Sphere, {0, 0, 100.3f}).transform().SetLocalScale({2, 2, 2});  // pokes into view
    // Culling must go by reach and not by centre: the road spans 30 each way from z = -20, so from
    // -50 to 10, which is ahead of the camera.
    MeshRenderer& road = AddRenderer(MeshKind::Plane, {0, -1, -20});  // centre behind, but 60 long
    road.transform().SetLocalScale({1, 1, 6});
    const SceneDrawList list = Build();
    EXPECT_EQ(list.rendererCount, 3);
    EXPECT_EQ(list.culledCount, 3);
    EXPECT_EQ(list.drawCalls(), 3);
}

// The draw list takes the frame's visibility answers only while they still hold: whatever changed
// after the check (a move, even of a parent, another mesh, a renderer switched on, another view) is
// looked at again.
TEST_F(SceneDrawListTest, ReusesTheVisibilityCheckOnlyWhileNothingChangedSinceIt) {
    struct Case {
        const char* change;
        float aspect;
        // A plain function pointer, so the lambdas cannot capture the engine; the one that runs
        // frames uses Engine::Current(), the newest engine made, which is own.
        void (*apply)(MeshRenderer& hidden, Transform& holder);
        int drawn;
    };
    const Case cases[] = {
        {"nothing", 9.0f / 16.0f, [](MeshRenderer&, Transform&) {}, 1},
        {"moved into view", 9.0f / 16.0f,
         [](MeshRenderer& hidden, Transform&) { hidden.transform().SetPosition({0, 0, 10}); }, 2},
        {"its parent moved", 9.0f / 16.0f, [](MeshRenderer&, Transform& holder) { holder.SetPosition({-9, 0, -500}); },
         2},
        {"a mesh that reaches into view", 9.0f / 16.0f,
         [](MeshRenderer& hidden, Transform&) { hidden.mesh = MeshKind::Plane; }, 2},
        {"switched on after the check", 9.0f / 16.0f,
         [](MeshRenderer& hidden, Transform&) {
             // Both frames run while the renderer is off, one before the move and one after it, so
             // no check has looked at it switched on in its new place.
             hidden.SetEnabled(false);
             Engine::Current().Frame(1.0f / 60.0f);
             hidden.transform().SetPosition({0, 0, 10});
             Engine::Current().Frame(1.0f / 60.0f);
             hidden.SetEnabled(true);
         },
         2},
        {"a wider view", 2.0f, [](MeshRenderer&, Transform&) {}, 2},
    };
    for (const Case& c : cases) {
        Engine own;
        // 540 / 960 is the 9 / 16 that all cases but the last pass to Build, so there the frame's
        // check and the list share one view.
        Input::Of(own).SetScreenSize(540, 960);
        // The system has to exist before the frame below, or that frame would leave no answers to
        // reuse.
        VisibilitySystem::Of(own);
        own.scene().CreateObject("Camera").AddComponent<Camera>().farClipPlane = 100.0f;
        GameObject& seen = own.scene().CreateObject("Seen");
        seen.transform().SetPosition({0, 0, 10});
        seen.AddComponent<MeshRenderer>();
        // Off to the side: out of a tall view, in a wide one, and a plane there would reach into it.
        Transform& holder = own.scene().CreateObject("Holder").transform();
        holder.SetPosition({0, 0, -500});
        GameObject& hidden = own.scene().CreateObject("Hidden", &holder);
        // In the world this is (9, 0, -500 + 510), so (9, 0, 10). Once the holder is at (-9, 0,
        // -500), the same local position gives (0, 0, 10), straight ahead.
        hidden.transform().SetLocalPosition({9, 0, 510});
        auto& renderer = hidden.AddComponent<MeshRenderer>();
        // The check runs here, with hidden out of view. The change must follow it: a stale answer
        // would then give 1 where 2 is due.
        own.Frame(1.0f / 60.0f);
        c.apply(renderer, holder);
        const SceneDrawList list = SceneDrawList::Build(own.scene(), settings, c.aspect);
        EXPECT_EQ(list.rendererCount, c.drawn) << c.change;
    }
}

TEST_F(SceneDrawListTest, DrawsNothingButTheClearColourWithoutACamera) {
    AddRenderer(MeshKind::Box);
    const SceneDrawList list = Build();
    EXPECT_FALSE(list.hasCamera);
    EXPECT_EQ(list.drawCalls(), 0);
}

TEST_F(SceneDrawListTest, SkipsDisabledRenderersAndInactiveObjects) {
    AddCamera();
    AddRenderer(MeshKind::Box);
    AddRenderer(MeshKind::Box).SetEnabled(false);
    AddRenderer(MeshKind::Sphere).gameObject().SetActive(false);
    const SceneDrawList list = Build();
    // A disabled box would join the first one's batch and show in this count alone, while an
    // inactive sphere would also add a draw call.
    EXPECT_EQ(list.rendererCount, 1);
    ASSERT_EQ(list.drawCalls(), 1);
    EXPECT_EQ(list.batches[0].mesh, MeshKind::Box);
}

TEST_F(SceneDrawListTest, InstancesCarryPlacementColourAndTheDamageParameters) {
    AddCamera();
    MeshRenderer& r = AddRenderer(MeshKind::Cone, {1, 2, 3});
    r.material().color = {0.5f, 0.25f, 1.0f, 1.0f};
    r.material().SetFloat("_Damage", 0.75f);
    r.material().SetFloat("_DeadValue", 0.3f);
    const SceneDrawList list = Build();
    ASSERT_EQ(list.drawCalls(), 1);
    const MeshInstance& inst = list.batches[0].instances[0];
    EXPECT_EQ(Vector3(inst.model[3]), Vector3(1, 2, 3));
    EXPECT_EQ(inst.color, (Color{0.5f, 0.25f, 1.0f, 1.0f}));
    EXPECT_FLOAT_EQ(inst.damage, 0.75f);
    EXPECT_FLOAT_EQ(inst.deadValue, 0.3f);
}

TEST_F(SceneDrawListTest, TakesTheMainCameraBackgroundAndAtMostFourLights) {
    Camera& side = AddCamera();
    // The camera made first is not the main one and has a red background, so taking the first
    // camera found would fail the test.
    side.isMain = false;
    side.backgroundColor = {1, 0, 0, 1};
    Camera& main = AddCamera();
    main.backgroundColor = {0, 0, 1, 1};
    for (int i = 0; i < 6; ++i)
        engine.scene().CreateObject("Light").AddComponent<Light>().intensity = 0.5f;
    settings.fogColor = {0.1f, 0.2f, 0.3f, 1.0f};
    const SceneDrawList list = Build();
    EXPECT_EQ(list.background, (Color{0, 0, 1, 1}));
    EXPECT_EQ(list.lights.size(), 4u);
    EXPECT_EQ(list.settings.fogColor, settings.fogColor);
    EXPECT_EQ(Camera::main(), &main);
}

TEST_F(SceneDrawListTest, TrailsBecomeOneStripOfTrianglesFromHeadToTail) {
    Camera& camera = AddCamera();
    camera.transform().SetPosition({0, 10, 0});
    camera.transform().LookAt({0, 0, 1});
    GameObject& shot = engine.scene().CreateObject("Shot");
    auto& trail = shot.AddComponent<TrailRenderer>();
    trail.time = 1.0f;
    trail.startWidth = 0.2f;
    trail.endWidth = 0.0f;
    trail.startColor = {1, 0, 0, 1};
    trail.endColor = {1, 0, 0, 0};
    for (float z : {0.0f, 1.0f, 2.0f}) {
        shot.transform().SetPosition({0, 0, z});
        engine.Frame(0.1f);
    }
    ASSERT_GE(trail.positionCount(), 3u);
    SceneDrawList list = Build();
    // Two triangles, so six vertices, join each pair of neighbouring points: 3 points give 12.
    EXPECT_EQ(list.trailVertices.size(), 6 * (trail.positionCount() - 1));
    EXPECT_EQ(list.trailDrawCalls(), 1);
    const TrailVertex& headLeft = list.trailVertices.back();
    // The vertices run from the oldest point to the head, so the last six belong to the head's
    // segment: of 12, the head's edges are at 11 and 8.
    const TrailVertex& headRight = list.trailVertices[list.trailVertices.size() - 4];
    EXPECT_NEAR(glm::distance(headLeft.position, headRight.position), 0.2f, 1e-4f)
        << "full width at the head";
    EXPECT_EQ(headLeft.color, (Color{1, 0, 0, 1}));
    EXPECT_LT(list.trailVertices.front().color.a, 1.0f) << "older points fade";
    EXPECT_NEAR(headLeft.position.y, 0.0f, 1e-4f)
        << "the strip lies across the view, flat under a camera above";

    trail.SetEnabled(false);
    // headLeft and headRight refer into the list replaced here, so they must not be read after
    // this. The switch counts without another frame.
    list = Build();
    EXPECT_EQ(list.trailDrawCalls(), 0);
}

TEST(Light, ShinesAlongItsObjectsForwardAxis) {
    Engine engine;
    auto& light = engine.scene().CreateObject("Sun").AddComponent<Light>();
    // The forward axis is +z unturned; this pitch takes it to -y.
    light.transform().SetEulerAngles({90, 0, 0});  // pitched straight down
    EXPECT_NEAR(light.direction().y, -1.0f, 1e-5f);
}

TEST(Material, KeepsFloatParametersByName) {
    Material m;
    EXPECT_FLOAT_EQ(m.GetFloat("_Damage"), 0.0f);
    // Comes after GetFloat: reading a missing parameter gives 0 and must not add it.
    EXPECT_FALSE(m.HasFloat("_Damage"));
    m.SetFloat("_Damage", 1.0f);
    m.SetFloat("_DeadValue", 0.4f);
    m.SetFloat("_Damage", 0.5f);
    EXPECT_TRUE(m.HasFloat("_Damage"));
    EXPECT_FLOAT_EQ(m.GetFloat("_Damage"), 0.5f);
    EXPECT_FLOAT_EQ(m.GetFloat("_DeadValue"), 0.4f);
}

TEST(RenderSettings, IsOneSetPerEngine) {
    Engine engine;
    RenderSettings::Current().fogColor = {1, 0, 0, 1};
    EXPECT_EQ(RenderSettings::Of(engine).fogColor, (Color{1, 0, 0, 1}));
    // The newest engine becomes the current one, so Current() now reads its set and not the one
    // changed above.
    Engine other;
    EXPECT_NE(RenderSettings::Current().fogColor, (Color{1, 0, 0, 1}));
}

}  // namespace
}  // namespace platform
