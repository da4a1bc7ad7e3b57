#include "gameplay/InfinityRoad.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "gameplay/GameTypes.h"
#include "gameplay/RotateAroundAxis.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Documents.h"
#include "platform/assets/SceneManager.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace {

using platform::ObjRef;

class InfinityRoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetConsoleEnabled(false);
        Game::RegisterGameTypes();
    }
    void TearDown() override { platform::Log::SetConsoleEnabled(true); }

    // The road with the given extra keys ("speed": -5, ...) and two tile templates to draw from.
    void Load(const std::string& roadKeys = {}) {
        const std::vector<std::pair<std::string, std::string>> files{
            {"templates/TileA", R"({"type": "Template", "root": {"name": "TileA", "components": [{"type": "RoadTile"}]}})"},
            {"templates/TileB", R"({"type": "Template", "root": {"name": "TileB", "components": [{"type": "RoadTile"}]}})"},
            {"scenes/Road", R"({"type": "Scene", "objects": [
               {"name": "Road", "components": [{"type": "InfinityRoad", "roadParent": "#Road/RoadParent")" +
                                  (roadKeys.empty() ? "" : ", " + roadKeys) + R"(}],
                "children": [{"name": "RoadParent"}]}]})"},
        };
        auto& assets = platform::AssetDatabase::Current();
        ASSERT_TRUE(assets.LoadTexts(files)) << (assets.errors().empty() ? "" : assets.errors()[0]);
        ASSERT_TRUE(platform::SceneManager::LoadSceneNow("scenes/Road"));
        road = engine.scene().FindObjectOfType<InfinityRoad>();
        ASSERT_TRUE(road);
        road->SetRoadElements({Tile("templates/TileA"), Tile("templates/TileB")});
        road->TileSpawned += [this](RoadTile* tile) { spawnedAt.push_back(tile->transform().position().z); };
    }
    static ObjRef<RoadTile> Tile(const char* path) {
        return platform::AssetDatabase::Current().Find<platform::Template>(path)->root()->GetComponent<RoadTile>();
    }
    std::vector<float> TileZs() const {
        std::vector<float> zs;
        for (const auto& tile : road->SpawnedElements())
            zs.push_back(tile->transform().position().z);
        return zs;
    }
    float ParentZ() const { return road->RoadParent()->position().z; }

    platform::Engine engine;
    platform::CaptureLogSink log;
    InfinityRoad* road = nullptr;
    std::vector<float> spawnedAt;
};

TEST_F(InfinityRoadTest, CoversAnEmptyRoadInOneFrameFrontFillFirst) {
    Load();
    engine.Frame(0.0f);
    EXPECT_EQ(TileZs(), (std::vector<float>{120, 80, 40, 0, -40, -80, -120}));
    EXPECT_EQ(spawnedAt, (std::vector<float>{0, 40, 80, 120, -40, -80, -120}));
    EXPECT_EQ(road->RoadParent()->childCount(), 7);
    for (const auto& tile : road->SpawnedElements())
        EXPECT_EQ(&tile->transform().parent()->gameObject(), &road->RoadParent()->gameObject());
    EXPECT_EQ(log.Count(platform::LogLevel::Error) + log.Count(platform::LogLevel::Warning), 0);
}

TEST_F(InfinityRoadTest, ScrollsInGameTimeOnlyAndNotWhilePaused) {
    Load();
    engine.Frame(0.0f);
    engine.Frame(0.25f);
    engine.Frame(0.25f);
    EXPECT_FLOAT_EQ(ParentZ(), -2.5f);
    platform::Time::SetTimeScale(0.0f);
    engine.Frame(0.25f);
    EXPECT_FLOAT_EQ(ParentZ(), -2.5f);
    EXPECT_EQ(spawnedAt.size(), 7u);
    platform::Time::SetTimeScale(1.0f);
}

// Moving towards the hero, the head's successor appears once the head's centre reaches 80 (the next one,
// at 120, has its back edge on the front clip) and the tail goes once its centre has passed -120.
TEST_F(InfinityRoadTest, AddsAtTheFrontAndDropsAtTheBackAsItScrolls) {
    Load();
    engine.Frame(0.0f);
    engine.Frame(0.25f);  // parent at -1.25: head at 118.75, tail at -121.25
    EXPECT_EQ(spawnedAt.size(), 7u);
    EXPECT_EQ(TileZs().size(), 6u);
    EXPECT_FLOAT_EQ(TileZs().back(), -81.25f);
    while (ParentZ() > -40.0f + 1e-3f)
        engine.Frame(0.25f);  // 8 s: the head of 120 reaches 80
    EXPECT_FLOAT_EQ(ParentZ(), -40.0f);
    ASSERT_EQ(spawnedAt.size(), 8u);
    EXPECT_FLOAT_EQ(spawnedAt.back(), 120.0f);
    EXPECT_FLOAT_EQ(TileZs().front(), 120.0f);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
}

TEST_F(InfinityRoadTest, ScrollingAwayFromTheHeroSwapsTheEnds) {
    Load(R"("speed": -5)");
    engine.Frame(0.0f);
    for (int i = 0; i < 33; ++i)
        engine.Frame(0.25f);  // parent at 41.25
    const std::vector<float> zs = TileZs();
    ASSERT_FALSE(zs.empty());
    EXPECT_FLOAT_EQ(zs.front(), 81.25f);  // 121.25 has its back edge beyond the front clip: dropped
    EXPECT_FLOAT_EQ(zs.back(), -118.75f);  // -78.75 - 40: its front edge -98.75 is inside again
    for (std::size_t i = 1; i < zs.size(); ++i)
        EXPECT_FLOAT_EQ(zs[i - 1] - zs[i], 40.0f);
}

TEST_F(InfinityRoadTest, ResetRoadRemovesEveryChildOfTheRoadParentAndRefillsNextFrame) {
    Load();
    engine.Frame(0.0f);
    ObjRef<platform::GameObject> holder = &engine.scene().CreateObject("Enemies", road->RoadParent());
    ObjRef<platform::GameObject> body = &engine.scene().CreateObject("Body", &holder->transform());
    road->ResetRoad();
    EXPECT_TRUE(road->SpawnedElements().empty());
    engine.Frame(0.0f);
    EXPECT_FALSE(holder);
    EXPECT_FALSE(body);
    EXPECT_EQ(road->RoadParent()->childCount(), 7);  // refilled in the same frame, destroyed at its end
    EXPECT_EQ(TileZs().size(), 7u);
}

// Every level resets the road after it has scrolled for minutes: the refill must cover the clip window
// only, from the tile of the parent's grid nearest the window, and not lay tiles all the way from the
// parent to the window (hundreds of them after a long run, trimmed one a frame).
TEST_F(InfinityRoadTest, ARoadResetAfterALongScrollRefillsOnlyTheClipWindow) {
    struct Case {
        float parentZ;
        std::vector<float> tileZs;   // front to back
        std::vector<float> spawned;  // in creation order
    };
    const std::vector<Case> cases{
        {-12650.0f, {110, 70, 30, -10, -50, -90}, {-10, 30, 70, 110, -50, -90}},
        {-2525.75f, {114.25f, 74.25f, 34.25f, -5.75f, -45.75f, -85.75f},
         {-5.75f, 34.25f, 74.25f, 114.25f, -45.75f, -85.75f}},
        {4010.0f, {90, 50, 10, -30, -70, -110}, {10, 50, 90, -30, -70, -110}},
        {0.0f, {120, 80, 40, 0, -40, -80, -120}, {0, 40, 80, 120, -40, -80, -120}},
    };
    Load();
    engine.Frame(0.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE("parent at " + std::to_string(c.parentZ));
        road->RoadParent()->SetPosition({0.0f, 0.0f, c.parentZ});
        road->ResetRoad();
        spawnedAt.clear();
        engine.Frame(0.0f);
        EXPECT_EQ(TileZs(), c.tileZs);
        EXPECT_EQ(spawnedAt, c.spawned);
        EXPECT_EQ(road->RoadParent()->childCount(), static_cast<int>(c.tileZs.size()));
    }
}

// A trimmed tile is kept and laid again when its template is drawn: it must come back as a fresh copy -
// its props where the template has them, a switched-off spinner off again, what was attached to it
// gone with it - and a point of it must not pass for the old stretch of road.
TEST_F(InfinityRoadTest, ATrimmedTileComesBackAsAFreshCopy) {
    Load();
    ASSERT_TRUE(platform::AssetDatabase::Current().LoadTexts({
        {"templates/Propped", R"({"type": "Template", "root": {"name": "Propped",
            "components": [{"type": "RoadTile", "spawnPoints": [{"point": "#Spawn"}]}],
            "children": [
              {"name": "Fan", "position": [7, 3, 0], "components": [{"type": "RotateAroundAxis"}],
               "children": [{"name": "Blade", "position": [0, 1, 0]}]},
              {"name": "Lamp", "position": [-7, 3, 0]},
              {"name": "Spawn", "position": [-7, 0, 10]}]}})"},
    }));
    road->SetRoadElements({Tile("templates/Propped")});
    engine.Frame(0.0f);
    ASSERT_EQ(road->SpawnedElements().size(), 7u);
    const ObjRef<RoadTile> fresh = road->SpawnedElements().front();
    const ObjRef<RoadTile> tail = road->SpawnedElements().back();
    const auto part = [](RoadTile& tile, const char* path) { return tile.transform().Find(path); };
    // The tail is played with: its fan spun and switched on, its lamp off and moved, an enemy at its point.
    platform::Transform& fan = *part(*tail, "Fan");
    fan.Rotate({0.0f, 1.0f, 0.0f}, 40.0f);
    fan.GetComponent<RotateAroundAxis>()->SetEnabled(true);
    part(*tail, "Fan/Blade")->SetLocalPosition({2.0f, 2.0f, 2.0f});
    part(*tail, "Lamp")->gameObject().SetActive(false);
    ObjRef<platform::GameObject> attached = &engine.scene().CreateObject("Enemy", part(*tail, "Spawn"));
    const int life = tail->life();

    engine.Frame(0.25f);  // the tail passes the back clip
    EXPECT_FALSE(attached) << "what was attached to the tile goes with it";
    ASSERT_TRUE(tail);
    EXPECT_NE(tail->life(), life);
    EXPECT_FALSE(tail->gameObject().activeInHierarchy());
    EXPECT_EQ(road->keptTileCount(), 1u);
    EXPECT_EQ(road->RoadParent()->childCount(), 6);

    while (road->SpawnedElements().front() == fresh)
        engine.Frame(0.25f);
    ASSERT_EQ(road->SpawnedElements().front(), tail) << "the kept copy is laid again";
    EXPECT_EQ(road->keptTileCount(), 0u);
    EXPECT_FLOAT_EQ(tail->transform().position().z, spawnedAt.back());
    EXPECT_EQ(tail->transform().parent(), road->RoadParent());
    EXPECT_TRUE(tail->gameObject().activeInHierarchy());
    for (const char* path : {"Fan", "Fan/Blade", "Lamp", "Spawn"}) {
        SCOPED_TRACE(path);
        const platform::Transform& reused = *part(*tail, path);
        const platform::Transform& made = *part(*fresh, path);
        EXPECT_EQ(reused.localPosition(), made.localPosition());
        EXPECT_EQ(reused.localRotation(), made.localRotation());
        EXPECT_EQ(reused.gameObject().activeSelf(), made.gameObject().activeSelf());
        EXPECT_EQ(reused.childCount(), made.childCount());
    }
    EXPECT_FALSE(part(*tail, "Fan")->GetComponent<RotateAroundAxis>()->enabled());
    EXPECT_EQ(road->RoadParent()->childCount(), 7);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);

    // Another level's tiles: the kept copies of this one are destroyed, not laid.
    road->SetRoadElements({Tile("templates/TileA")});
    road->ResetRoad();
    engine.Frame(0.0f);
    EXPECT_FALSE(tail);
    EXPECT_EQ(road->keptTileCount(), 0u);
    for (const auto& tile : road->SpawnedElements())
        EXPECT_EQ(tile->gameObject().name(), "TileA");
}

TEST_F(InfinityRoadTest, ALevelWithoutTilesLeavesTheRoadBareWithOneWarning) {
    Load();
    road->SetRoadElements({});
    for (int i = 0; i < 4; ++i)
        engine.Frame(0.25f);
    EXPECT_TRUE(road->SpawnedElements().empty());
    EXPECT_EQ(log.Texts(platform::LogLevel::Warning), std::vector<std::string>{"The road has no tiles to draw from"});
    EXPECT_FLOAT_EQ(ParentZ(), -5.0f);  // it still scrolls
}

}  // namespace
