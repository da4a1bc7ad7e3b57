// runner check-config as a developer runs it: clean on the shipped content, failing with the problem named
// on a broken copy.
#if !defined(__EMSCRIPTEN__)

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "app/runner/RunnerProcess.h"

namespace runner::testing {
namespace {

// A copy of the content in the sandbox, changed by `edit` (given the copy's folder).
template <class Edit>
void CopyContent(const Sandbox& sandbox, Edit edit) {
    // The copy keeps the folder name content, so the tests can pass the relative path `--content
    // content`. The shipped files are only read; edits land in the copy.
    fs::copy(fs::path(RUNNER_SOURCE_DIR) / "content", sandbox.path() / "content", fs::copy_options::recursive);
    edit(sandbox.path() / "content");
}

nlohmann::json ReadJson(const fs::path& file) {
    return nlohmann::json::parse(Sandbox::Read(file));
}

TEST(CheckConfigCommand, FindsNothingInTheShippedContentAndSavesNothing) {
    Sandbox sandbox;
    // Both passes share one sandbox, so the checks after the second pass also cover anything the
    // first left behind.
    for (const std::string options : {"", " --data-dir kept"}) {
        const Output run = sandbox.Run("runner check-config --content '" RUNNER_SOURCE_DIR "/content'" + options);
        EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
        EXPECT_NE((run.out + run.err).find("All enemies is valid"), std::string::npos) << run.out << run.err;
        EXPECT_NE(run.out.find("is clean"), std::string::npos) << run.out;
        // It only reads: no word of where saved data would go, and nothing written where it was told.
        EXPECT_EQ(run.err.find("saved data goes to"), std::string::npos) << run.err;
        // This check only bites in the second pass, the one that names the folder.
        EXPECT_FALSE(fs::exists(sandbox.path() / "kept"));
        EXPECT_FALSE(fs::exists(sandbox.savedData()));
    }
}

TEST(CheckConfigCommand, NamesATierNoEnemyOfTheWaveHas) {
    Sandbox sandbox;
    CopyContent(sandbox, [](const fs::path& content) {
        // The temporary stream closes at the end of the statement, so the template is complete on
        // disk before the runner starts.
        std::ofstream(content / "templates" / "groups" / "Impossible.json") << R"({"type": "Template", "root": {
            "name": "Impossible", "components": [{"type": "SpawnGroup"}],
            "children": [{"name": "Point", "components": [{"type": "SpawnPoint", "enemyTier": 99}]}]}})";
        const fs::path level = content / "configs" / "levels" / "Level1.json";
        // The level names its wave relative to the content folder and without an extension, so
        // ".json" is added below to reach the file.
        const std::string wavePath = ReadJson(level)["waves"][0]["wave"].get<std::string>();
        const fs::path waveFile = content / (wavePath + ".json");
        // The wave must be read before it is opened for writing, because opening the stream
        // empties the file.
        nlohmann::json wave = ReadJson(waveFile);
        // Replacing the whole array leaves Impossible as the wave's only group, so tier 99 is
        // certain to be asked for.
        wave["spawnGroups"] = nlohmann::json::array({"templates/groups/Impossible"});
        std::ofstream(waveFile) << wave.dump(2);
    });
    const Output run = sandbox.Run("runner check-config --content content");
    EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
    // The two streams are joined, so the test does not depend on which one carries the finding.
    const std::string all = run.out + run.err;
    EXPECT_NE(all.find("Could not find enemy with tier 99 in wave"), std::string::npos) << all;
    EXPECT_NE(all.find("Tier requested from spawn group Impossible"), std::string::npos) << all;
}

TEST(CheckConfigCommand, ContentThatDoesNotLoadNamesTheFileAndTheField) {
    Sandbox sandbox;
    CopyContent(sandbox, [](const fs::path& content) {
        const fs::path level = content / "configs" / "levels" / "Level2.json";
        nlohmann::json json = ReadJson(level);
        // A string is still valid JSON: the file parses, and the failure has to come from reading
        // this field.
        json["roadWidth"] = "wide";
        std::ofstream(level) << json.dump(2);
    });
    const Output run = sandbox.Run("runner check-config --content content");
    EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
    // Unlike the tier finding, a load failure is expected on the error stream itself.
    EXPECT_NE(run.err.find("Level2.json"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("roadWidth"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace runner::testing

#endif
