// The headless runner's steering bot in the game scene: it drags like a finger, through the engine's
// input, away from a threat in the hero's lane and towards an orb; it lets go while the game is paused.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "Game/SaveLoad/TempDataDirectory.h"
#include "app/AppSession.h"
#include "app/runner/SteeringBot.h"
#include "gameplay/Player.h"
#include "gameplay/TouchProcessor.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Documents.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace {

// Plays the real game scene inside the test process, at thirty frames a second, and watches how
// far the hero moves sideways. Before each frame the bot puts touches into the engine's input, and
// the game's own touch processor turns them into movement during that frame. The tests place a
// threat or an orb ahead, play for a while and compare the hero's x. The game's time scale is set
// through a static call, so a test that changes it has to put it back.
constexpr float kBotFrame = 1.0f / 30.0f;

class SteeringBotTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Silences the log only while the game starts. It is switched on again before the first
        // assertion, so a failed start does not leave it off.
        platform::Log::SetConsoleEnabled(false);
        const app::StartResult start =
            app::StartGame(std::string(RUNNER_SOURCE_DIR) + "/content", "scenes/Main");
        platform::Log::SetConsoleEnabled(true);
        ASSERT_TRUE(start.ok);
        player = engine.scene().FindObjectOfType<Player>();
        // A fatal failure in SetUp skips the test body, so the tests use player without checking
        // it.
        ASSERT_NE(player, nullptr);
    }

    // Something on the enemies' layer standing on the road ahead.
    void PlaceThreat(platform::Vector3 at) {
        platform::GameObject& threat = engine.scene().CreateObject("Threat");
        // The layer and the collider are all that set this object up as a threat; it has no enemy
        // behaviour of its own.
        threat.SetLayer(platform::Layers::NameToLayer("Enemy"));
        threat.AddComponent<platform::SphereCollider>();
        threat.transform().SetPosition(at);
    }
    void PlaceOrb(platform::Vector3 at) {
        const auto* orb = platform::AssetDatabase::Current().Find<platform::Template>("templates/collectables/XpOrb");
        // A failed assertion leaves only this helper, and the calling test plays on without the
        // orb.
        ASSERT_NE(orb, nullptr);
        platform::Instantiate(*orb->root()).transform().SetPosition(at);
    }
    // Plays `seconds` with the bot (when there is one) before every frame; the hero's place across the
    // road furthest to the right and to the left.
    std::pair<float, float> Play(float seconds, runner::SteeringBot* bot) {
        // Starting from the hero's present place means that a hero who never moves gives the same
        // value twice.
        float lowest = heroX(), highest = heroX();
        // Rounding keeps a float division that lands just under a whole number from losing a
        // frame: 1.5 s gives 45 frames, 0.2 s gives 6.
        for (int frame = 0; frame < std::lround(seconds / kBotFrame); ++frame) {
            // The bot goes first so that its touch is already there when the engine runs this
            // frame.
            if (bot) bot->Step(input, kBotFrame);
            engine.Frame(kBotFrame);
            lowest = std::min(lowest, heroX());
            highest = std::max(highest, heroX());
        }
        return {lowest, highest};
    }
    float heroX() const { return player->transform().position().x; }

    // Members are built in this order and destroyed in reverse, so the data folder exists before
    // the engine and outlasts it, and the input reference below is bound to an engine that is
    // already built.
    game_test::TempDataDirectory data;
    platform::Engine engine{{5}};
    platform::Input& input = platform::Input::Of(engine);
    Player* player = nullptr;
};

TEST_F(SteeringBotTest, DragsTheHeroOutOfTheLaneOfAThreatAhead) {
    PlaceThreat({0.0f, 1.0f, 12.0f});
    runner::SteeringBot bot(1);
    Play(1.5f, &bot);
    // The absolute value accepts either side, as the threat stands in the middle and both ways
    // round it are open.
    EXPECT_GE(std::abs(heroX()), runner::SteeringBot::kClearance);
    EXPECT_LE(std::abs(heroX()), 4.0f) << "within the hero's band";
}

TEST_F(SteeringBotTest, DragsTheHeroTowardsAnOrbAhead) {
    PlaceOrb({2.5f, 0.5f, 12.0f});
    runner::SteeringBot bot(1);
    const auto [lowest, highest] = Play(1.0f, &bot);
    // This is the furthest point reached, so it catches a hero who overshoots past 2.8 as well as
    // one who stops short of 2.2.
    EXPECT_NEAR(highest, 2.5f, 0.3f);
    EXPECT_GE(lowest, -0.01f) << "straight there";
}

TEST_F(SteeringBotTest, MovesTheHeroOnlyThroughTheTouchInput) {
    PlaceThreat({0.0f, 1.0f, 12.0f});
    platform::InputRecording recording;
    // The input keeps a pointer to this local object, so it is cleared again once play is over:
    // the fixture's input outlives the recording.
    input.SetRecording(&recording);
    runner::SteeringBot bot(1);
    // Without the game's touch processor its drags reach nothing.
    for (TouchProcessor* touch : engine.scene().FindObjectsOfType<TouchProcessor>())
        touch->SetEnabled(false);
    const auto [lowest, highest] = Play(1.5f, &bot);
    input.SetRecording(nullptr);
    EXPECT_EQ(lowest, 0.0f);
    EXPECT_EQ(highest, 0.0f);
    // Needed before front(), and because all_of is true for an empty list.
    ASSERT_FALSE(recording.events.empty());
    EXPECT_EQ(recording.events.front().kind, platform::InputEvent::Kind::TouchDown);
    EXPECT_TRUE(std::all_of(recording.events.begin(), recording.events.end(), [](const platform::InputEvent& e) {
        return e.kind == platform::InputEvent::Kind::TouchDown || e.kind == platform::InputEvent::Kind::TouchMove ||
               e.kind == platform::InputEvent::Kind::TouchUp;
    }));
}

TEST_F(SteeringBotTest, WithoutTheBotTheHeroKeepsItsPlace) {
    PlaceThreat({0.0f, 1.0f, 12.0f});
    PlaceOrb({2.5f, 0.5f, 12.0f});
    // The comparison for the other tests: with a threat and an orb both present and no bot, the
    // hero stays at exactly 0, so neither of them moves it.
    EXPECT_EQ(Play(1.5f, nullptr), std::make_pair(0.0f, 0.0f));
}

TEST_F(SteeringBotTest, LetsGoWhileTheGameIsPausedAndDragsAgainAfter) {
    PlaceThreat({0.0f, 1.0f, 12.0f});
    runner::SteeringBot bot(1);
    Play(0.2f, &bot);
    ASSERT_TRUE(bot.touching());
    const float before = heroX();
    // Six frames are enough to touch but not to get clear, so there is still a drag under way for
    // the pause to interrupt.
    ASSERT_LT(std::abs(before), runner::SteeringBot::kClearance) << "still on its way";

    // Frames and bot steps go on as before; only the game's time stands still.
    platform::Time::SetTimeScale(0.0f);
    const auto [lowest, highest] = Play(1.0f, &bot);
    EXPECT_FALSE(bot.touching());
    EXPECT_EQ(platform::Input::touchCount(), 0);
    // Both extremes equal the old place, so the hero did not move in any of the paused frames, the
    // one where the finger lifts included.
    EXPECT_EQ(lowest, before);
    EXPECT_EQ(highest, before);

    // The checks since the pause are EXPECTs, which do not leave the test, so this line is reached
    // even when one of them fails.
    platform::Time::SetTimeScale(1.0f);
    Play(1.5f, &bot);
    EXPECT_GE(std::abs(heroX()), runner::SteeringBot::kClearance);
}

}  // namespace
