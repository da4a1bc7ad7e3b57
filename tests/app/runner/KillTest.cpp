// The runner killed at random moments, over and over, on one data folder: every file it leaves decodes,
// and no counter of the saved progress ever goes back or loses a loop.
#if !defined(__EMSCRIPTEN__)

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

#include "app/runner/RunnerProcess.h"
#include "platform/packages/savegame/Base64.h"
#include "platform/packages/savegame/SaveGame.h"
#include "platform/packages/savegame/SaveGameCipher.h"

namespace runner::testing {
namespace {

constexpr int kLevels = 5;  // the content's level list

// The game's content with every level cut down to one short wave without enemies, so a run saves many
// times a second.
void WriteShortLevelContent(const fs::path& content) {
    fs::copy(fs::path(RUNNER_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
    std::ofstream(content / "configs/waves/Blink.json")
        << R"({"type": "WaveConfig", "useSpawnGroups": false, "enemySpawnCount": 0, "delayBeforeWave": 0.1,
              "delayBetweenGroups": 0.1, "delayAfterLastGroup": 0.1})";
    for (int level = 1; level <= kLevels; ++level) {
        const fs::path file = content / ("configs/levels/Level" + std::to_string(level) + ".json");
        nlohmann::json json = nlohmann::json::parse(Sandbox::Read(file));
        json["waves"] = nlohmann::json::array({{{"wave", "configs/waves/Blink"}}});
        std::ofstream(file) << json.dump();
    }
}

// The save file's record, decoded the way the game reads it.
bool Decode(const std::string& text, platform::SaveGame::Json& json, std::string& error) {
    std::string base64;
    if (!platform::SaveGameCipher::Decrypt(text, "Tq8vLm2Rx4", base64, error)) return false;
    std::vector<std::uint8_t> bytes;
    if (!platform::Base64::Decode(base64, bytes, error)) return false;
    json = platform::SaveGame::Json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (!json.is_object()) error = "not a JSON object";
    return json.is_object();
}

// Spawned, not forked: the lanes run in threads of this process.
pid_t StartRunner(const Sandbox& sandbox) {
    const std::string runner = (Sandbox::RunnerFolder() / "runner").string();
    std::vector<std::string> args = {runner,         "sim",     "--seconds",  "86400",
                                     "--frame-time", "0.05",    "--scene",    "scenes/Main",
                                     "--content",    "content", "--data-dir", "data"};
    std::vector<std::string> env = {"ASAN_OPTIONS=detect_leaks=0", "HOME=" + sandbox.home().string(),
                                    std::string("PATH=") + std::getenv("PATH")};
    std::vector<char*> argv, envp;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, sandbox.path().c_str());
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "runner.err", O_WRONLY | O_CREAT | O_APPEND, 0644);
    pid_t pid = -1;
    if (posix_spawn(&pid, runner.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

struct Counters {
    int level = 1, loop = 1, played = 1;
};

// The save file's modification time, 0 while there is none.
std::int64_t SavedAt(const fs::path& file) {
    std::error_code ec;
    const auto time = fs::last_write_time(file, ec);
    return ec ? 0 : static_cast<std::int64_t>(time.time_since_epoch().count());
}

// One data folder killed `kills` times: one kill in four at a random moment of the start-up (loading the
// content and the save, clearing what the last kill left), the others at a random moment after the run
// has saved at least once.
void KillOverAndOver(int lane, int kills, int& savesSeen, Counters& last) {
    Sandbox sandbox;
    WriteShortLevelContent(sandbox.path() / "content");
    const fs::path data = sandbox.path() / "data";
    const fs::path file = data / "RunnerProgress";
    std::mt19937 random(18 + lane);
    std::uniform_int_distribution<int> afterSaveMs(0, 150);
    int startUpMs = 500;  // measured on the first runs that save
    for (int kill = 0; kill < kills; ++kill) {
        const std::int64_t before = SavedAt(file);
        const auto started = std::chrono::steady_clock::now();
        const pid_t pid = StartRunner(sandbox);
        ASSERT_GT(pid, 0);
        if (kill % 4 == 3) {
            std::this_thread::sleep_for(
                std::chrono::milliseconds(std::uniform_int_distribution<int>(0, startUpMs)(random)));
        } else {
            while (SavedAt(file) == before &&
                   std::chrono::steady_clock::now() - started < std::chrono::seconds(60))
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            startUpMs = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                             std::chrono::steady_clock::now() - started)
                                             .count());
            std::this_thread::sleep_for(std::chrono::milliseconds(afterSaveMs(random)));
        }
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status))
            << "lane " << lane << ": the runner ended by itself after " << kill << " kills:\n"
            << Sandbox::Read(sandbox.path() / "runner.err");

        if (!fs::exists(file)) continue;
        const std::string text = Sandbox::Read(file);
        platform::SaveGame::Json json;
        std::string error;
        ASSERT_TRUE(Decode(text, json, error)) << "lane " << lane << " after " << kill << " kills: " << error;
        const Counters now{json.at("currentCumulativeLevel").get<int>(),
                           json.at("currentLoopNumber").get<int>(),
                           json.at("totalPlayedLevelCount").get<int>()};
        ASSERT_GE(now.level, last.level) << "lane " << lane << " after " << kill << " kills";
        ASSERT_GE(now.played, last.played) << "lane " << lane << " after " << kill << " kills";
        ASSERT_GE(now.loop, last.loop) << "lane " << lane << " after " << kill << " kills";
        // Every level is won here, so the loop follows from the level: no rise is ever lost.
        ASSERT_EQ(now.loop - 1, (now.level - 1) / kLevels)
            << "lane " << lane << " after " << kill << " kills";
        if (now.played > last.played) ++savesSeen;
        last = now;
    }

    std::istringstream analytics(Sandbox::Read(data / "analytics.jsonl"));
    int lines = 0;
    for (std::string line; std::getline(analytics, line); ++lines)
        EXPECT_TRUE(nlohmann::json::accept(line)) << "analytics line " << lines + 1 << ": " << line;
    EXPECT_GT(lines, 0);
    for (const auto& entry : fs::directory_iterator(data)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "RunnerProgress" || name == "analytics.jsonl" ||
                    name.rfind("RunnerProgress.tmp.", 0) == 0)  // a write the last kill cut short
            << name;
    }
}

TEST(RunnerKilled, EveryFileDecodesAndNoCounterGoesBackOverTwoHundredKills) {
    constexpr int kLanes = 2, kKillsPerLane = 100;
    std::vector<std::thread> lanes;
    int saves[kLanes] = {};
    Counters last[kLanes];
    for (int lane = 0; lane < kLanes; ++lane)
        lanes.emplace_back([&, lane] { KillOverAndOver(lane, kKillsPerLane, saves[lane], last[lane]); });
    for (std::thread& lane : lanes)
        lane.join();
    for (int lane = 0; lane < kLanes; ++lane) {
        EXPECT_GT(saves[lane], kKillsPerLane / 2)
            << "lane " << lane << ": most runs must get as far as saving";
        std::printf("lane %d: %d kills, %d of them after a new save, reached level %d, loop %d, %d played\n",
                    lane, kKillsPerLane, saves[lane], last[lane].level, last[lane].loop, last[lane].played);
    }
}

}  // namespace
}  // namespace runner::testing

#endif
