// runner balance as a designer runs it: a few seeded bot runs on a small level write a CSV per run, a
// report page that stands on its own, and a summary; a hero that dies is counted and plays the level again;
// bad options name the option and its range. Native only.
#if !defined(__EMSCRIPTEN__)

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner/RunnerProcess.h"

namespace runner::testing {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// The game's content with the first level cut to one wave that must be cleared: three riflemen, who stop to
// shoot and so are killed. A fragile hero (5 health points) meets a stream of forty runners instead, more
// than any dodging escapes.
void WriteSmallContent(const fs::path& content, bool fragileHero = false) {
    fs::copy(fs::path(RUNNER_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
    std::ofstream(content / "configs/waves/Quick.json")
        << (fragileHero ? R"({"type": "WaveConfig", "useSpawnGroups": false,
        "enemies": [{"enemy": "templates/enemies/Runner", "spawnWeight": 1}], "enemySpawnCount": 40,
        "enemySpawnDelay": 0.1, "delayBeforeWave": 1, "delayBetweenGroups": 1, "delayAfterLastGroup": 1})"
                        : R"({"type": "WaveConfig", "useSpawnGroups": false,
        "enemies": [{"enemy": "templates/enemies/Rifleman", "spawnWeight": 1}], "enemySpawnCount": 3,
        "enemySpawnDelay": 0.5, "delayBeforeWave": 1, "delayBetweenGroups": 1, "delayAfterLastGroup": 1})");
    const fs::path level = content / "configs/levels/Level1.json";
    nlohmann::json json = nlohmann::json::parse(Sandbox::Read(level));
    json["waves"] = nlohmann::json::array({{{"wave", "configs/waves/Quick"}, {"isBlocker", true}}});
    std::ofstream(level) << json.dump();
    if (fragileHero) {
        // The running total starts at 100 points: the base takes 95 off.
        const fs::path hero = content / "configs/HeroSettings.json";
        nlohmann::json settings = nlohmann::json::parse(Sandbox::Read(hero));
        settings["baseParameters"]["maxHealth"] = -95;
        std::ofstream(hero) << settings.dump();
    }
}

// A CSV file: its first line, and the other lines split at commas (the fixture's names hold none).
struct Csv {
    std::string header;
    Rows rows;
};

Csv ReadCsv(const fs::path& file) {
    Csv csv;
    std::istringstream in(Sandbox::Read(file));
    std::getline(in, csv.header);
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> fields;
        std::stringstream cells(line);
        for (std::string cell; std::getline(cells, cell, ',');)
            fields.push_back(cell);
        if (!line.empty() && line.back() == ',') fields.emplace_back();
        csv.rows.push_back(fields);
    }
    return csv;
}

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

const char* const kSampleColumns =
    "time,level,level_name,wave,hero_level,hp,max_hp,kills,damage_dealt,damage_taken,deaths,enemies_alive,"
    "frame_ms,frame_ms_max,errors,warnings";
const char* const kLevelColumns = "level,level_name,outcome,seconds,kills,damage_taken,hero_level";
const char* const kWeaponColumns = "weapon,hits,damage,kills";

}  // namespace

// Rises of the hero's level in a run's rows.
int LevelUps(const Rows& samples) {
    int ups = 0;
    for (std::size_t r = 1; r < samples.size(); ++r)
        ups += std::stoi(samples[r][4]) > std::stoi(samples[r - 1][4]);
    return ups;
}

TEST(BalanceCommand, TwoSeedsOfOneLevelWriteACsvPerRunAReportPageAndASummary) {
    Sandbox sandbox;
    WriteSmallContent(sandbox.path() / "content");
    const Output run = sandbox.Run(
        "runner balance --seeds 2 --levels 1 --jobs 2 --frame-time 0.05 --out report --content content");
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const fs::path report = sandbox.path() / "report";
    int levelUps = 0;

    for (int seed = 1; seed <= 2; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const std::string base = "seed-" + std::to_string(seed);
        const Csv samples = ReadCsv(report / (base + ".csv"));
        const Csv levels = ReadCsv(report / (base + "-levels.csv"));
        const Csv weapons = ReadCsv(report / (base + "-weapons.csv"));
        levelUps += LevelUps(samples.rows);
        EXPECT_EQ(samples.header, kSampleColumns);
        EXPECT_EQ(levels.header, kLevelColumns);
        EXPECT_EQ(weapons.header, kWeaponColumns);

        // A row a second of game time, at full health at the start, on the first level until the last row,
        // written once it was cleared (the saved progress is at the next level then).
        ASSERT_GE(samples.rows.size(), 5u);
        double lastTime = -1.0;
        for (const auto& row : samples.rows) {
            ASSERT_EQ(row.size(), 16u);
            const double time = std::stod(row[0]);
            EXPECT_GT(time, lastTime);
            lastTime = time;
            EXPECT_EQ(row[1], &row == &samples.rows.back() ? "2" : "1");
            EXPECT_LE(std::stod(row[5]), std::stod(row[6]));  // hp within max_hp
            EXPECT_EQ(row[14], "0");                          // no error logged
        }
        EXPECT_EQ(samples.rows.front()[5], samples.rows.front()[6]);
        EXPECT_DOUBLE_EQ(std::stod(samples.rows[1][0]), 1.0);
        // The level's one wave, 0 during the second before it starts.
        EXPECT_EQ(samples.rows.front()[3], "0");
        bool waveStarted = false;
        for (const auto& row : samples.rows) {
            EXPECT_TRUE(row[3] == "0" || row[3] == "1") << row[3];
            waveStarted |= row[3] == "1";
        }
        EXPECT_TRUE(waveStarted);

        // The level was cleared once, in about the time the run played.
        ASSERT_EQ(levels.rows.size(), 1u);
        EXPECT_EQ(levels.rows[0][0], "1");
        EXPECT_EQ(levels.rows[0][1], "Level1");
        EXPECT_EQ(levels.rows[0][2], "cleared");
        EXPECT_GT(std::stod(levels.rows[0][3]), 3.0);
        EXPECT_NEAR(std::stod(levels.rows[0][3]), lastTime, 1.0);

        // The hero's one weapon did the killing: every kill is some row's, and the totals match the samples.
        long long kills = 0;
        double damage = 0.0;
        bool blaster = false;
        for (const auto& row : weapons.rows) {
            ASSERT_EQ(row.size(), 4u);
            kills += std::stoll(row[3]);
            damage += std::stod(row[2]);
            if (row[0] == "Blaster") {
                blaster = true;
                EXPECT_GT(std::stoll(row[3]), 0);
                EXPECT_GT(std::stod(row[2]), 0.0);
                EXPECT_GE(std::stoll(row[1]), std::stoll(row[3]));  // a kill takes a hit at least
            }
        }
        EXPECT_TRUE(blaster);
        EXPECT_EQ(std::to_string(kills), samples.rows.back()[7]);
        EXPECT_EQ(std::to_string(kills), levels.rows[0][4]);
        EXPECT_NEAR(damage, std::stod(samples.rows.back()[8]), 0.01 * damage + 1e-3);
    }

    // One page, standing on its own: charts drawn inline, nothing loaded from elsewhere.
    const std::string page = Sandbox::Read(report / "report.html");
    EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_NE(page.find("</html>"), std::string::npos);
    EXPECT_EQ(Count(page, "<svg"), 8u);
    EXPECT_EQ(Count(page, "<svg"), Count(page, "</svg>"));
    for (const char* chart : {"Hero health", "Hero level", "Level reached", "Time to clear each level",
                              "Deaths per level", "Kills per weapon", "Damage per weapon", "frame cost"})
        EXPECT_NE(page.find(chart), std::string::npos) << chart;
    EXPECT_EQ(Count(page, "<polyline"), 4u * 2u);  // four line charts, a line per run
    for (const char* outside : {"<script", "src=", "href=", "<link", "url("})
        EXPECT_EQ(page.find(outside), std::string::npos) << outside;

    EXPECT_NE(run.out.find("balance: 2 runs, 2 cleared 1 level, 0 deaths"), std::string::npos) << run.out;
    EXPECT_TRUE(
        std::regex_search(run.out, std::regex(R"(level 1 \(Level1\): cleared 2 of 2 tries in [0-9.]+ s)")))
        << run.out;
    EXPECT_TRUE(std::regex_search(run.out, std::regex(R"(weapons \(kills, damage\):.*Blaster [1-9])")))
        << run.out;
    EXPECT_NE(run.out.find("hero level-ups: " + std::to_string(levelUps) + (levelUps ? "," : "\n")),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("errors 0, warnings 0"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("report: report/report.html"), std::string::npos) << run.out;
}

TEST(BalanceCommand, AHeroThatDiesIsCountedAndPlaysTheLevelAgain) {
    Sandbox sandbox;
    WriteSmallContent(sandbox.path() / "content", true);
    const Output run = sandbox.Run(
        "runner balance --seeds 1 --levels 1 --max-seconds 30 --frame-time 0.05 --out report --content "
        "content");
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const Csv levels = ReadCsv(sandbox.path() / "report/seed-1-levels.csv");
    ASSERT_GE(levels.rows.size(), 2u) << run.out;
    EXPECT_EQ(levels.rows[0][2], "died");
    EXPECT_EQ(levels.rows[0][5], "5");  // the health it had
    int deaths = 0;
    for (const auto& row : levels.rows) {
        EXPECT_EQ(row[0], "1");  // the failed level again, never the next one
        deaths += row[2] == "died";
    }
    const Csv samples = ReadCsv(sandbox.path() / "report/seed-1.csv");
    EXPECT_EQ(samples.rows.back()[10], std::to_string(deaths));
    EXPECT_NE(run.out.find(std::to_string(deaths) + " deaths"), std::string::npos) << run.out;
    EXPECT_NE(
        Sandbox::Read(sandbox.path() / "report/report.html").find("<td>" + std::to_string(deaths) + "</td>"),
        std::string::npos);
}

TEST(BalanceCommand, BadOptionsNameTheOptionAndItsRange) {
    Sandbox sandbox;
    std::ofstream(sandbox.path() / "taken") << "a file";
    struct Case {
        const char* line;
        int exitCode;
        const char* error;
    };
    for (const Case& c : {
             Case{"runner balance --seeds 0", 2,
                  "option --seeds: expected a whole number from 1 to 256, found \"0\""},
             Case{"runner balance --levels 1.5", 2,
                  "option --levels: expected a whole number from 1 to 1000, found \"1.5\""},
             Case{"runner balance --jobs 65", 2,
                  "option --jobs: expected a whole number from 1 to 64, found \"65\""},
             Case{"runner balance --frame-time 0", 2,
                  "option --frame-time: expected a number from 0.001 to 0.25, found \"0\""},
             Case{"runner balance --max-seconds -5", 2,
                  "option --max-seconds: expected a number from 1 to 86400, found \"-5\""},
             Case{"runner balance --out", 2, "option --out needs a value (DIR)"},
             Case{"runner balance --seed 3", 2, "unknown option --seed"},
             Case{"runner balance --out taken", 1, "option --out: cannot make the folder \"taken\""},
         }) {
        SCOPED_TRACE(c.line);
        const Output run = sandbox.Run(c.line);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(sandbox.path() / "balance"));  // nothing played
    }
}

}  // namespace runner::testing

#endif
