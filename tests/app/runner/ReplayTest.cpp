// Replays: the file round-trips and refuses what it cannot hold; a recorded bot run plays back to the
// same state, and a changed one does not.

#include <gtest/gtest.h>

#include "app/Replay.h"
#if !defined(__EMSCRIPTEN__)
#include <nlohmann/json.hpp>
#include <regex>

#include "app/runner/RunnerProcess.h"
#endif

namespace {

// Checks the replay format in memory and then end to end. The first tests turn this sample into
// text, read it back, and feed the reader copies that each have one thing wrong. The later ones,
// native only, run the built runner in a sandbox: a sim run writes run.json and prints its final
// state on the error stream, and the replay command must reach that same state or say that it
// differs. The state captured from the first run is therefore what each later output is compared
// with.
app::Replay Sample() {
    app::Replay replay;
    replay.contentHash = "0123456789abcdef";
    replay.scene = "scenes/Main";
    replay.seed = 42;
    replay.screenWidth = 720;
    replay.screenHeight = 1280;
    replay.startSave = "c2F2ZWQ=";
    // Two equal times, a different one, then the first value again: the text must hold three runs
    // and not merge the last frame into the first pair.
    replay.frameTimes = {1.0f / 60.0f, 1.0f / 60.0f, 0.0211f, 1.0f / 60.0f};
    // The first number of an event is its frame. Frames 0 and 3 are the first and last of the four
    // frames above, in rising order as the reader demands.
    replay.input.events = {{0, platform::InputEvent::Kind::TouchDown, 1, 1, {100.5f, 200.25f}},
                           {3, platform::InputEvent::Kind::Key, 30, 1, {0.0f, 0.0f}}};
    replay.finalState = "fedcba9876543210";
    return replay;
}

TEST(Replay, RoundTripsThroughItsFileText) {
    const app::Replay replay = Sample();
    const std::string text = app::ToJson(replay);
    // Equal neighbouring frame times are stored as [time, count]. The digits are those of the
    // float widened to double, so 0.0211f appears as 0.0210999995470047 and reads back as the same
    // float.
    EXPECT_NE(text.find(R"("frames":[[0.01666666753590107,2],[0.0210999995470047,1],[0.01666666753590107,1]])"),
              std::string::npos)
        << text;
    app::Replay back;
    std::string error;
    ASSERT_TRUE(app::FromJson(text, back, error)) << error;
    // Compared exactly, with no tolerance: a frame time that changed in the text would make
    // playback step differently from the recording.
    EXPECT_EQ(back.frameTimes, replay.frameTimes);
    EXPECT_EQ(back.input.events, replay.input.events);
    EXPECT_EQ(back.seed, 42u);
    EXPECT_EQ(back.startSave, replay.startSave);
    EXPECT_EQ(back.finalState, replay.finalState);
    EXPECT_EQ(back.screenWidth, 720);
}

TEST(Replay, RefusesTextsItCannotPlayNamingWhy) {
    const std::string good = app::ToJson(Sample());
    // Each call edits a fresh copy of the good text, at the first match only. If the searched text
    // is absent, replace throws std::out_of_range, so a changed file format stops the test instead
    // of passing an undamaged replay.
    auto with = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // Each text is paired with the start of its expected error. The count 2 of the first run is
    // damaged in two ways: as the string "2" it has the wrong type, as -2 it has the right type
    // but a bad value. Moving the key event to frame -3 puts it before the touch at frame 0.
    const std::pair<std::string, std::string> cases[] = {
        {"{oops", "not a replay: the text is not a JSON object"},
        {with(R"("type":"Replay")", R"("type":"Level")"), "not a replay: \"type\" is not \"Replay\""},
        {with(R"("version":1)", R"("version":7)"), "a replay of another version (this game reads version 1)"},
        {with(R"("touch-down")", R"("teleport")"), "field \"input\": unknown event \"teleport\""},
        {with(R"([3,"key")", R"([-3,"key")"), "field \"input\": events out of frame order"},
        {with(R"(,2],)", R"(,"2"],)"), "a field is missing or of the wrong type"},
        {with(R"(,2],)", R"(,-2],)"), "field \"frames\": a frame time outside 0 to 10 s, or too many frames"},
        {with(R"([0.0210999995470047,1])", R"([-1,1])"),
         "field \"frames\": a frame time outside 0 to 10 s, or too many frames"},
    };
    for (const auto& [text, expected] : cases) {
        app::Replay replay;
        std::string error;
        EXPECT_FALSE(app::FromJson(text, replay, error)) << expected;
        // Only the beginning is compared, so a message may go on with further detail.
        EXPECT_EQ(error.substr(0, expected.size()), expected) << error;
    }
}

#if !defined(__EMSCRIPTEN__)
using runner::testing::Output;
using runner::testing::Sandbox;
namespace fs = std::filesystem;

TEST(ReplayCommand, ABotRunPlaysBackToTheSameStateAndAChangedOneDoesNot) {
    Sandbox sandbox;
    const Output recorded = sandbox.Run("runner sim --seconds 20 --scene scenes/Main --seed 3 --record run.json");
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    std::smatch state;
    // The sim prints the state on its error stream, while the replay command below reports on
    // standard output.
    ASSERT_TRUE(std::regex_search(recorded.err, state, std::regex("final state ([0-9a-f]{16})"))) << recorded.err;

    const Output replayed = sandbox.Run("runner replay run.json");
    EXPECT_EQ(replayed.exitCode, 0) << replayed.err;
    EXPECT_NE(replayed.out.find("final state " + state[1].str() + " matches the recording"), std::string::npos)
        << replayed.out;

    // One frame fewer ends elsewhere.
    std::string text = Sandbox::Read(sandbox.path() / "run.json");
    // Every frame has the same length, so the frame list is a single run: 20 s at 60 frames a
    // second is 1200. The closing brackets tie the match to the end of that list.
    const std::string frames = R"(,1200]])";
    ASSERT_NE(text.find(frames), std::string::npos) << text.substr(0, 300);
    text.replace(text.find(frames), frames.size(), R"(,1199]])");
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // runner opens it.
    std::ofstream(sandbox.path() / "changed.json") << text;
    const Output changed = sandbox.Run("runner replay changed.json");
    EXPECT_EQ(changed.exitCode, 1);
    EXPECT_NE(changed.out.find("differs from the recorded " + state[1].str()), std::string::npos) << changed.out;
}

TEST(ReplayCommand, TheSteeringBotsTouchesAreRecordedAndPlayBackWithoutTheBot) {
    Sandbox sandbox;
    const Output recorded =
        sandbox.Run("runner sim --seconds 8 --frame-time 0.0333 --scene scenes/Main --seed 4 --bot --record run.json");
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    std::smatch state;
    ASSERT_TRUE(std::regex_search(recorded.err, state, std::regex("final state ([0-9a-f]{16})"))) << recorded.err;
    const std::string text = Sandbox::Read(sandbox.path() / "run.json");
    // Without recorded touches, a matching playback would say nothing about the bot's input.
    EXPECT_NE(text.find(R"("touch-down")"), std::string::npos);
    EXPECT_NE(text.find(R"("touch-move")"), std::string::npos);

    // The replay feeds the recorded touches and steers no more: a second finger would end elsewhere.
    const Output replayed = sandbox.Run("runner replay run.json");
    EXPECT_EQ(replayed.exitCode, 0) << replayed.err;
    EXPECT_NE(replayed.out.find("final state " + state[1].str() + " matches the recording"), std::string::npos)
        << replayed.out;

    // Without its touches the hero stays in the middle and the run ends elsewhere.
    nlohmann::json withoutTouches = nlohmann::json::parse(text);
    // Seed, frame times and recorded final state stay as they were, so the touches are the only
    // thing that can change the result.
    withoutTouches["input"] = nlohmann::json::array();
    std::ofstream(sandbox.path() / "still.json") << withoutTouches.dump();
    const Output still = sandbox.Run("runner replay still.json");
    EXPECT_EQ(still.exitCode, 1);
    EXPECT_NE(still.out.find("differs from the recorded " + state[1].str()), std::string::npos) << still.out;
}

TEST(ReplayCommand, RefusesAReplayOfOtherContent) {
    Sandbox sandbox;
    ASSERT_EQ(sandbox.Run("runner sim --seconds 1 --scene scenes/Main --record run.json").exitCode, 0);
    fs::copy(fs::path(RUNNER_SOURCE_DIR) / "content", sandbox.path() / "content", fs::copy_options::recursive);
    // One added file is enough for a refusal, although the rest of the folder is an exact copy.
    std::ofstream(sandbox.path() / "content" / "extra.txt") << "one more file";
    const Output run = sandbox.Run("runner replay run.json --content content");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("was recorded with other content"), std::string::npos) << run.err;
}
#endif

}  // namespace
