// The save file: its round trip, its exact layers, and what happens to a file that cannot be read.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <limits>
#include <map>
#include <memory>

#include "Game/SaveLoad/GameProgressSerializer.h"
#include "TempDataDirectory.h"
#include "platform/core/Log.h"
#include "platform/packages/savegame/Base64.h"
#include "platform/packages/savegame/SaveGame.h"
#include "platform/packages/savegame/SaveGameCipher.h"
#include "platform/packages/savegame/SaveStorage.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace {

using Game::SaveLoad::GameProgress;
using Game::SaveLoad::GameProgressSerializer;
using game_test::TempDataDirectory;

// Every test gets its own instance of this fixture, so its own data folder, scene and log. Members
// are destroyed in reverse order: the folder goes first, then the log, and the engine with its
// serializers last.
class GameProgressSerializerTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Log::SetConsoleEnabled(false); }
    void TearDown() override { platform::Log::SetConsoleEnabled(true); }

    // Each call adds another object with its own serializer, so one test can play several game
    // starts over the same folder. Without a password the component keeps its own default, which
    // the literal password further down must match. The scene owns the component; the reference is
    // only borrowed.
    GameProgressSerializer& MakeSerializer(const std::string& password = {}) {
        auto& object = engine.scene().CreateObject("Serializer");
        if (!password.empty()) {
            // Authored before creation, as content does.
            object.SetActive(false);
            // The password is written through the same field visitor that content uses, while the
            // object is inactive; activating it comes last so the component goes live with the
            // password already set.
            auto& s = object.AddComponent<GameProgressSerializer>();
            SetPassword set{password};
            s.Fields(set);
            object.SetActive(true);
            return s;
        }
        return object.AddComponent<GameProgressSerializer>();
    }
    // The visitor ignores the field's name and overwrites each std::string field it is shown. A
    // second string field in the serializer would therefore receive the password too. The `if
    // constexpr` drops the assignment for other types, which could not compile it.
    struct SetPassword {
        std::string password;
        template <class F>
        void operator()(const char*, F& field) {
            if constexpr (std::is_same_v<F, std::string>) field = password;
        }
    };
    // The exact JSON expected in FileIsTheEncryptedBase64OfCompactJson is written from these
    // values, so a change here needs the same change there.
    static GameProgress Sample() {
        GameProgress p;
        p.currentCumulativeLevel = 7;
        p.currentLoopNumber = 3;
        p.totalPlayedLevelCount = 9;
        p.lastWaveId = 4;
        // Two thirds has no exact float, so a save that loses digits would show up: the nearest
        // float, widened to double, is written as 0.6666666865348816.
        p.lastLevelProgress = 2.0f / 3.0f;
        p.lastLevelName = "Desert 关卡";
        return p;
    }
    std::filesystem::path File() const { return data / "RunnerProgress"; }
    // The damaged copies kept beside the file.
    std::vector<std::string> KeptAside() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(data.path())) {
            const std::string name = entry.path().filename().string();
            // Searching backwards from position 0 can only match at the start, so this is a prefix
            // test. It accepts both the bare name and the numbered ones.
            if (name.rfind("RunnerProgress.damaged", 0) == 0) names.push_back(name);
        }
        // A directory iterator gives names in no set order.
        std::sort(names.begin(), names.end());
        return names;
    }

    platform::Engine engine;
    platform::CaptureLogSink log;
    TempDataDirectory data;
};

TEST_F(GameProgressSerializerTest, RoundTripsEveryField) {
    auto& serializer = MakeSerializer();
    serializer.Save(Sample());
    EXPECT_EQ(serializer.Load(), Sample());
    GameProgress unnamed;
    // The second save covers a record left at its defaults and also has to replace the first one.
    serializer.Save(unnamed);
    EXPECT_EQ(serializer.Load(), unnamed);
}

TEST_F(GameProgressSerializerTest, AProgressThatIsNoNumberIsSavedAsZeroSoTheFileStaysReadable) {
    auto& serializer = MakeSerializer();
    for (const float progress :
         {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        GameProgress record = Sample();
        // JSON has no way to write infinity or NaN, so storing either as it stands would make a
        // file that the next load rejects.
        record.lastLevelProgress = progress;
        serializer.Save(record);
        // The expected value is changed only after saving. It could not stay NaN in any case,
        // because NaN never compares equal to itself.
        record.lastLevelProgress = 0.0f;
        EXPECT_EQ(serializer.Load(), record);
    }
    // A rejected file would have been moved aside with a warning, so both checks together show
    // that the load read it normally.
    EXPECT_TRUE(KeptAside().empty());
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 0);
}

TEST_F(GameProgressSerializerTest, FileIsTheEncryptedBase64OfCompactJson) {
    auto& serializer = MakeSerializer();
    serializer.Save(Sample());
    const std::string text = TempDataDirectory::Read(File());
    std::string base64Json, error;
    // The layers are peeled from the outside in: decryption yields Base64 text, and decoding that
    // yields the JSON bytes. The asserts stop the test early because each step feeds on the one
    // before.
    ASSERT_TRUE(platform::SaveGameCipher::Decrypt(text, "Tq8vLm2Rx4", base64Json, error)) << error;
    std::vector<std::uint8_t> json;
    ASSERT_TRUE(platform::Base64::Decode(base64Json, json, error));
    // Comparing the whole text pins the key order, the absence of spaces, the number format and
    // the name kept as raw UTF-8 instead of escapes.
    EXPECT_EQ(std::string(json.begin(), json.end()),
              R"({"currentCumulativeLevel":7,"currentLoopNumber":3,"totalPlayedLevelCount":9,"lastWaveId":4,)"
              R"("lastLevelProgress":0.6666666865348816,"lastLevelName":"Desert 关卡"})");
    // Two saves of the same record differ: each draws a new salt and iv.
    serializer.Save(Sample());
    EXPECT_NE(TempDataDirectory::Read(File()), text);
}

TEST_F(GameProgressSerializerTest, ReplacesTheFileWholeAndLeavesNothingBeside) {
    auto& serializer = MakeSerializer();
    serializer.Save(Sample());
    GameProgress next = Sample();
    next.currentCumulativeLevel = 8;
    serializer.Save(next);
    EXPECT_EQ(serializer.Load(), next);
    // The full listing is compared, so a leftover temporary text or a damaged copy of any name
    // would fail the test.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(data.path()))
        names.push_back(entry.path().filename());
    EXPECT_EQ(names, (std::vector<std::string>{"RunnerProgress"}));
}

// While it lives, no file of this process can grow (the test runs as any user, root included).
class NoRoomForFiles {
public:
    // Growing a file past RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process. Ignoring
    // it first turns the attempt into an ordinary write error that the code under test can report.
    NoRoomForFiles() {
        _savedSignal = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &_saved);
        rlimit none = _saved;
        // Only the soft limit drops to zero. The hard limit stays as it was, so the destructor may
        // raise the soft one again without privileges.
        none.rlim_cur = 0;
        ::setrlimit(RLIMIT_FSIZE, &none);
    }
    // The limit is lifted before the signal handler returns; the other way round, a write in
    // between could kill the process.
    ~NoRoomForFiles() {
        ::setrlimit(RLIMIT_FSIZE, &_saved);
        std::signal(SIGXFSZ, _savedSignal);
    }

private:
    rlimit _saved{};
    void (*_savedSignal)(int) = nullptr;
};

TEST_F(GameProgressSerializerTest, AFailedSaveKeepsTheOldFile) {
#if defined(__EMSCRIPTEN__)
    GTEST_SKIP() << "the web build's file system has no size limits and no locks (the web game saves to "
                    "local storage)";
#endif
    auto& serializer = MakeSerializer();
    serializer.Save(Sample());
    const std::string before = TempDataDirectory::Read(File());
    {
        // The limit holds for the whole process, test output redirected to a file included, so the
        // scope ends before anything is checked.
        const NoRoomForFiles noRoom;  // the write aside cannot happen
        serializer.Save(GameProgress{});
    }
    // Each save draws a new salt and iv, so identical bytes prove that the file was not rewritten,
    // which equal records alone would not.
    EXPECT_EQ(TempDataDirectory::Read(File()), before);
    EXPECT_EQ(serializer.Load(), Sample());
    ASSERT_EQ(log.Count(platform::LogLevel::Error), 1);
    EXPECT_NE(log.Texts(platform::LogLevel::Error)[0].find("Progress not saved: cannot write"),
              std::string::npos);
}

TEST_F(GameProgressSerializerTest, CreatesTheDataFolderWhenMissing) {
    // This replaces the path the fixture has set. Neither folder exists yet, and both lie inside
    // the fixture's folder, so they are removed with it.
    platform::Application::SetPersistentDataPath((data / "deeper" / "still").string());
    auto& serializer = MakeSerializer();
    serializer.Save(Sample());
    EXPECT_EQ(serializer.Load(), Sample());
    EXPECT_TRUE(std::filesystem::exists(data / "deeper" / "still" / "RunnerProgress"));
}

// A damage that replaces the file with this JSON text, sealed as the game seals its saves.
std::function<std::string(const std::string&)> Sealed(std::string json) {
    // The text moves into the closure, so the returned function stays usable after Sealed has
    // ended. Its argument, the good file, is ignored. Each call encrypts anew and gives different
    // bytes.
    return [json = std::move(json)](const std::string&) {
        return platform::SaveGameCipher::Encrypt(platform::Base64::Encode(json), "Tq8vLm2Rx4");
    };
}

TEST_F(GameProgressSerializerTest, UnreadableFilesAreKeptAsideAndPlayStartsAfresh) {
    // `damage` turns the text of a good save into the bad one, and `reason` is a piece of text the
    // warning must contain.
    struct Case {
        const char* what;
        std::function<std::string(const std::string& good)> damage;
        const char* reason;
    };
    // The numbers are picked to catch silent conversions. 4294967298 is 2^32 + 2, so cut to 32
    // bits it would pass as level 2, and 1e300 is a valid double far beyond the largest float,
    // about 3.4e38.
    const Case cases[] = {
        {"damaged", [](const std::string&) { return std::string("this is no save file!"); }, "not Base64"},
        {"truncated", [](const std::string& good) { return good.substr(0, good.size() / 2); }, ""},
        {"empty", [](const std::string&) { return std::string(); }, "shorter than salt, iv and one block"},
        {"not a record", Sealed("[1, 2]"), "not a JSON object"},
        {"wrong field type",
         Sealed(
             R"({"currentCumulativeLevel":"two","currentLoopNumber":1,"totalPlayedLevelCount":1,"lastWaveId":0,"lastLevelProgress":0,"lastLevelName":null})"),
         "\"currentCumulativeLevel\" is not a whole number"},
        {"whole number out of range",
         Sealed(
             R"({"currentCumulativeLevel":4294967298,"currentLoopNumber":1,"totalPlayedLevelCount":1,"lastWaveId":0,"lastLevelProgress":0,"lastLevelName":null})"),
         "\"currentCumulativeLevel\" is out of range (4294967298)"},
        {"progress out of range",
         Sealed(
             R"({"currentCumulativeLevel":2,"currentLoopNumber":1,"totalPlayedLevelCount":1,"lastWaveId":0,"lastLevelProgress":1e300,"lastLevelName":null})"),
         "\"lastLevelProgress\" is out of range (1e+300)"},
        {"not JSON", Sealed("{oops"), "not valid JSON"},
    };
    auto& serializer = MakeSerializer();
    // The cases share one folder, so the copies pile up and this counter predicts both their
    // number and the next name.
    int expectedKept = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case's load has moved the file away, so each case starts by writing a good
        // one.
        serializer.Save(Sample());
        // The bad text is made once and held, because sealing the same JSON again would give other
        // bytes and the later comparison would fail.
        const std::string bad = c.damage(TempDataDirectory::Read(File()));
        TempDataDirectory::Write(File(), bad);
        // Without this the warning of the previous case would be counted too.
        log.Clear();
        EXPECT_EQ(serializer.Load(), GameProgress{});
        ++expectedKept;
        const auto kept = KeptAside();
        ASSERT_EQ(static_cast<int>(kept.size()), expectedKept);
        // The first copy has no number and the second is number 2, so the names run .damaged,
        // .damaged.2, .damaged.3; there is no .damaged.1.
        const std::string keptName = expectedKept == 1
                                         ? "RunnerProgress.damaged"
                                         : "RunnerProgress.damaged." + std::to_string(expectedKept);
        EXPECT_EQ(TempDataDirectory::Read(data / keptName), bad);  // nothing lost
        // The bad file must be moved, not copied; otherwise the next load would meet it again.
        EXPECT_FALSE(std::filesystem::exists(File()));
        ASSERT_EQ(log.Count(platform::LogLevel::Warning), 1);
        const std::string warning = log.Texts(platform::LogLevel::Warning)[0];
        EXPECT_NE(warning.find(File().string() + " cannot be read ("), std::string::npos) << warning;
        EXPECT_NE(warning.find(c.reason), std::string::npos) << warning;
        EXPECT_NE(warning.find("it is kept as " + (data / keptName).string()), std::string::npos) << warning;
        EXPECT_EQ(warning.find("Tq8vLm2Rx4"), std::string::npos);  // the password never shows
    }
}

TEST_F(GameProgressSerializerTest, AKeyTheRecordLacksTakesTheNewRecordsValueWithAWarning) {
    struct Case {
        const char* json;
        GameProgress expected;
        const char* named;
    };
    // The expected records differ only in what the JSON leaves out: here the wave falls back to 0,
    // and in the second case everything but the level keeps its default.
    GameProgress noWave = Sample();
    noWave.lastWaveId = 0;
    GameProgress onlyLevel;
    onlyLevel.currentCumulativeLevel = 7;
    // The second record also has a key the game does not know. It must neither make the file
    // unreadable nor appear in the warning, which lists the missing keys in the order they are
    // saved.
    const Case cases[] = {
        {R"({"currentCumulativeLevel":7,"currentLoopNumber":3,"totalPlayedLevelCount":9,)"
         R"("lastLevelProgress":0.6666666865348816,"lastLevelName":"Desert 关卡"})",
         noWave, "has no \"lastWaveId\"; the new record's values are used"},
        {R"({"currentCumulativeLevel":7,"futureField":[1]})", onlyLevel,
         "has no \"currentLoopNumber\", \"totalPlayedLevelCount\", \"lastWaveId\", \"lastLevelProgress\", "
         "\"lastLevelName\";"},
    };
    auto& serializer = MakeSerializer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        TempDataDirectory::Write(File(), Sealed(c.json)(""));
        log.Clear();
        EXPECT_EQ(serializer.Load(), c.expected);
        EXPECT_TRUE(KeptAside().empty());
        ASSERT_EQ(log.Count(platform::LogLevel::Warning), 1);
        const std::string warning = log.Texts(platform::LogLevel::Warning)[0];
        EXPECT_NE(warning.find("Saved progress " + File().string() + " " + c.named), std::string::npos)
            << warning;
    }
}

TEST_F(GameProgressSerializerTest, AFileLongerThanASaveCanBeIsKeptAsideUnread) {
    GameProgress huge = Sample();
    // The name alone fills the limit, so with the keys and quotes around it the JSON is sure to
    // exceed it, and Base64 makes the text longer still.
    huge.lastLevelName.assign(platform::SaveGame::kMaxRecordBytes, 'x');  // well-formed, only too long
    const std::string json = R"({"currentCumulativeLevel":7,"currentLoopNumber":3,"totalPlayedLevelCount":9,)"
                             R"("lastWaveId":4,"lastLevelProgress":0,"lastLevelName":")" +
                             huge.lastLevelName + "\"}";
    const std::string text = Sealed(json)("");
    TempDataDirectory::Write(File(), text);
    auto& serializer = MakeSerializer();
    EXPECT_EQ(serializer.Load(), GameProgress{});
    EXPECT_EQ(TempDataDirectory::Read(data / "RunnerProgress.damaged"), text);
    ASSERT_EQ(log.Count(platform::LogLevel::Warning), 1);
    EXPECT_NE(log.Texts(platform::LogLevel::Warning)[0].find(
                  " bytes, more than the " + std::to_string(platform::SaveGame::kMaxRecordBytes)),
              std::string::npos)
        << log.Texts(platform::LogLevel::Warning)[0];

    // Nor is such a record ever written.
    serializer.Save(huge);
    // The load above has moved the long file aside, so a file here could only come from this save.
    EXPECT_FALSE(std::filesystem::exists(File()));
    ASSERT_EQ(log.Count(platform::LogLevel::Error), 1);
    EXPECT_NE(log.Texts(platform::LogLevel::Error)[0].find("Progress not saved: the record would take"),
              std::string::npos);
}

TEST_F(GameProgressSerializerTest, AFolderInThePlaceOfTheFileIsKeptAsideAndSavingWorks) {
    // The folder has contents so that the test can tell a move of the whole tree from a removal or
    // an empty replacement.
    std::filesystem::create_directories(File() / "inside");
    TempDataDirectory::Write(File() / "inside" / "note", "kept");
    auto& serializer = MakeSerializer();
    EXPECT_EQ(serializer.Load(), GameProgress{});
    ASSERT_EQ(log.Count(platform::LogLevel::Warning), 1);
    const std::string warning = log.Texts(platform::LogLevel::Warning)[0];
    EXPECT_NE(warning.find(File().string() + " is not a file"), std::string::npos) << warning;
    EXPECT_EQ(TempDataDirectory::Read(data / "RunnerProgress.damaged" / "inside" / "note"), "kept");
    // Saving works only because the load has freed the name.
    serializer.Save(Sample());
    EXPECT_EQ(serializer.Load(), Sample());
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
}

TEST_F(GameProgressSerializerTest, WhileAnotherGameSavesToTheFolderThisOnePlaysButSavesNothing) {
#if defined(__EMSCRIPTEN__)
    GTEST_SKIP() << "the web build's file system has no size limits and no locks (the web game saves to "
                    "local storage)";
#endif
    // The first serializer writes the progress that the second one must still be able to read
    // while the folder is locked.
    auto& first = MakeSerializer();
    first.Save(Sample());
    const std::string saved = TempDataDirectory::Read(File());
    // The other game holds the folder's lock, as a second process would.
    platform::SaveGame::SetStorage(std::make_unique<platform::FileSaveStorage>());
    const int other = ::open(data.path().c_str(), O_RDONLY | O_DIRECTORY);
    // A flock lock belongs to the open file description, so a separate open conflicts even within
    // one process. LOCK_NB makes a lock that is still held fail the assert instead of hanging the
    // test.
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);

    auto& second = MakeSerializer();
    EXPECT_EQ(second.Load(), Sample());  // it plays on the saved progress
    ASSERT_EQ(log.Count(platform::LogLevel::Warning), 1);
    EXPECT_EQ(
        log.Texts(platform::LogLevel::Warning)[0],
        "Progress of this game will not be saved: another running game writes to " + data.path().string());
    GameProgress next = Sample();
    next.currentCumulativeLevel = 8;
    second.Save(next);
    // The refused save must leave the bytes alone, not just a readable record.
    EXPECT_EQ(TempDataDirectory::Read(File()), saved);
    ASSERT_EQ(log.Count(platform::LogLevel::Error), 1);
    EXPECT_EQ(log.Texts(platform::LogLevel::Error)[0],
              "Progress not saved: another running game writes to " + data.path().string());

    // Once the other game is gone, a new start saves again.
    ::close(other);
    auto& third = MakeSerializer();
    third.Load();
    third.Save(next);
    EXPECT_EQ(third.Load(), next);
}

TEST_F(GameProgressSerializerTest, TextsHalfWrittenByAKilledGameAreClearedAtTheNextStart) {
    MakeSerializer().Save(Sample());
    platform::SaveGame::SetStorage(std::make_unique<platform::FileSaveStorage>());  // a new process
    TempDataDirectory::Write(data / "RunnerProgress.tmp.4242.7", "half a sa");
    // The second name differs only in its record, which shows that the clearing goes by the
    // record's own prefix and not by the .tmp part.
    TempDataDirectory::Write(data / "Other.tmp.4242.7", "not ours");
    EXPECT_EQ(MakeSerializer().Load(), Sample());
    EXPECT_FALSE(std::filesystem::exists(data / "RunnerProgress.tmp.4242.7"));
    EXPECT_TRUE(std::filesystem::exists(data / "Other.tmp.4242.7"));
}

TEST_F(GameProgressSerializerTest, AFileWrittenUnderAnotherPasswordIsKeptAside) {
    // Two serializers with different passwords use the same file name, so the second one finds a
    // well-formed file that it cannot decrypt.
    MakeSerializer("Other12345").Save(Sample());
    const std::string written = TempDataDirectory::Read(File());
    EXPECT_EQ(MakeSerializer("Tq8vLm2Rx4").Load(), GameProgress{});
    EXPECT_EQ(TempDataDirectory::Read(data / "RunnerProgress.damaged"), written);
    ASSERT_EQ(log.Count(platform::LogLevel::Warning), 1);
    EXPECT_EQ(log.Texts(platform::LogLevel::Warning)[0].find("Other12345"), std::string::npos);
    // The original password still reads the kept file.
    std::filesystem::rename(data / "RunnerProgress.damaged", File());
    EXPECT_EQ(MakeSerializer("Other12345").Load(), Sample());
}

}  // namespace

namespace {

// A key-value store that refuses to keep anything under a damaged copy's name.
class NoRoomAside final : public platform::KeyValueStore {
public:
    // Public so that a test can plant a text and look at it afterwards without going through the
    // storage.
    std::map<std::string, std::string> entries;
    bool Has(const std::string& key) override { return entries.count(key) > 0; }
    std::string Get(const std::string& key) override { return entries[key]; }
    bool Set(const std::string& key, const std::string& value) override {
        // Returning false reports the refusal. The name is matched anywhere in the key, as keys
        // are full paths, and other keys are stored normally.
        if (key.find(".damaged") != std::string::npos) return false;
        entries[key] = value;
        return true;
    }
    void Remove(const std::string& key) override { entries.erase(key); }
};

}  // namespace

TEST_F(GameProgressSerializerTest, AnUnreadableFileThatCannotBeKeptAsideIsNeverOverwritten) {
    auto store = std::make_unique<NoRoomAside>();
    // The reference is taken before ownership moves into the storage. Moving a unique_ptr leaves
    // the object where it is, so the reference holds until the storage is replaced at the end.
    NoRoomAside& entries = *store;
    platform::SaveGame::SetStorage(std::make_unique<platform::KeyValueSaveStorage>(std::move(store)));
    // The store is keyed by the path the save code itself computes, so the planted text is found
    // by Load.
    const std::string path = platform::SaveGame::PathOf("RunnerProgress");
    entries.entries[path] = "not a save file";

    auto& serializer = MakeSerializer();
    EXPECT_EQ(serializer.Load(), GameProgress{});
    serializer.Save(Sample());
    // With no copy kept, this entry is the player's only one, so the save has to give way and
    // report one error.
    EXPECT_EQ(entries.entries[path], "not a save file");
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1);

    // The storage is shared by the whole process and outlives the fixture, so later tests would
    // otherwise run on this store. The checks above are EXPECTs, which do not return early, so
    // this line is reached even when they fail. `entries` must not be used after it.
    platform::SaveGame::SetStorage(std::make_unique<platform::FileSaveStorage>());
}
