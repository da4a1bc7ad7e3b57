/*
 * Builds small scenes in a real engine and checks which spawn points a group returns, in which
 * order, and that later calls reuse the first result. The last test runs one frame and checks that
 * a marker's visualization object is inactive afterwards. Each test makes its own engine and scene
 * objects.
 */
#include "gameplay/SpawnGroup.h"

#include <gtest/gtest.h>

#include <vector>

#include "gameplay/SpawnPoint.h"
#include "platform/scene/Engine.h"

namespace {

TEST(SpawnGroup, CollectsItsActivePointsOnFirstUseOwnObjectFirstThenDepthFirst) {
    platform::Engine engine;
    auto& scene = engine.scene();
    platform::GameObject& root = scene.CreateObject("Group");
    SpawnGroup& group = root.AddComponent<SpawnGroup>();
    SpawnPoint& own = root.AddComponent<SpawnPoint>();
    platform::GameObject& left = scene.CreateObject("Left", &root.transform());
    SpawnPoint& leftPoint = left.AddComponent<SpawnPoint>();
    SpawnPoint& nested = scene.CreateObject("Nested", &left.transform()).AddComponent<SpawnPoint>();
    platform::GameObject& off = scene.CreateObject("Off", &root.transform());
    off.AddComponent<SpawnPoint>();
    // Switched off before the first SpawnPoints() call, so its point is left out of the list which
    // that call builds.
    off.SetActive(false);
    SpawnPoint& right = scene.CreateObject("Right", &root.transform()).AddComponent<SpawnPoint>();

    const std::vector<platform::ObjRef<SpawnPoint>>& points = group.SpawnPoints();
    const std::vector<platform::ObjRef<SpawnPoint>> expected{&own, &leftPoint, &nested, &right};
    EXPECT_EQ(points, expected);

    // This active child would qualify, but the list already exists. Comparing addresses shows that
    // the same vector comes back, not an equal copy.
    scene.CreateObject("Later", &root.transform()).AddComponent<SpawnPoint>();
    EXPECT_EQ(&group.SpawnPoints(), &points);
    EXPECT_EQ(group.SpawnPoints(), expected) << "looked up once";
}

TEST(SpawnPoint, SwitchesItsVisualizationOffWhenTheSceneStarts) {
    platform::Engine engine;
    platform::GameObject& marker = engine.scene().CreateObject("Marker");
    platform::GameObject& look = engine.scene().CreateObject("Look", &marker.transform());
    marker.AddComponent<SpawnPoint>().visualization = &look;
    engine.scene().CreateObject("Bare").AddComponent<SpawnPoint>();  // no visualization: nothing to do
    engine.Frame(0.02f);
    EXPECT_FALSE(look.activeSelf());
}

}  // namespace
