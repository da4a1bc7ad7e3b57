// The player's preferences: kept at once, read back after a restart, damaged texts kept aside.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Game/SaveLoad/TempDataDirectory.h"
#include "platform/core/Log.h"
#include "platform/packages/savegame/PlayerPrefs.h"

namespace {

using platform::PlayerPrefs;

// The preferences are shared by the whole process, so each test starts and ends by forgetting
// them. The data member is built before the constructor's body and destroyed after the
// destructor's, so both reloads run while the temporary folder is in place.
struct PlayerPrefsTest : ::testing::Test {
    PlayerPrefsTest() { PlayerPrefs::Reload(); }
    ~PlayerPrefsTest() override { PlayerPrefs::Reload(); }
    game_test::TempDataDirectory data;
};

TEST_F(PlayerPrefsTest, AChangeIsKeptAtOnceAndReadBackAfterARestart) {
    EXPECT_EQ(PlayerPrefs::GetInt("sound", 1), 1);
    PlayerPrefs::SetInt("sound", 0);
    PlayerPrefs::SetString("hint", "seen");
    PlayerPrefs::Reload();  // as a new run of the game would
    EXPECT_TRUE(PlayerPrefs::HasKey("sound"));
    EXPECT_EQ(PlayerPrefs::GetInt("sound", 1), 0);
    EXPECT_EQ(PlayerPrefs::GetString("hint"), "seen");
    EXPECT_EQ(PlayerPrefs::GetInt("hint", 7), 7) << "a text is no number";
    PlayerPrefs::DeleteKey("hint");
    PlayerPrefs::Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("hint"));
}

TEST_F(PlayerPrefsTest, ADamagedTextIsKeptAsideAndTheDefaultsAreUsed) {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // first look-up. That look-up does the reading, hence the log capture is set up ahead of it.
    std::ofstream(data / "Preferences") << "{\"sound\": 0";  // cut short
    platform::CaptureLogSink log;
    EXPECT_EQ(PlayerPrefs::GetInt("sound", 1), 1);
    ASSERT_EQ(log.Count(platform::LogLevel::Warning), 1);
    EXPECT_NE(log.Texts(platform::LogLevel::Warning)[0].find("do not read back"), std::string::npos);
    EXPECT_EQ(game_test::TempDataDirectory::Read(data / "Preferences.damaged"), "{\"sound\": 0");
    // A damaged text must not block later changes: this one is written and survives a reload.
    PlayerPrefs::SetInt("sound", 0);
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("sound", 1), 0);
}

TEST(PlayerPrefs, WithoutADataFolderTheyLiveInMemoryOnly) {
    platform::Application::SetPersistentDataPath({});
    PlayerPrefs::Reload();
    PlayerPrefs::SetInt("vibration", 0);
    EXPECT_EQ(PlayerPrefs::GetInt("vibration", 1), 0);
    // An empty folder joined with the file name would give this path at the root.
    EXPECT_FALSE(std::filesystem::exists("/Preferences"));
    // With no file behind them, a reload loses the values and the default returns.
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("vibration", 1), 1);
}

}  // namespace
