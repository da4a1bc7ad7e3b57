#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "gameplay/GameTypes.h"
#include "gameplay/RoadTile.h"
#include "gameplay/SpawnGroup.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Documents.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace {

namespace fs = std::filesystem;

// The road tiles and the spawn groups of the project's content folder.
std::vector<std::pair<std::string, std::string>> TilesAndGroups() {
    const fs::path content = fs::path(RUNNER_SOURCE_DIR) / "content";
    std::vector<std::pair<std::string, std::string>> files;
    auto add = [&](const fs::path& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        files.emplace_back(fs::relative(file, content).replace_extension().generic_string(), text.str());
    };
    add(content / "Layers.json");
    for (const char* folder : {"templates/road", "templates/groups"}) {
        for (const auto& entry : fs::directory_iterator(content / folder))
            if (entry.path().extension() == ".json") add(entry.path());
    }
    return files;
}

// The height of a placement above its template's root.
float HeightInTemplate(const platform::Transform& point, const platform::GameObject& root) {
    return point.position().y - root.transform().position().y;
}

// Enemies are placed at a spawn point's origin and stand on the road only at the height the spawn groups
// use; a road-side point lower or higher sinks its enemies into the road or floats them above it.
TEST(RoadContent, RoadSideSpawnPointsStandAsHighAsTheSpawnGroupsPoints) {
    platform::Engine engine;
    platform::Log::SetConsoleEnabled(false);
    Game::RegisterGameTypes();
    auto& db = platform::AssetDatabase::Current();
    const bool loaded = db.LoadTexts(TilesAndGroups());
    platform::Log::SetConsoleEnabled(true);
    ASSERT_TRUE(loaded) << (db.errors().empty() ? "" : db.errors()[0]);

    std::set<float> groupHeights;
    int roadSidePoints = 0;
    for (platform::Template* asset : db.FindAll<platform::Template>()) {
        platform::GameObject* root = asset->root();
        if (!root) continue;
        if (SpawnGroup* group = root->GetComponent<SpawnGroup>()) {
            for (const auto& point : group->SpawnPoints())
                groupHeights.insert(HeightInTemplate(point->transform(), *root));
        }
    }
    ASSERT_EQ(groupHeights.size(), 1u) << "the spawn groups place their enemies at different heights";
    const float height = *groupHeights.begin();

    for (platform::Template* asset : db.FindAll<platform::Template>()) {
        platform::GameObject* root = asset->root();
        if (!root) continue;
        RoadTile* tile = root->GetComponent<RoadTile>();
        if (!tile) continue;
        for (const RoadTile::SpawnPoint& p : tile->spawnPoints) {
            ASSERT_TRUE(p.point) << root->name();
            EXPECT_FLOAT_EQ(HeightInTemplate(*p.point, *root), height)
                << root->name() << "/" << p.point->gameObject().name();
            ++roadSidePoints;
        }
    }
    EXPECT_GT(roadSidePoints, 0);
}

}  // namespace
