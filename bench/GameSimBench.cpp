// The whole game headless, as `runner sim` plays it: the game's scene from content/, frames of 1/60 s,
// no rendering (visibility still runs: it decides what moves), the level-loop bot choosing upgrades and
// the steering bot dragging through the touch input. Reported per benchmark:
//   x_real_time    seconds of game played per second of this process's time on its core (run it pinned:
//                  taskset -c N build/release/bench/GameSimBench)
//   allocs/frame   heap allocations per frame after the warm-up (a replacement operator new counts
//                  them), over every measured frame
//   play_allocs/frame  the same over every frame but the ones that launch a level (GameManager's
//                  LevelStarted): a level change builds the next level's road, lights and UI, which is
//                  loading, not play; level_frames says how many frames that left out
//   steady_allocs/frame  over the frames that made no object and started no routine (steady_frames:
//                  their share of all): the narrowest view, kept to compare with earlier figures
// With --alloc_sites the bench also prints, per benchmark, the busiest call sites of the allocations in
// its measured frames (AllocationSites.h), so a regression can be found without a debugger;
// --alloc_sites=N prints the N busiest; --alloc_sites_in=play or --alloc_sites_in=steady keeps only the
// frames that play_allocs/frame or steady_allocs/frame count.
//   enemies, charges  how many of each were on the road on average while measured (enemies: living
//                  ones and bodies still lying there); enemies_alive only the living ones
//
// Level:      the first level of the default game, from its start, two minutes of play (waves, combat,
//             pick-ups, level-ups); LevelUnsteered the same without the steering bot.
// StressWave: scenes/Stress (tools/stressscene.py): the game's scene whose one level sends waves of
//             300 enemies at once at a hero with the top blaster who cannot die; measured once the
//             waves are in, with the enemies' and the hero's charges in flight.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <cstring>
#include <string>

#include "AllocationCounter.h"
#include "AllocationSites.h"
#include "Game/SaveLoad/TempDataDirectory.h"  // tests/
#include "Game/Weapon/ChargeController.h"
#include "app/AppSession.h"
#include "app/runner/LevelLoopBot.h"
#include "app/runner/SteeringBot.h"
#include "gameplay/Enemy.h"
#include "gameplay/GameManager.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
const std::string kContent = std::string(RUNNER_SOURCE_DIR) + "/content";
bool g_allocSites = false;  // --alloc_sites or --alloc_sites=N
int g_allocSiteCount = 15;
enum class SiteFrames { All, Play, Steady } g_siteFrames = SiteFrames::All;  // --alloc_sites_in

struct Session {
    game_test::TempDataDirectory data;
    platform::Engine engine{platform::EngineOptions{7}};
    std::optional<runner::LevelLoopBot> bot;
    std::optional<runner::SteeringBot> steering;

    explicit Session(const std::string& scene) {
        platform::Log::SetConsoleEnabled(false);
        platform::Input::Of(engine).SetScreenSize(540, 960);
        const app::StartResult start = app::StartGame(kContent, scene);
        if (!start.ok) {
            for (const std::string& e : start.errors)
                std::fprintf(stderr, "GameSimBench: %s\n", e.c_str());
            std::abort();
        }
        bot.emplace(7);
        steering.emplace(7);
        if (auto* manager = engine.scene().FindObjectOfType<GameManager>())
            manager->LevelStarted += [this](const Configs::LevelConfig&) { ++levelsStarted; };
    }
    int levelsStarted = 0;

    void Frame() {
        if (steering) steering->Step(platform::Input::Of(engine), kFrame);
        engine.Frame(kFrame);
        bot->Step();
    }

    template <class T>
    int ActiveCount() {
        int n = 0;
        for (T& t : engine.scene().ComponentsOf<T>())
            n += t.gameObject().activeInHierarchy() ? 1 : 0;
        return n;
    }
};

void Measure(benchmark::State& state, Session& game, int frames, const char* name) {
    std::uint64_t allocations = 0, steadyAllocations = 0, levelAllocations = 0;
    long long measured = 0, steady = 0, levelFrames = 0;
    double enemies = 0, alive = 0, charges = 0;
    double cpuSeconds = 0;
    if (g_allocSites) {
        AllocationSites::Clear();
        AllocationSites::Start();
    }
    for (auto _ : state) {
        const std::clock_t before = std::clock();
        for (int i = 0; i < frames; ++i) {
            const std::uint64_t created = game.engine.scene().objectsCreated();
            const std::uint64_t started = game.engine.scene().routines().startedCount();
            const int levels = game.levelsStarted;
            const std::uint64_t count = AllocationCounter::count();
            if (g_allocSites) AllocationSites::BeginFrame();
            game.Frame();
            const std::uint64_t made = AllocationCounter::count() - count;
            allocations += made;
            const bool launched = game.levelsStarted != levels;
            if (launched) {
                levelAllocations += made;
                ++levelFrames;
            }
            const bool steadyFrame = game.engine.scene().objectsCreated() == created &&
                                     game.engine.scene().routines().startedCount() == started;
            if (steadyFrame) {
                steadyAllocations += made;
                ++steady;
            }
            if (g_allocSites && ((g_siteFrames == SiteFrames::Play && launched) ||
                                 (g_siteFrames == SiteFrames::Steady && !steadyFrame)))
                AllocationSites::Forget();
            ++measured;
        }
        cpuSeconds += static_cast<double>(std::clock() - before) / CLOCKS_PER_SEC;
        state.PauseTiming();
        if (g_allocSites) AllocationSites::Stop();  // the counting below is the bench's, not the game's
        enemies += game.ActiveCount<Enemy>();
        for (const Enemy& enemy : game.engine.scene().ComponentsOf<Enemy>())
            alive += enemy.gameObject().activeInHierarchy() && enemy.IsAlive() ? 1 : 0;
        charges += game.ActiveCount<Game::Weapon::ChargeController>();
        if (g_allocSites) AllocationSites::Start();
        state.ResumeTiming();
    }
    if (g_allocSites) {
        AllocationSites::Stop();
        std::printf("%s: where the allocations of the measured %s come from\n", name,
                    g_siteFrames == SiteFrames::Play     ? "play frames"
                    : g_siteFrames == SiteFrames::Steady ? "steady frames"
                                                         : "frames");
        AllocationSites::Report(stdout, g_allocSiteCount);
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["x_real_time"] = measured * static_cast<double>(kFrame) / cpuSeconds;
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(measured);
    state.counters["play_allocs/frame"] =
        measured > levelFrames ? static_cast<double>(allocations - levelAllocations) /
                                     static_cast<double>(measured - levelFrames)
                               : 0.0;
    state.counters["level_frames"] = static_cast<double>(levelFrames);
    state.counters["steady_allocs/frame"] =
        steady > 0 ? static_cast<double>(steadyAllocations) / static_cast<double>(steady) : 0.0;
    state.counters["steady_frames"] = static_cast<double>(steady) / static_cast<double>(measured);
    state.counters["enemies"] = enemies / iterations;
    state.counters["enemies_alive"] = alive / iterations;
    state.counters["charges"] = charges / iterations;
    state.SetItemsProcessed(measured);
}

void Level(benchmark::State& state) {
    Session game("scenes/Main");
    for (int i = 0; i < 600; ++i)  // the first ten seconds: pools filled, the first wave on its way
        game.Frame();
    Measure(state, game, 60 * 20, "Level");
}
BENCHMARK(Level)->Unit(benchmark::kMillisecond)->Iterations(6);

// The same level without the steering bot, whose look around the hero (a sphere query each frame) and
// touches cost time and allocations of their own: what the game alone costs.
void LevelUnsteered(benchmark::State& state) {
    Session game("scenes/Main");
    game.steering.reset();
    for (int i = 0; i < 600; ++i)
        game.Frame();
    Measure(state, game, 60 * 20, "LevelUnsteered");
}
BENCHMARK(LevelUnsteered)->Unit(benchmark::kMillisecond)->Iterations(6);

void StressWave(benchmark::State& state) {
    Session game("scenes/Stress");
    game.steering.reset();  // the hero holds the middle of the road, the wave comes at it
    for (int i = 0; i < 60 * 8; ++i)  // the 300 are in and walking at the hero
        game.Frame();
    Measure(state, game, 60, "StressWave");
}
BENCHMARK(StressWave)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--alloc_sites") == 0) {
            g_allocSites = true;
        } else if (std::strcmp(argv[i], "--alloc_sites_in=play") == 0) {
            g_siteFrames = SiteFrames::Play;
        } else if (std::strcmp(argv[i], "--alloc_sites_in=steady") == 0) {
            g_siteFrames = SiteFrames::Steady;
        } else if (std::strncmp(argv[i], "--alloc_sites=", 14) == 0) {
            g_allocSites = true;
            g_allocSiteCount = std::atoi(argv[i] + 14);
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
