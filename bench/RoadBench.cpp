// The road's frame at the default settings: the road parent moves, tiles are trimmed and filled from a
// level's tiles (the content's own), and the decorations sway and spin while the game's camera sees them.
// Heap allocations are counted by the shared AllocationCounter (a replacement global operator new): frames
// that create a tile allocate (a copy of the template), frames that remove one free it, the others should not
// allocate at all.
//
// RoadFrame/N: whole engine frames with level N's tiles, visibility included, as the game runs them.
// RoadFrameEveryDecorationAwake/N: the same without the visibility system and with every decoration
// switched on: the road's and the decorations' own cost, the worst case of everything in view.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "AllocationCounter.h"
#include "Configs/LevelConfig.h"
#include "gameplay/GameTypes.h"
#include "gameplay/InfinityRoad.h"
#include "gameplay/PeriodicMove.h"
#include "gameplay/RotateAroundAxis.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/SceneManager.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/VisibilitySystem.h"
#include "platform/scene/Engine.h"

namespace {

namespace fs = std::filesystem;

const fs::path kContent = fs::path(__FILE__).parent_path().parent_path() / "content";

// The road and the game's camera, as the game scene places them.
const char* kRoadScene = R"({"type": "Scene", "objects": [
  {"name": "Road", "components": [{"type": "InfinityRoad", "roadParent": "#Road/RoadParent"}],
   "children": [{"name": "RoadParent"}]},
  {"name": "Main Camera", "position": [0, 6, -9], "rotation": [25, 0, 0], "components": [{"type": "Camera"}]}
]})";

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct RoadFixture {
    platform::Engine engine;
    InfinityRoad* road = nullptr;
    int tilesCreated = 0;

    RoadFixture(int level, bool visibility) {
        platform::Log::SetConsoleEnabled(false);
        Game::RegisterGameTypes();
        if (visibility) platform::VisibilitySystem::Of(engine);
        platform::Input::Of(engine).SetScreenSize(1080, 1920);
        std::vector<std::pair<std::string, std::string>> files;
        for (const auto& entry : fs::recursive_directory_iterator(kContent)) {
            const bool picture = entry.path().extension() == ".png";
            if (entry.path().extension() != ".json" && !picture) continue;
            const std::string folder = entry.path().parent_path().filename().string();
            if (folder == "scenes" || folder == "demo")
                continue;  // the engine demo's types are not the game's
            if (entry.path().filename() == "ProjectSettings.json") continue;
            fs::path relative = fs::relative(entry.path(), kContent);
            if (!picture) relative.replace_extension();  // pictures keep theirs
            files.emplace_back(relative.generic_string(), ReadFile(entry.path()));
        }
        files.emplace_back("scenes/RoadBench", kRoadScene);
        auto& assets = platform::AssetDatabase::Current();
        if (!assets.LoadTexts(files) || !platform::SceneManager::LoadSceneNow("scenes/RoadBench")) {
            std::fprintf(stderr, "the content does not load: %s\n",
                         assets.errors().empty() ? "?" : assets.errors().front().c_str());
            std::exit(1);
        }
        road = engine.scene().FindObjectOfType<InfinityRoad>();
        const auto* config =
            assets.Find<Configs::LevelConfig>("configs/levels/Level" + std::to_string(level));
        road->SetRoadElements(config->RoadTiles());
        road->TileSpawned += [this](RoadTile*) { ++tilesCreated; };
        engine.Frame(1.0f / 60.0f);  // covers the road
        if (!visibility) WakeEveryDecoration();
        for (int i = 0; i < 600; ++i)  // ten seconds: tiles come and go, pools and lists have grown
            engine.Frame(1.0f / 60.0f);
    }
    void WakeEveryDecoration() {
        for (auto* d : engine.scene().FindObjectsOfType<PeriodicMove>())
            d->SetEnabled(true);
        for (auto* d : engine.scene().FindObjectsOfType<RotateAroundAxis>())
            d->SetEnabled(true);
    }
    int Awake() {
        int awake = 0;
        for (auto* d : engine.scene().FindObjectsOfType<PeriodicMove>())
            awake += d->enabled();
        for (auto* d : engine.scene().FindObjectsOfType<RotateAroundAxis>())
            awake += d->enabled();
        return awake;
    }
    int Decorations() {
        return static_cast<int>(engine.scene().FindObjectsOfType<PeriodicMove>().size() +
                                engine.scene().FindObjectsOfType<RotateAroundAxis>().size());
    }
};

void Run(benchmark::State& state, bool visibility) {
    RoadFixture fixture(static_cast<int>(state.range(0)), visibility);
    std::size_t quietFrames = 0, quietAllocations = 0, tileFrames = 0, tileAllocations = 0;
    std::size_t trimFrames = 0, trimAllocations = 0;
    for (auto _ : state) {
        const int tilesBefore = fixture.tilesCreated;
        const std::size_t liveBefore = fixture.road->SpawnedElements().size();
        const std::uint64_t before = AllocationCounter::count();
        fixture.engine.Frame(1.0f / 60.0f);
        if (!visibility && fixture.tilesCreated != tilesBefore) fixture.WakeEveryDecoration();
        const std::uint64_t made = AllocationCounter::count() - before;
        const auto created = static_cast<std::size_t>(fixture.tilesCreated - tilesBefore);
        const bool trim = fixture.road->SpawnedElements().size() < liveBefore + created;
        if (fixture.tilesCreated == tilesBefore && trim) {
            ++trimFrames;
            trimAllocations += made;
        } else if (fixture.tilesCreated == tilesBefore) {
            ++quietFrames;
            quietAllocations += made;
        } else {
            ++tileFrames;
            tileAllocations += made;
        }
    }
    state.counters["allocs/frame"] =
        quietFrames ? static_cast<double>(quietAllocations) / static_cast<double>(quietFrames) : 0.0;
    state.counters["allocs/tile frame"] =
        tileFrames ? static_cast<double>(tileAllocations) / static_cast<double>(tileFrames) : 0.0;
    state.counters["allocs/trim frame"] =
        trimFrames ? static_cast<double>(trimAllocations) / static_cast<double>(trimFrames) : 0.0;
    state.counters["tile frames"] = static_cast<double>(tileFrames);
    state.counters["objects"] = static_cast<double>(fixture.engine.scene().objectCount());
    state.counters["decorations"] = fixture.Decorations();
    state.counters["awake"] = fixture.Awake();
}

void RoadFrame(benchmark::State& state) {
    Run(state, true);
}

void RoadFrameEveryDecorationAwake(benchmark::State& state) {
    Run(state, false);
}

}  // namespace

BENCHMARK(RoadFrame)->DenseRange(1, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(RoadFrameEveryDecorationAwake)->DenseRange(1, 3)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
