/*
 * Sends one message at each of three levels through the static Log and checks what a capturing
 * sink keeps: the text, the level and the object it concerns.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Engine.h"

using namespace platform;

namespace {
class Player : public Behaviour {};
}  // namespace

TEST(Log, SinksReceiveLevelTextAndTheObjectAsNameAndType) {
    Engine engine;
    Log::SetConsoleEnabled(false);
    // The counts belong to Log and not to a test, so they start from zero here; otherwise earlier
    // warnings or errors would add to the two expected below.
    Log::ResetCounts();
    CaptureLogSink sink;
    GameObject& hero = engine.scene().CreateObject("Hero");
    auto& player = hero.AddComponent<Player>();

    Log::Info("started");
    Log::Warning("low health", &hero);
    Log::Error("no weapon", &player);

    ASSERT_EQ(sink.entries.size(), 3u);
    EXPECT_EQ(sink.entries[0].context, "");
    EXPECT_EQ(sink.entries[1].context, "Hero (GameObject)");
    EXPECT_EQ(sink.entries[2].context, "Hero (Player)");
    EXPECT_EQ(sink.entries[2].contextObject, &player);
    EXPECT_EQ(sink.Texts(LogLevel::Error), std::vector<std::string>{"no weapon"});
    EXPECT_TRUE(sink.Contains(LogLevel::Warning, "low health"));
    EXPECT_EQ(Log::ErrorCount(), 1);
    EXPECT_EQ(Log::WarningCount(), 1);
    Log::SetConsoleEnabled(true);
}
