// The game's own scene and configuration from content/, played headless: the levels of the content's
// game follow each other, continuing at every level end as a player would.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string_view>

#include "Game/Analytics/FramerateWatcher.h"
#include "Game/EnemyBoss.h"
#include "Game/MainCameraShakeManager.h"
#include "Game/RunnerPoolManager.h"
#include "Game/UI/PausePanel.h"
#include "Game/UiStarLevelIndicator.h"
#include "Game/UpgradePanel.h"
#include "Core/Perk/PerkSet.h"
#include "GameFlowTestKit.h"
#include "gameplay/Enemy.h"
#include "gameplay/VibrationManager.h"
#include "platform/audio/AudioEngine.h"
#include "platform/assets/Documents.h"
#include "platform/assets/Instantiate.h"
#include "platform/input/Input.h"
#include "platform/packages/camera/CameraNoise.h"
#include "platform/packages/savegame/PlayerPrefs.h"
#include "platform/packages/dynres/DynamicResolution.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiTree.h"

namespace {

namespace fs = std::filesystem;

// Sets the frame-rate watcher's authored sending interval to 10 s.
struct ShorterSendingInterval {
    void operator()(const char* name, float& value) {
        if (std::string_view(name) == "_analyticsSendingInterval") value = 10.0f;
    }
    template <class F>
    void operator()(const char*, F&) {}
};

class MainSceneTest : public game_test::GameFlowTest {
protected:
    // The content files the game scene needs: the layer names, every configuration, perk and template (but
    // the engine demo's), the scene. With `quietLevels` every level keeps its look but plays one short wave
    // without enemies, so that a test can go round the whole level list; with `sturdyHero` the hero has
    // health enough never to die, so that a hero that never moves plays on through the levels.
    static game_test::Files ContentFiles(bool quietLevels = false, bool sturdyHero = false) {
        const fs::path content = fs::path(RUNNER_SOURCE_DIR) / "content";
        game_test::Files files;
        auto add = [&](const fs::path& file) {
            fs::path relative = fs::relative(file, content);
            if (relative.extension() == ".json") relative.replace_extension();  // pictures keep theirs
            std::string path = relative.generic_string();
            std::string text = game_test::TempDataDirectory::Read(file);
            if (quietLevels && path.starts_with("configs/levels/")) {
                platform::SaveGame::Json level = platform::SaveGame::Json::parse(text);
                level["waves"] = platform::SaveGame::Json::array({{{"wave", "configs/waves/Quiet"}}});
                text = level.dump();
            }
            if (sturdyHero && path == "configs/HeroSettings") {
                platform::SaveGame::Json hero = platform::SaveGame::Json::parse(text);
                hero["baseParameters"]["maxHealth"] = 1e6;
                text = hero.dump();
            }
            files.emplace_back(path, text);
        };
        add(content / "Layers.json");
        for (const char* folder : {"audio", "configs", "perks", "weapons", "templates", "animation", "ui"}) {
            if (!fs::exists(content / folder)) continue;
            for (const auto& entry : fs::recursive_directory_iterator(content / folder)) {
                const bool demo = entry.path().parent_path() == content / "templates" / "demo";
                const bool file = entry.path().extension() == ".json" || entry.path().extension() == ".png";
                if (file && !demo) add(entry.path());
            }
        }
        add(content / "scenes" / "Main.json");
        if (quietLevels)
            files.emplace_back("configs/waves/Quiet", R"({"type": "WaveConfig", "useSpawnGroups": false,
                "enemySpawnCount": 0, "delayBeforeWave": 1, "delayAfterLastGroup": 1})");
        return files;
    }
    // The game scene loaded from `files` and its parts found.
    void LoadMainScene(const game_test::Files& files = ContentFiles()) {
        ASSERT_TRUE(platform::AssetDatabase::Current().LoadTexts(files)) << Errors();
        ASSERT_TRUE(platform::SceneManager::LoadSceneNow("scenes/Main"));
        Bind();
    }
};

TEST_F(MainSceneTest, PlaysTheContentLevelsInOrderWithoutErrors) {
    // Each level with its road, look and lights, without its enemies: the list goes round once.
    ASSERT_NO_FATAL_FAILURE(LoadMainScene(ContentFiles(true)));
    ASSERT_TRUE(PlayLevels(6));
    EXPECT_EQ(started, (std::vector<std::string>{"Level1", "Level2", "Level3", "Level4", "Level5", "Level1"}));
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0)
        << (log.Count(platform::LogLevel::Error) ? log.Texts(platform::LogLevel::Error)[0] : std::string());
    const auto saved = SavedProgress();
    EXPECT_EQ(saved.currentCumulativeLevel, 6);
    EXPECT_EQ(saved.currentLoopNumber, 2);
    EXPECT_EQ(saved.lastLevelName, "Level5");
}

TEST_F(MainSceneTest, EnemiesComeBackToTheirPoolsAndTheLiveCountMatchesWhatIsInTheScene) {
    ASSERT_NO_FATAL_FAILURE(LoadMainScene(ContentFiles(false, true)));
    const Game::RunnerPoolManager* pools = Game::RunnerPoolManager::Instance();
    ASSERT_NE(pools, nullptr);
    // The pooled enemies of the game's waves (bosses are fresh copies).
    std::vector<const platform::GameObject*> templates;
    for (const Configs::LevelConfig* level : manager->gameConfig()->Levels()) {
        for (const Configs::WaveSequence& sequence : level->Waves()) {
            if (!sequence.wave) continue;
            for (const Configs::EnemySpawnData& data : sequence.wave->Enemies()) {
                const platform::GameObject* enemy = data.enemy.get();
                if (enemy && !enemy->GetComponent<Game::EnemyBoss>() &&
                    std::find(templates.begin(), templates.end(), enemy) == templates.end())
                    templates.push_back(enemy);
            }
        }
    }
    ASSERT_FALSE(templates.empty());
    std::size_t spawned = 0;
    spawner->EnemySpawned += [&](Enemy* enemy) {
        if (!dynamic_cast<Game::EnemyBoss*>(enemy)) ++spawned;
    };
    const auto poolSizes = [&](auto size) {
        std::size_t total = 0;
        for (const platform::GameObject* enemy : templates) {
            if (const auto* pool = pools->FindEnemyPool(*enemy)) total += size(*pool);
        }
        return total;
    };
    std::string mismatch;
    ASSERT_TRUE(RunUntil([&] {
        if (ui->IsUpgradePanelShown()) ui->ChooseUpgrade(0);
        if (platform::Time::timeScale() <= 0.0f && finished.size() == started.size()) Continue();
        // Every enemy counted is one handed out by a pool or a boss still in the scene, and no other.
        const std::size_t inScene = poolSizes([](const auto& pool) { return pool.busyCount(); }) +
                                    engine.scene().FindObjectsOfType<Game::EnemyBoss>().size();
        if (mismatch.empty() && static_cast<int>(inScene) != spawner->EnemiesAlive()) {
            mismatch = "at " + std::to_string(platform::Time::time()) + " s in " + started.back() + ": " +
                       std::to_string(inScene) + " in the scene, " + std::to_string(spawner->EnemiesAlive()) +
                       " counted";
        }
        return started.size() >= 4;
    }, 3000));
    EXPECT_EQ(mismatch, "");
    const std::size_t made = poolSizes([](const auto& pool) { return pool.busyCount() + pool.freeCount(); });
    EXPECT_GT(made, 0u);
    EXPECT_GE(spawned, 2 * made) << "each pooled enemy is used again and again: " << made << " made for " << spawned
                                 << " spawns";
}

TEST_F(MainSceneTest, ShowsTheTitlesTheHudAndTheLevelEndPanelWhoseContinueButtonGoesOn) {
    ASSERT_NO_FATAL_FAILURE(LoadMainScene());
    Frames(1);
    platform::Transform& canvas = ui->transform();
    auto text = [&](const char* path) {
        return canvas.Find(path)->gameObject().GetComponent<platform::Text>()->text;
    };
    auto shown = [&](const char* path) { return canvas.Find(path)->gameObject().activeSelf(); };
    EXPECT_TRUE(shown("LevelTitle"));
    EXPECT_EQ(text("LevelTitle"), "关卡 1");
    EXPECT_EQ(text("Hud/Hp/Text"), "200/200");
    // Enemies drop experience: a level-up on the way is answered with the first offer.
    ASSERT_TRUE(RunUntil([&] {
        if (ui->IsUpgradePanelShown()) ui->ChooseUpgrade(0);
        return shown("LevelEnd");
    }));
    EXPECT_FALSE(shown("LevelTitle"));
    EXPECT_EQ(platform::Time::timeScale(), 0.0f);
    // The level's enemies are shot at and hit now and then: a share in whole percent.
    EXPECT_THAT(text("LevelEnd/Box/Stats/Accuracy"), ::testing::MatchesRegex("[0-9]+%"));
    canvas.Find("LevelEnd/Box/Continue")->gameObject().GetComponent<platform::Button>()->Click();
    EXPECT_FALSE(shown("LevelEnd"));
    EXPECT_EQ(platform::Time::timeScale(), 1.0f);
    Frames(1);
    EXPECT_EQ(started, (std::vector<std::string>{"Level1", "Level2"}));
    EXPECT_EQ(text("LevelTitle"), "关卡 2");
}

// Words a player reads are in the game's language: at least one character beyond ASCII.
bool InTheGamesLanguage(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

TEST_F(MainSceneTest, EveryCardThatCanBeOfferedHasATitleAndADescriptionInTheGamesLanguage) {
    ASSERT_NO_FATAL_FAILURE(LoadMainScene());
    Frames(1);
    ASSERT_FALSE(manager->gameConfig()->Perks().empty());
    for (Core::Perk::PerkSet* set : manager->gameConfig()->Perks()) {
        ASSERT_NE(set, nullptr);
        for (int level = 1; level <= static_cast<int>(set->Perks().size()); ++level) {
            const Core::Perk::IPerkData* offer = set->GetPerkByLevel(level);
            ASSERT_NE(offer, nullptr);
            const std::string where = set->path() + " level " + std::to_string(level);
            EXPECT_NE(offer->Title(), offer->Name()) << where << ": a title, not the perk's id";
            EXPECT_TRUE(InTheGamesLanguage(offer->Title())) << where << ": " << offer->Title();
            EXPECT_TRUE(InTheGamesLanguage(offer->Description())) << where << ": " << offer->Description();
        }
    }
    // And the cards of a real level-up show those titles.
    player->AddXp(30.0f);
    ASSERT_TRUE(ui->IsUpgradePanelShown());
    const auto& cards = ui->transform().Find("Upgrades")->gameObject().GetComponent<Game::UpgradePanel>()->Buttons();
    ASSERT_EQ(ui->offeredUpgrades().size(), 3u);
    for (std::size_t i = 0; i < ui->offeredUpgrades().size(); ++i) {
        EXPECT_EQ(cards[i]->Title(), ui->offeredUpgrades()[i]->Title());
        EXPECT_NE(cards[i]->Title(), ui->offeredUpgrades()[i]->Name());
    }
}

TEST_F(MainSceneTest, TheHudsTopRowsFitSideBySideOnTallPhonesAndStayInTheMiddleOnWideScreens) {
    ASSERT_NO_FATAL_FAILURE(LoadMainScene());
    Frames(1);
    player->AddXp(30.0f);  // a level-up: its cards are made
    ASSERT_TRUE(ui->IsUpgradePanelShown());
    platform::Transform& canvasObject = ui->transform();
    const float descriptionSize =
        canvasObject.Find("Upgrades/Cards")->GetChild(0)->Find("Description")->gameObject().GetComponent<platform::Text>()->fontSize;
    const platform::Canvas& canvas = *canvasObject.gameObject().GetComponent<platform::Canvas>();
    const char* const top[] = {"Hud/Hp", "Hud/Xp", "Hud/LevelProgress", "Pause/Button", "BossBar"};
    struct Screen {
        const char* name;
        platform::Vector2 size;
    };
    const Screen screens[] = {{"9:16", {1080, 1920}}, {"9:19.5", {1080, 2340}}, {"20:9", {1080, 2400}},
                              {"9:21", {1080, 2520}}, {"small 9:16", {360, 640}}, {"16:9", {1920, 1080}},
                              {"desktop browser", {800, 450}}, {"4:3", {1024, 768}}};
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.name);
        const float scale = canvas.ScaleFactor(screen.size);
        // The portrait view: the middle of the screen, at most the layout's width.
        const float column = std::min(screen.size.x, canvas.referenceResolution.x * scale);
        const float left = (screen.size.x - column) * 0.5f;
        std::vector<platform::Rect> rects;
        for (const char* path : top) {
            const platform::Rect r = platform::UiTree::ScreenRect(canvasObject.Find(path)->gameObject(), screen.size);
            EXPECT_GE(r.x, left - 0.5f) << path;
            EXPECT_LE(r.x + r.width, left + column + 0.5f) << path;
            EXPECT_GE(r.y, 0.0f) << path;
            EXPECT_LE(r.y + r.height, screen.size.y) << path;
            rects.push_back(r);
        }
        for (std::size_t i = 0; i < rects.size(); ++i) {
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                const platform::Rect& a = rects[i];
                const platform::Rect& b = rects[j];
                const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y ||
                                   b.y + b.height <= a.y;
                EXPECT_TRUE(apart) << top[i] << " overlaps " << top[j];
            }
        }
        // Small texts stay readable: the cards' descriptions and the HUD's numbers at least 13 pixels.
        EXPECT_GE(descriptionSize * scale, 13.0f) << "card description";
        // The level end's labels stand on the lines of their values.
        for (const char* stat : {"Kills", "Accuracy", "Headshots"}) {
            const std::string box = "LevelEnd/Box/";
            const platform::Transform* labelObject = canvasObject.Find(box + "Labels/" + stat);
            const platform::Transform* valueObject = canvasObject.Find(box + "Stats/" + stat);
            ASSERT_NE(labelObject, nullptr) << "a label of its own for " << stat;
            ASSERT_NE(valueObject, nullptr) << stat;
            const auto label = platform::UiTree::ScreenRect(labelObject->gameObject(), screen.size);
            const auto value = platform::UiTree::ScreenRect(valueObject->gameObject(), screen.size);
            EXPECT_NEAR(label.center().y, value.center().y, 1.0f) << stat;
        }
    }
}

// A hero may end a level with one perk or with nearly all ten, each shown by its glyph over a row of stars,
// one for each level a perk has: however many, they stay on the level end's box, the stars under their own
// glyph, clear of the stats and the button, and the box leaves the HUD's top row readable on every screen.
TEST_F(MainSceneTest, TheLevelEndsPerkIconsStayOnItsBoxApartFromEachOtherWhateverTheirNumber) {
    ASSERT_NO_FATAL_FAILURE(LoadMainScene());
    Frames(1);
    platform::Transform& canvas = ui->transform();
    const std::string box = "LevelEnd/Box/";
    platform::Transform& icons = *canvas.Find(box + "Stats/Icons");
    const auto* iconTemplate = platform::AssetDatabase::Current().Find<platform::Template>("templates/ui/PerkIcon");
    ASSERT_NE(iconTemplate, nullptr);
    canvas.Find("LevelEnd")->gameObject().SetActive(true);
    std::size_t stars = 0;  // the most levels a perk has
    for (Core::Perk::PerkSet* set : manager->gameConfig()->Perks())
        stars = std::max(stars, set->Perks().size());
    ASSERT_GE(stars, 3u);
    const platform::Vector2 screens[] = {{360, 640}, {1080, 2400}, {1920, 1080}, {800, 450}, {1024, 768}};
    for (int count : {1, 5, 6, 10}) {
        for (platform::Transform* child : icons.children())
            platform::Destroy(child->gameObject());
        Frames(1);
        for (int i = 0; i < count; ++i) {
            platform::GameObject& icon = platform::Instantiate(*iconTemplate->root(), &icons);
            icon.GetComponent<Game::UiStarLevelIndicator>()->Setup(static_cast<int>(stars), 2);
        }
        Frames(1);
        ASSERT_EQ(static_cast<int>(icons.children().size()), count);
        for (const platform::Vector2 screen : screens) {
            SCOPED_TRACE(std::to_string(count) + " icons on " + std::to_string(int(screen.x)) + "x" +
                         std::to_string(int(screen.y)));
            auto rect = [&](const platform::Transform& t) { return platform::UiTree::ScreenRect(t.gameObject(), screen); };
            auto inside = [](const platform::Rect& a, const platform::Rect& b) {
                return a.x >= b.x - 0.5f && a.y >= b.y - 0.5f && a.x + a.width <= b.x + b.width + 0.5f &&
                       a.y + a.height <= b.y + b.height + 0.5f;
            };
            auto apart = [](const platform::Rect& a, const platform::Rect& b) {
                return a.x + a.width <= b.x + 0.5f || b.x + b.width <= a.x + 0.5f || a.y + a.height <= b.y + 0.5f ||
                       b.y + b.height <= a.y + 0.5f;
            };
            const platform::Rect panel = rect(*canvas.Find("LevelEnd/Box"));
            for (const char* hud : {"Hud/Hp", "Hud/Xp"})
                EXPECT_TRUE(apart(panel, rect(*canvas.Find(hud)))) << "the box covers " << hud;
            std::vector<platform::Rect> taken = {rect(*canvas.Find(box + "Continue")),
                                                 rect(*canvas.Find(box + "Stats/Headshots"))};
            for (platform::Transform* icon : icons.children()) {
                // An icon with its stars, as one piece that must not touch another.
                platform::Rect piece = rect(*icon);
                for (platform::Transform* star : icon->Find("Stars")->children()) {
                    const platform::Rect r = rect(*star);
                    EXPECT_TRUE(inside(r, panel)) << "a star off the box";
                    const float right = std::max(piece.x + piece.width, r.x + r.width);
                    const float bottom = std::max(piece.y + piece.height, r.y + r.height);
                    piece.x = std::min(piece.x, r.x);
                    piece.y = std::min(piece.y, r.y);
                    piece.width = right - piece.x;
                    piece.height = bottom - piece.y;
                }
                EXPECT_TRUE(inside(piece, panel)) << "an icon off the box";
                for (const platform::Rect& other : taken)
                    EXPECT_TRUE(apart(piece, other)) << "an icon on another icon, the stats or the button";
                taken.push_back(piece);
            }
        }
    }
}

// The pause panel's title and buttons and the level-up's title and cards leave the HUD's top row (health,
// experience, the level's progress and the pause button) readable, and stay on the screen, on every
// screen, a landscape one too.
TEST_F(MainSceneTest, ThePauseAndLevelUpPanelsKeepClearOfTheHudsTopRow) {
    ASSERT_NO_FATAL_FAILURE(LoadMainScene());
    Frames(1);
    player->AddXp(30.0f);  // a level-up: its cards are made
    ASSERT_TRUE(ui->IsUpgradePanelShown());
    Frames(1);
    platform::Transform& canvas = ui->transform();
    std::vector<const platform::Transform*> parts;
    for (const char* path : {"Pause/Panel/Title", "Pause/Panel/Resume", "Pause/Panel/Restart", "Upgrades/Title"})
        parts.push_back(canvas.Find(path));
    for (const platform::Transform* card : canvas.Find("Upgrades/Cards")->children())
        parts.push_back(card);
    ASSERT_EQ(parts.size(), 7u);
    const platform::Vector2 screens[] = {{360, 640}, {1080, 2400}, {1920, 1080}, {800, 450}, {1024, 768}};
    for (const platform::Vector2 screen : screens) {
        SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
        auto rect = [&](const platform::Transform& t) { return platform::UiTree::ScreenRect(t.gameObject(), screen); };
        for (const platform::Transform* part : parts) {
            const platform::Rect a = rect(*part);
            const std::string name = part->parent()->gameObject().name() + "/" + part->gameObject().name();
            for (const char* hud : {"Hud/Hp", "Hud/Xp", "Hud/LevelProgress", "Pause/Button"}) {
                const platform::Rect b = rect(*canvas.Find(hud));
                EXPECT_TRUE(a.x + a.width <= b.x + 0.5f || b.x + b.width <= a.x + 0.5f || a.y + a.height <= b.y + 0.5f ||
                            b.y + b.height <= a.y + 0.5f)
                    << name << " covers " << hud;
            }
            EXPECT_GE(a.y, 0.0f) << name;
            EXPECT_LE(a.y + a.height, screen.y) << name;
        }
    }
}

TEST_F(MainSceneTest, TheHeroAndItsWeaponsStayInThePictureAtBothEndsOfItsBand) {
    ASSERT_NO_FATAL_FAILURE(LoadMainScene());
    Frames(2);
    platform::Camera* camera = platform::Camera::MainOf(engine.scene());
    ASSERT_NE(camera, nullptr);
    const float band = player->config()->MovingZoneWidth() * 0.5f;
    // Every corner of the hero's meshes (its body, head and the weapons it carries) in the camera's picture.
    auto widestOnScreen = [&](float aspect) {
        const platform::Matrix4x4 viewProjection = camera->ProjectionMatrix(aspect) * camera->ViewMatrix();
        float widest = 0.0f;
        for (const platform::MeshRenderer* mesh : player->GetComponentsInChildren<platform::MeshRenderer>()) {
            const bool tall = mesh->mesh == platform::MeshKind::Capsule || mesh->mesh == platform::MeshKind::Cylinder;
            for (int corner = 0; corner < 8; ++corner) {
                const platform::Vector3 local{corner & 1 ? 0.5f : -0.5f, (corner & 2 ? 0.5f : -0.5f) * (tall ? 2.0f : 1.0f),
                                              corner & 4 ? 0.5f : -0.5f};
                const platform::Vector4 clip =
                    viewProjection * platform::Vector4(mesh->transform().TransformPoint(local), 1.0f);
                widest = std::max(widest, std::abs(clip.x / clip.w));
            }
        }
        return widest;
    };
    struct Screen {
        const char* name;
        int width, height;
    };
    const Screen screens[] = {{"9:16", 360, 640}, {"20:9", 1080, 2400}, {"9:21", 1080, 2520},
                              {"16:9", 1920, 1080}, {"desktop browser", 800, 450}};
    platform::Input& input = platform::Input::Of(engine);
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.name);
        input.SetScreenSize(screen.width, screen.height);
        const float aspect = static_cast<float>(screen.width) / static_cast<float>(screen.height);
        for (const float end : {-band, band, 0.0f}) {
            platform::Vector3 at = player->transform().position();
            at.x = end;
            player->transform().SetPosition(at);
            Frames(60);  // the weapons swing after the hero on their springs
            EXPECT_LT(widestOnScreen(aspect), 1.0f) << "hero at x = " << end;
            if (end == 0.0f || aspect > 1.0f) {
                EXPECT_NEAR(camera->transform().position().x, 0.0f, 0.06f) << "hero at x = " << end;
            }
        }
    }
}

TEST_F(MainSceneTest, DeathShowsTheDeathScreenWhoseRestartButtonReloadsTheScene) {
    ASSERT_NO_FATAL_FAILURE(LoadMainScene());
    Frames(4);
    player->TakeDamage(player->MaxHp() * 2.0f);
    platform::GameObject& dead = ui->transform().Find("Dead")->gameObject();
    EXPECT_TRUE(dead.activeSelf());
    EXPECT_EQ(platform::Time::timeScale(), 0.0f);
    ui->transform().Find("Dead/Restart")->gameObject().GetComponent<platform::Button>()->Click();
    Frames(1);
    EXPECT_EQ(platform::Time::timeScale(), 1.0f);
    auto* reloaded = engine.scene().FindObjectOfType<Game::UiRoot>();
    ASSERT_NE(reloaded, nullptr);
    EXPECT_FALSE(reloaded->transform().Find("Dead")->gameObject().activeSelf());
}

TEST_F(MainSceneTest, TheBossFallingShakesTheCameraHarderThanAnExplosion) {
    ASSERT_NO_FATAL_FAILURE(LoadMainScene());
    Frames(1);
    auto& camera = *engine.scene().FindObjectOfType<platform::CameraNoise>();
    const auto* boss = platform::AssetDatabase::Current().Find<platform::Template>("templates/enemies/Boss");
    const auto* explosion = platform::AssetDatabase::Current().Find<platform::Template>("templates/effects/ExplosionRed");
    ASSERT_TRUE(boss && explosion);
    auto peakGain = [&](auto&& start) {
        Frames(30);  // any earlier shake over
        start();
        float peak = 0.0f;
        for (int i = 0; i < 3; ++i) {
            Frames(1);
            peak = std::max(peak, camera.amplitudeGain);
        }
        return peak;
    };
    const float blast = peakGain([&] { platform::Instantiate(*explosion->root(), platform::Vector3(0, 0, 20), {}); });
    auto& enemy = *platform::Instantiate(*boss->root(), platform::Vector3(0, 0, 20), {}).GetComponent<Enemy>();
    Frames(2);
    const float fall = peakGain([&] { enemy.TakeDamage(1e6f); });
    EXPECT_GT(blast, 0.0f) << "explosions shake the camera";
    EXPECT_GT(fall, blast) << "the boss's fall shakes it harder";
}

TEST_F(MainSceneTest, ReportsFrameRateStatisticsWithEveryParameterDuringPlay) {
    ASSERT_NO_FATAL_FAILURE(LoadMainScene());
    // Reports every 10 s instead of 30, so that the content's short levels see some; the scene's
    // dynamic resolution set by hand to 0.8 must show as the quality.
    auto* watcher = engine.scene().FindObjectOfType<Game::Analytics::FramerateWatcher>();
    auto* resolution = engine.scene().FindObjectOfType<platform::DynamicResolution>();
    ASSERT_TRUE(watcher && resolution);
    ShorterSendingInterval shorterInterval;
    watcher->Fields(shorterInterval);
    resolution->SetScale(0.8f);
    RunUntil([&] {
        if (platform::Time::timeScale() <= 0.0f && finished.size() == started.size()) Continue();
        return platform::Time::time() >= 120.0f;
    });
    int reports = 0;
    for (const auto& line : AnalyticsLines()) {
        if (line["name"] != "fps_stats") continue;
        ++reports;
        for (const char* key : {"fps_current_average", "fps_min10_average", "fps_min_short", "fps_min_long",
                                "quality_min", "quality_average", "level_number", "wave_number", "time"})
            EXPECT_TRUE(line["parameters"].contains(key)) << key;
        EXPECT_NEAR(line["parameters"]["quality_min"].get<float>(), 80.0f, 1e-3f);
    }
    EXPECT_GE(reports, 1);
}

}  // namespace

namespace {

class MainScenePauseTest : public MainSceneTest {
protected:
    void SetUp() override {
        MainSceneTest::SetUp();
        platform::PlayerPrefs::Reload();
        ASSERT_NO_FATAL_FAILURE(LoadMainScene());
        Frames(1);
    }
    platform::GameObject& At(const char* path) { return ui->transform().Find(path)->gameObject(); }
    void Click(const char* path) { At(path).GetComponent<platform::Button>()->Click(); }
    std::string Label(const char* path) { return At(path).GetComponent<platform::Text>()->text; }
};

TEST_F(MainScenePauseTest, PausesResumesAndKeepsItsSwitchesAcrossARestart) {
    ASSERT_TRUE(At("Pause/Button").activeSelf());
    Click("Pause/Button");
    EXPECT_TRUE(At("Pause/Panel").activeSelf());
    EXPECT_EQ(platform::Time::timeScale(), 0.0f);
    const float pausedAt = platform::Time::time();
    Frames(8);
    EXPECT_EQ(platform::Time::time(), pausedAt);
    EXPECT_FALSE(At("Pause/Button").activeSelf()) << "no pause button over an open panel";

    Click("Pause/Panel/Sound");
    Click("Pause/Panel/Vibration");
    EXPECT_EQ(Label("Pause/Panel/Sound/Label"), "声音：关");
    EXPECT_TRUE(platform::AudioEngine::Of(engine).IsMuted());
    EXPECT_EQ(Label("Pause/Panel/Vibration/Label"), "振动：关");
    EXPECT_FALSE(VibrationManager::Instance()->Enabled());
    Click("Pause/Panel/Resume");
    EXPECT_FALSE(At("Pause/Panel").activeSelf());
    EXPECT_EQ(platform::Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(platform::Time::fixedDeltaTime(), 0.02f);
    Frames(1);
    EXPECT_GT(platform::Time::time(), pausedAt);

    // Restart the level: the scene is loaded again, with the switches as the player left them.
    Click("Pause/Button");
    Click("Pause/Panel/Restart");
    platform::AudioEngine::Of(engine).SetMuted(false);  // the engine's mixer outlives the scene
    Frames(2);
    Bind();
    EXPECT_EQ(platform::Time::timeScale(), 1.0f);
    EXPECT_FALSE(At("Pause/Panel").activeSelf());
    EXPECT_EQ(Label("Pause/Panel/Vibration/Label"), "振动：关");
    EXPECT_FALSE(VibrationManager::Instance()->Enabled());
    platform::PlayerPrefs::Reload();
    EXPECT_EQ(platform::PlayerPrefs::GetInt("sound", 1), 0);
    EXPECT_TRUE(platform::AudioEngine::Of(engine).IsMuted()) << "the kept switch applied at the start";
}

TEST_F(MainScenePauseTest, LeavesPausesOfOtherPanelsAloneAndOpensWhenTheGameGoesToTheBackground) {
    ASSERT_TRUE(RunUntil([&] {
        if (ui->IsUpgradePanelShown()) ui->ChooseUpgrade(0);  // a level-up on the way
        return At("LevelEnd").activeSelf();
    }));
    Frames(1);
    EXPECT_FALSE(At("Pause/Button").activeSelf());
    At("Pause").GetComponent<Game::UI::PausePanel>()->Pause();
    EXPECT_FALSE(At("Pause/Panel").activeSelf()) << "the level end keeps its own pause";
    Continue();
    Frames(1);
    engine.SendApplicationPause(true);
    EXPECT_TRUE(At("Pause/Panel").activeSelf());
    EXPECT_EQ(platform::Time::timeScale(), 0.0f);
}

TEST_F(MainScenePauseTest, NoTitleNorTheDragHintShowsThroughAPanelOpenedWhileItIsUp) {
    // The level's first seconds: its title is up when the player pauses or levels up.
    for (const bool levelUp : {false, true}) {
        SCOPED_TRACE(levelUp ? "level-up" : "pause");
        ASSERT_TRUE(platform::SceneManager::LoadSceneNow("scenes/Main"));
        Bind();
        Frames(1);
        ASSERT_TRUE(At("LevelTitle").activeSelf());
        if (levelUp) {
            player->AddXp(30.0f);
            ASSERT_TRUE(ui->IsUpgradePanelShown());
        } else {
            Click("Pause/Button");
            ASSERT_TRUE(At("Pause/Panel").activeSelf());
        }
        EXPECT_FALSE(At("LevelTitle").activeSelf());
        EXPECT_FALSE(At("WaveTitle").activeSelf());
        EXPECT_EQ(ui->ShownLevelTitle(), "");
        Frames(1);
        EXPECT_EQ(At("Hint").GetComponent<platform::Text>()->color.a, 0.0f) << "nor the drag hint";
    }
    // Back in play, the hint shows again until the first drag.
    ui->ChooseUpgrade(0);
    Frames(1);
    EXPECT_GT(At("Hint").GetComponent<platform::Text>()->color.a, 0.5f);
}

TEST_F(MainScenePauseTest, TheDragHintFadesAfterTheFirstDragAndIsNotShownAgain) {
    ASSERT_TRUE(At("Hint").activeSelf());
    Frames(4);
    EXPECT_TRUE(At("Hint").activeSelf()) << "shown until the player drags";
    platform::Input& input = platform::Input::Of(engine);
    input.TouchDown(1, {500, 400});
    Frames(1);
    input.TouchMove(1, {560, 400});
    platform::Time::SetTimeScale(0.0f);  // the fade runs in real time, paused or not
    Frames(1);
    EXPECT_TRUE(At("Hint").activeSelf());
    Frames(3);
    EXPECT_FALSE(At("Hint").activeSelf());
    platform::Time::SetTimeScale(1.0f);
    input.TouchUp(1, {560, 400});
    ASSERT_TRUE(platform::SceneManager::LoadSceneNow("scenes/Main"));
    Bind();
    Frames(1);
    EXPECT_FALSE(At("Hint").activeSelf());
}

}  // namespace

// What a player hears over a minute and a half of the first level, a second at a time (the null device
// keeps the last second of the mix): the music and the fight are heard all along, and the loudest
// moments (volleys, explosions, the level-up) stay clear of the mixer's soft limit instead of being
// squashed flat against it.
TEST_F(MainSceneTest, TheMixIsHeardAllAlongAndItsLoudestMomentsStayClearOfTheLimit) {
    ASSERT_NO_FATAL_FAILURE(LoadMainScene(ContentFiles(false, true)));
    platform::AudioEngine& audio = platform::AudioEngine::Of(engine);
    audio.StartCapture();
    float quietest = 1.0f, loudest = 0.0f;
    for (int second = 0; second < 90; ++second) {
        RunUntil([&] {
            if (ui->IsUpgradePanelShown()) ui->ChooseUpgrade(0);
            if (platform::Time::timeScale() <= 0.0f && finished.size() == started.size()) Continue();
            return false;
        }, static_cast<int>(1.0f / kFrame));
        const std::vector<float> samples = audio.CapturedSamples();
        ASSERT_FALSE(samples.empty());
        double sum = 0.0;
        for (float s : samples) {
            sum += static_cast<double>(s) * s;
            loudest = std::max(loudest, std::abs(s));
        }
        if (second >= 1) quietest = std::min(quietest, static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size()))));
    }
    // Measured: 0.055 at the quietest, peaks of 0.57 (levels of full scale).
    EXPECT_GT(quietest, 0.02f) << "a second of play with hardly a sound";
    EXPECT_LT(loudest, 0.85f) << "the mix reaches the limiter";
}
