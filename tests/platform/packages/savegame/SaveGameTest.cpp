// The save-game package: where records live, plain and encrypted texts, missing records, and the two
// storages (files, and a key-value store as on the web).

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "Game/SaveLoad/TempDataDirectory.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/packages/savegame/Base64.h"
#include "platform/packages/savegame/SaveGame.h"
#include "platform/packages/savegame/SaveStorage.h"

namespace {

namespace fs = std::filesystem;
using platform::SaveGame;

// Keeps its entries in a map owned by the test, since the storage takes ownership of the store
// itself and the test could not look inside otherwise. The map must outlive every use of the
// store.
class MemoryStore final : public platform::KeyValueStore {
public:
    explicit MemoryStore(std::map<std::string, std::string>& entries) : _entries(entries) {}
    bool Has(const std::string& key) override { return _entries.count(key) > 0; }
    std::string Get(const std::string& key) override { return _entries[key]; }
    bool Set(const std::string& key, const std::string& value) override {
        _entries[key] = value;
        return true;
    }
    void Remove(const std::string& key) override { _entries.erase(key); }

private:
    std::map<std::string, std::string>& _entries;
};

// Storage, password, encryption and data path are process-wide settings, so SetUp gives each test
// a known state and TearDown undoes it. The log capture exists before SetUp runs and sees all that
// a test logs.
class SaveGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetConsoleEnabled(false);
        folder = game_test::TempDataDirectory::MakeUniqueFolder("savegame-test");
        // Tests begin without the folder, so saving has to create it, and a test can tell that
        // nothing touched the disk.
        fs::remove_all(folder);
        platform::Application::SetPersistentDataPath(folder.string());
        SaveGame::SetEncrypt(false);
        SaveGame::SetPassword("0123456789");
    }
    void TearDown() override {
        // A null storage brings back the files, which the other tests rely on.
        SaveGame::SetStorage(nullptr);
        SaveGame::SetEncrypt(false);
        platform::Application::SetPersistentDataPath({});
        fs::remove_all(folder);
        platform::Log::SetConsoleEnabled(true);
    }
    // Binary mode keeps the bytes as they are; a file that cannot be opened reads as an empty
    // text.
    static std::string Read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path folder;
    platform::CaptureLogSink log;
};

TEST_F(SaveGameTest, RecordsLiveAtTheDataPathJoinedWithTheIdentifier) {
    EXPECT_EQ(SaveGame::PathOf("RunnerProgress"), folder.string() + "/RunnerProgress");
}

TEST_F(SaveGameTest, PlainSaveIsBase64OfCompactJsonAndLoadsBack) {
    // The keys are deliberately out of alphabetical order: the expected text has b before a, so
    // saving must keep the order of insertion.
    const SaveGame::Json record = {{"b", 2}, {"a", "x"}};
    std::string error;
    ASSERT_TRUE(SaveGame::Save("Rec", record, error)) << error;
    EXPECT_TRUE(SaveGame::Exists("Rec"));
    EXPECT_EQ(Read(folder / "Rec"), platform::Base64::Encode(R"({"b":2,"a":"x"})"));
    SaveGame::Json loaded;
    ASSERT_EQ(SaveGame::Load("Rec", loaded, error), SaveGame::LoadResult::Loaded);
    EXPECT_EQ(loaded, record);
}

TEST_F(SaveGameTest, EncryptedSaveLoadsOnlyWithEncryptionOn) {
    SaveGame::SetEncrypt(true);
    std::string error;
    ASSERT_TRUE(SaveGame::Save("Rec", {{"level", 3}}, error));
    SaveGame::Json loaded;
    ASSERT_EQ(SaveGame::Load("Rec", loaded, error), SaveGame::LoadResult::Loaded) << error;
    EXPECT_EQ(loaded["level"], 3);
    SaveGame::SetEncrypt(false);
    // The encrypted text is still valid Base64, but the bytes inside are salt, iv and ciphertext
    // instead of JSON, so the record counts as damaged, not missing.
    EXPECT_EQ(SaveGame::Load("Rec", loaded, error), SaveGame::LoadResult::Damaged);
}

TEST_F(SaveGameTest, LoadingAMissingRecordWarnsAndReturnsNone) {
    SaveGame::Json loaded;
    std::string error;
    EXPECT_FALSE(SaveGame::Exists("Nothing"));
    EXPECT_EQ(SaveGame::Load("Nothing", loaded, error), SaveGame::LoadResult::Missing);
    // Comparing the whole list also shows that Exists, called just before, logs no warning of its
    // own.
    EXPECT_EQ(log.Texts(platform::LogLevel::Warning),
              (std::vector<std::string>{"Save game: nothing saved under \"Nothing\" (" + folder.string() +
                                        "/Nothing)"}));
}

TEST_F(SaveGameTest, MoveAsideNeverOverwritesAnEarlierCopy) {
    std::string error;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(SaveGame::Save("Rec", {{"n", i}}, error));
        const std::string kept = SaveGame::MoveAside("Rec", error);
        // The first copy has no number and the next ones count from 2: Rec.damaged, Rec.damaged.2,
        // Rec.damaged.3.
        const std::string expected =
            folder.string() + "/Rec.damaged" + (i == 0 ? "" : "." + std::to_string(i + 1));
        EXPECT_EQ(kept, expected);
        // Each copy must still hold its own number, which shows that no later move replaced it.
        EXPECT_EQ(Read(kept), platform::Base64::Encode(R"({"n":)" + std::to_string(i) + "}"));
    }
    EXPECT_FALSE(SaveGame::Exists("Rec"));
}

TEST_F(SaveGameTest, KeyValueStorageKeepsRecordsUnderTheirPathString) {
    std::map<std::string, std::string> entries;
    SaveGame::SetStorage(
        std::make_unique<platform::KeyValueSaveStorage>(std::make_unique<MemoryStore>(entries)));
    SaveGame::SetEncrypt(true);
    std::string error;
    ASSERT_TRUE(SaveGame::Save("RunnerProgress", {{"level", 4}}, error));
    const std::string key = folder.string() + "/RunnerProgress";
    // Checked with count first, because reading entries[key] below would itself create a missing
    // entry.
    ASSERT_EQ(entries.count(key), 1u);
    EXPECT_FALSE(fs::exists(folder));  // nothing on the disk
    SaveGame::Json loaded;
    ASSERT_EQ(SaveGame::Load("RunnerProgress", loaded, error), SaveGame::LoadResult::Loaded);
    EXPECT_EQ(loaded["level"], 4);
    // Copied before the move, to show that the encrypted text is carried over unchanged and not
    // encrypted anew.
    const std::string text = entries[key];
    EXPECT_EQ(SaveGame::MoveAside("RunnerProgress", error), key + ".damaged");
    EXPECT_EQ(entries.count(key), 0u);
    EXPECT_EQ(entries[key + ".damaged"], text);
}

}  // namespace

TEST_F(SaveGameTest, TextThatIsNotUtf8IsSavedWithReplacementCharactersInsteadOfFailing) {
    std::string error;
    // The byte FF occurs nowhere in valid UTF-8. It is saved as the replacement character U+FFFD,
    // the three bytes EF BF BD, so the loaded name differs from the one in the record.
    const SaveGame::Json record = {{"name", std::string("Level\xFF")}};
    ASSERT_TRUE(SaveGame::Save("Rec", record, error)) << error;
    SaveGame::Json loaded;
    ASSERT_EQ(SaveGame::Load("Rec", loaded, error), SaveGame::LoadResult::Loaded) << error;
    EXPECT_EQ(loaded["name"], "Level\xEF\xBF\xBD");
}
