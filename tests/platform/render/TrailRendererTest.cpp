/*
 * Checks which points a trail keeps as its object moves. The constructor puts a TrailRenderer on
 * an object, MoveAndFrame moves that object and runs a frame of 0.25 s in which the trail can
 * record the new place, and Positions lists the points from oldest to newest.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Time.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/Engine.h"

namespace platform {
namespace {

class TrailRendererTest : public ::testing::Test {
protected:
    TrailRendererTest()
        : object(engine.scene().CreateObject("Shot")), trail(object.AddComponent<TrailRenderer>()) {}

    std::vector<Vector3> Positions() const {
        std::vector<Vector3> positions;
        for (const auto& point : trail.points())
            positions.push_back(point.position);
        return positions;
    }
    void MoveAndFrame(const Vector3& position) {
        object.transform().SetPosition(position);
        engine.Frame(0.25f);
    }

    // Must stay declared before object and trail, which the constructor takes from it: members are
    // initialised in order of declaration.
    Engine engine;
    GameObject& object;
    TrailRenderer& trail;
};

TEST_F(TrailRendererTest, RecordsThePathWithTheTimeOfEachPoint) {
    trail.time = 10.0f;
    MoveAndFrame({0, 0, 1});
    MoveAndFrame({0, 0, 2});
    EXPECT_EQ(Positions(), (std::vector<Vector3>{{0, 0, 0}, {0, 0, 1}, {0, 0, 2}}));
    EXPECT_FLOAT_EQ(trail.points()[0].time, 0.0f);
    EXPECT_FLOAT_EQ(trail.points()[2].time, 0.5f);
    EXPECT_EQ(trail.GetPosition(1), Vector3(0, 0, 1));
}

TEST_F(TrailRendererTest, SkipsStepsShorterThanTheVertexDistanceAndDropsOldPoints) {
    trail.time = 0.5f;
    trail.minVertexDistance = 0.5f;
    MoveAndFrame({0, 0, 0.25f});  // too close to the first point
    MoveAndFrame({0, 0, 1});
    EXPECT_EQ(Positions(), (std::vector<Vector3>{{0, 0, 0}, {0, 0, 1}}));
    MoveAndFrame({0, 0, 2});
    MoveAndFrame({0, 0, 3});  // t = 1: the point of t = 0 is older than half a second
    // A point exactly as old as the trail's time stays: at t = 1 the point of t = 0.5 is kept.
    EXPECT_EQ(Positions(), (std::vector<Vector3>{{0, 0, 1}, {0, 0, 2}, {0, 0, 3}}));
}

TEST_F(TrailRendererTest, ClearWipesThePathAndAStoppedTrailOnlyFades) {
    trail.time = 10.0f;
    MoveAndFrame({0, 0, 1});
    trail.Clear();
    EXPECT_EQ(trail.positionCount(), 0u);
    MoveAndFrame({5, 0, 0});
    EXPECT_EQ(Positions(), (std::vector<Vector3>{{5, 0, 0}})) << "no line back to the old place";

    // The trail's 10 s are not up, so the one point stays; only the recording stops.
    trail.emitting = false;
    MoveAndFrame({6, 0, 0});
    EXPECT_EQ(Positions(), (std::vector<Vector3>{{5, 0, 0}}));
}

}  // namespace
}  // namespace platform
