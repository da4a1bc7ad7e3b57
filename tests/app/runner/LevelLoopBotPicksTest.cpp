// The headless runner's bot in the game scene: at every level-up it picks one of the offers, by draws
// from its own seed, and play goes on.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/Perk/PerksHolder.h"
#include "Game/UiRoot.h"
#include "app/AppSession.h"
#include "app/runner/LevelLoopBot.h"
#include "gameplay/Player.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Documents.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/Engine.h"

namespace {

// Plays the game scene with orbs rolling at the hero until the bot has picked `picks` upgrades; the
// hero's perks and levels afterwards, as "Name:level".
std::vector<std::string> PlayWithOrbs(std::uint32_t seed, int picks) {
    platform::Engine engine({1});
    platform::Log::SetConsoleEnabled(false);
    const app::StartResult start = app::StartGame(std::string(RUNNER_SOURCE_DIR) + "/content", "scenes/Main");
    platform::Log::SetConsoleEnabled(true);
    EXPECT_TRUE(start.ok);
    if (!start.ok) return {};
    auto& db = platform::AssetDatabase::Current();
    const auto* orb = db.Find<platform::Template>("templates/collectables/XpOrb");
    runner::LevelLoopBot bot(seed);
    Player* player = nullptr;
    for (int frame = 0; frame < 6000 && bot.upgradesPicked() < picks; ++frame) {
        if (frame % 10 == 0) {  // an orb beside the hero's path, six a second
            platform::Instantiate(*orb->root())
                .transform()
                .SetPosition({frame % 20 ? 2.0f : -2.0f, 0.5f, 10.0f});
        }
        engine.Frame(1.0f / 60.0f);
        bot.Step();
        player = engine.scene().FindObjectOfType<Player>();
    }
    EXPECT_EQ(bot.upgradesPicked(), picks);
    EXPECT_EQ(platform::Time::timeScale(), 1.0f);  // every pick resumed the play
    std::vector<std::string> perks;
    if (!player) return perks;
    for (const auto& perk : *player->perksHolder->GetPerks())
        perks.push_back(perk->Name() + ":" + std::to_string(perk->Level()));
    return perks;
}

}  // namespace

TEST(LevelLoopBot, PicksAnUpgradeAtEveryLevelUpTheSameWayForTheSameSeed) {
    const std::vector<std::string> first = PlayWithOrbs(7, 2);
    ASSERT_FALSE(first.empty());
    int levels = 0;
    for (const std::string& perk : first)
        levels += std::stoi(perk.substr(perk.find(':') + 1));
    EXPECT_EQ(levels, 1 + 2) << "the default weapon's level and one per pick";
    EXPECT_EQ(PlayWithOrbs(7, 2), first);
}
