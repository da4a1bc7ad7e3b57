// The hero of the game's own scene, played headless: experience orbs made from the content's orb
// template roll down the road, the hero's magnet pulls them in, the level-up pauses the game with
// offers from the content's perk sets, and a pick resumes it with the upgrade applied.

#include <gtest/gtest.h>

#include <filesystem>

#include "Core/Perk/PerksHolder.h"
#include "GameFlowTestKit.h"
#include "gameplay/DamageReceiver.h"
#include "gameplay/Enemy.h"
#include "platform/assets/Documents.h"
#include "platform/assets/Instantiate.h"
#include "platform/input/Input.h"

namespace {

namespace fs = std::filesystem;

class HeroMainSceneTest : public game_test::GameFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        const fs::path content = fs::path(RUNNER_SOURCE_DIR) / "content";
        game_test::Files files;
        auto add = [&](const fs::path& file) {
            fs::path relative = fs::relative(file, content);
            if (relative.extension() == ".json") relative.replace_extension();  // pictures keep theirs
            files.emplace_back(relative.generic_string(), game_test::TempDataDirectory::Read(file));
        };
        add(content / "Layers.json");
        for (const char* folder : {"audio", "configs", "perks", "weapons", "templates", "animation", "ui"}) {
            for (const auto& entry : fs::recursive_directory_iterator(content / folder)) {
                const bool demo = entry.path().parent_path() == content / "templates" / "demo";
                const bool file = entry.path().extension() == ".json" || entry.path().extension() == ".png";
                if (file && !demo) add(entry.path());
            }
        }
        add(content / "scenes" / "Main.json");
        ASSERT_TRUE(platform::AssetDatabase::Current().LoadTexts(files)) << Errors();
        ASSERT_TRUE(platform::SceneManager::LoadSceneNow("scenes/Main"));
        Bind();
        Frames(1);
    }
    // An orb from the content's template, `ahead` units down the road at sideways offset `x`.
    void DropOrb(float x, float ahead) {
        const auto* orb =
            platform::AssetDatabase::Current().Find<platform::Template>("templates/collectables/XpOrb");
        ASSERT_NE(orb, nullptr);
        platform::Instantiate(*orb->root()).transform().SetPosition({x, 0.5f, ahead});
    }
    // A runner from the content's template, standing at `place` and walking at the hero. The hero's
    // guns cannot bring it down before it arrives.
    Enemy& Runner(platform::Vector3 place) {
        const auto* runner = platform::AssetDatabase::Current().Find<platform::Template>("templates/enemies/Runner");
        EXPECT_NE(runner, nullptr);
        auto* enemy = platform::Instantiate(*runner->root()).GetComponent<Enemy>();
        EXPECT_NE(enemy, nullptr);
        enemy->maxHp = 1e6f;
        enemy->Resurrect();
        enemy->SetAimTarget(&player->transform());
        enemy->transform().SetPosition(place);
        return *enemy;
    }
};

}  // namespace

TEST_F(HeroMainSceneTest, OrbsRollingPastThePulledInLevelTheHeroUpAndAPickResumesThePlay) {
    const float needed = player->MaxXp();
    int orbs = 0;
    for (float gathered = 0.0f; gathered < needed; gathered += 10.0f, ++orbs)
        DropOrb(orbs % 2 ? 2.0f : -2.0f, 12.0f + 2.0f * static_cast<float>(orbs));  // beside the hero's path
    ASSERT_TRUE(RunUntil([&] { return ui->IsUpgradePanelShown(); }, 200));
    EXPECT_EQ(player->Level(), 2);
    EXPECT_EQ(platform::Time::timeScale(), 0.0f);
    const auto offers = ui->offeredUpgrades();
    ASSERT_EQ(offers.size(), 3u);
    const Core::Perk::PerksHolder& perks = *player->perksHolder;
    EXPECT_EQ(perks.GetLevelByName("Blaster"), 1);  // the default weapon
    for (const auto* offer : offers)
        EXPECT_EQ(offer->Level(), perks.GetLevelByName(offer->Name()) + 1) << offer->Name();

    const std::string picked = offers[0]->Name();
    const int held = perks.GetLevelByName(picked);
    ASSERT_TRUE(ui->ChooseUpgrade(0));
    EXPECT_EQ(platform::Time::timeScale(), 1.0f);
    EXPECT_EQ(perks.GetLevelByName(picked), held + 1);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0)
        << (log.Count(platform::LogLevel::Error) ? log.Texts(platform::LogLevel::Error)[0] : std::string());
}

TEST_F(HeroMainSceneTest, AMouseDragInTheWindowSlidesTheHeroAcrossTheRoad) {
    auto& input = platform::Input::Of(engine);
    input.SetScreenSize(540, 960);
    input.MouseMove({270, 300});
    input.MouseButton(0, true);
    Frames(1);
    input.MouseMove({405, 300});  // a quarter of the screen's width to the right
    Frames(1);
    input.MouseButton(0, false);
    Frames(1);
    EXPECT_NEAR(player->transform().localPosition().x, 2.0f, 1e-4f);  // a quarter of the 8-wide band
}

TEST_F(HeroMainSceneTest, AHitOnTheHerosBodyHurtsTheHero) {
    auto* body = player->GetComponentInChildren<DamageReceiver>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->groupParent.get(), &player->gameObject());
    const float hp = player->Hp();
    body->ReceiveDamage(30.0f);
    EXPECT_FLOAT_EQ(player->Hp(), hp - 30.0f);
}

TEST_F(HeroMainSceneTest, ARunnerOffTheHerosLaneTurnsInHurtsTheStandingHeroByItsDamageAndDies) {
    const float hp = player->Hp();
    platform::ObjRef<Enemy> runner = &Runner({2.5f, 0.3f, 10.0f});  // walking straight on, it would pass by
    const float damage = runner->Damage;
    // Gone means it walked past the hero and out of the play area.
    ASSERT_TRUE(RunUntil([&] { return !runner || !runner->IsAlive(); }, 300));
    ASSERT_TRUE(runner) << "it walked past the hero";
    EXPECT_FLOAT_EQ(player->Hp(), hp - damage);
    EXPECT_LT(runner->transform().position().z, 1.5f) << "it died where it met the hero";
}

TEST_F(HeroMainSceneTest, AnEnemyOnTheHeroDuringAPauseHurtsOnlyOnceTheGameGoesOnAndCanKillIt) {
    player->TakeDamage(player->MaxHp() - 5.0f);
    const float hp = player->Hp();
    platform::Time::SetTimeScale(0.0f);
    Enemy& runner = Runner({0.0f, 0.3f, 0.2f});
    Frames(120);
    EXPECT_FLOAT_EQ(player->Hp(), hp);
    EXPECT_TRUE(runner.IsAlive());

    platform::Time::SetTimeScale(1.0f);
    Frames(2);
    EXPECT_FALSE(runner.IsAlive());
    EXPECT_FLOAT_EQ(player->Hp(), 0.0f);
    EXPECT_TRUE(ui->transform().Find("Dead")->gameObject().activeSelf()) << "the death screen";
    EXPECT_EQ(platform::Time::timeScale(), 0.0f);
}
