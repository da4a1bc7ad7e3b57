/*
 * Loads a small screen scene from JSON texts held in memory and gives tests a running engine to
 * drive it. SetUp registers the game's component types, loads the templates and the scene, finds
 * the UiRoot and runs one frame of zero length. A test then acts through `ui`, advances time with
 * Frames and reads the outcome through lookups by path below the canvas. The texts refer to one
 * another by template name and object path, so renaming an object means changing each reference to
 * it.
 */
#pragma once
// A scene of the game's screens built from content texts like the real one: a canvas with the HUD
// texts, the titles, the boss bar, the damage flash, the upgrade panel with its card template, the
// level-end panel with its statistics and the death screen. Frames run with an exact frame time.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Game/UiRoot.h"
#include "gameplay/GameTypes.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/ContentTestKit.h"
#include "platform/assets/SceneManager.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace screens_test {

// One star; the card template, whose star row is built from the star.
inline const char* kStar = R"({"type": "Template", "root": {"name": "Star", "components": [
  {"type": "RectTransform"}, {"type": "Image", "sprite": "★"}]}})";

// The card is inactive in the template. Its references are relative to the card: "#Title" is a
// child, and "#" alone is the root, which carries the Button. The icon and its background share
// one image, while the passive and weapon backgrounds are separate objects, so a test can tell
// which of them is shown.
inline const char* kCard = R"({"type": "Template", "root": {"name": "Card", "active": false,
 "components": [{"type": "RectTransform"}, {"type": "Button"},
   {"type": "UiPerkUpgradeButton", "title": "#Title", "description": "#Description",
    "level": "#Level", "icon": "#Icon", "iconBackground": "#Icon",
    "passivePerkBackground": "#Passive", "weaponPerkBackground": "#Weapon",
    "button": "#", "levelIndicator": "#Stars"}],
 "children": [
   {"name": "Passive", "components": [{"type": "Image"}]},
   {"name": "Weapon", "components": [{"type": "Image"}]},
   {"name": "Icon", "components": [{"type": "Image"}]},
   {"name": "Title", "components": [{"type": "Text"}]},
   {"name": "Description", "components": [{"type": "Text"}]},
   {"name": "Level", "components": [{"type": "Text"}]},
   {"name": "Stars", "components": [{"type": "UiStarLevelIndicator", "starsParent": "#Stars",
     "starTemplate": "templates/Star", "enabledColor": [1, 0.8, 0.2, 1]}]}]}})";

// Unlike the card, this icon has no separate row: "#" makes the icon itself the parent of its
// stars.
inline const char* kIcon = R"({"type": "Template", "root": {"name": "PerkIcon", "components": [
  {"type": "Image"}, {"type": "UiStarLevelIndicator", "starsParent": "#",
   "starTemplate": "templates/Star"}]}})";

// References here are full paths from the scene's root, such as "#UI/LevelEnd/Stats/Kills". The
// titles, boss bar and panels start inactive, so a test sees them appear. The flash image starts
// red with zero alpha, and the card and icon parents start empty, since their children are built
// from the templates.
inline const char* kScene = R"({"type": "Scene", "objects": [
  {"name": "UI", "components": [{"type": "Canvas"},
    {"type": "UiRoot", "hpDisplayer": "#UI/Hp", "xpDisplayer": "#UI/Xp", "upgradePanel": "#UI/Upgrades",
     "damageSplash": "#UI/Splash", "levelTitle": "#UI/LevelTitle", "waveTitle": "#UI/WaveTitle",
     "bossHpBar": "#UI/BossBar", "levelEndPanel": "#UI/LevelEnd", "deadPanel": "#UI/Dead"}],
   "children": [
     {"name": "Hp", "components": [{"type": "Text"}, {"type": "HpDisplayer", "text": "#UI/Hp"}]},
     {"name": "Xp", "components": [{"type": "Text"}, {"type": "XPDisplayer", "xpText": "#UI/Xp"}]},
     {"name": "Splash", "components": [{"type": "Image", "color": [1, 0, 0, 0]},
                                       {"type": "SplashScreenController", "image": "#UI/Splash"}]},
     {"name": "LevelTitle", "active": false,
      "components": [{"type": "Text"}, {"type": "UiPopupTitle", "text": "#UI/LevelTitle"}]},
     {"name": "WaveTitle", "active": false,
      "components": [{"type": "Text"}, {"type": "UiPopupTitle", "text": "#UI/WaveTitle"}]},
     {"name": "BossBar", "active": false, "components": [{"type": "UiProgressBar", "progress": "#UI/BossBar/Fill"}],
      "children": [{"name": "Fill", "components": [{"type": "Image", "imageType": "Filled"}]}]},
     {"name": "Upgrades", "active": false, "components": [{"type": "UpgradePanel", "buttonTemplate": "templates/Card",
       "buttonsParent": "#UI/Upgrades/Cards"}], "children": [{"name": "Cards"}]},
     {"name": "LevelEnd", "active": false,
      "components": [{"type": "UiLevelEndPanel", "title": "#UI/LevelEnd/Title", "statsDisplayer": "#UI/LevelEnd/Stats",
                     "continueButton": "#UI/LevelEnd/Continue"}],
      "children": [{"name": "Title", "components": [{"type": "Text", "text": "Level complete"}]},
                   {"name": "Continue", "components": [{"type": "RectTransform"}, {"type": "Button"}]},
                   {"name": "Stats", "components": [{"type": "GameStatsDisplayer", "kills": "#UI/LevelEnd/Stats/Kills",
                      "accuracyPercent": "#UI/LevelEnd/Stats/Accuracy", "headshotPercent": "#UI/LevelEnd/Stats/Headshots",
                      "iconListParent": "#UI/LevelEnd/Stats/Icons", "iconTemplate": "templates/PerkIcon"}],
                    "children": [{"name": "Kills", "components": [{"type": "Text"}]},
                                 {"name": "Accuracy", "components": [{"type": "Text"}]},
                                 {"name": "Headshots", "components": [{"type": "Text"}]},
                                 {"name": "Icons"}]}]},
     {"name": "Dead", "active": false, "components": [{"type": "UIBase"}]}
   ]}
]})";

// Setup failures are fatal asserts, and GoogleTest skips the test body after one, so tests may use
// `ui` without checking it.
class ScreensTest : public ::testing::Test {
protected:
    // Four such frames add up to exactly 1 second, with no rounding that could move the end of a
    // timer to the next frame.
    static constexpr float kFrame = 0.25f;  // exact in binary, so timers end on exact frames

    void SetUp() override {
        platform::Log::SetConsoleEnabled(false);
        // The types must be known before loading, because the content names components such as
        // UiRoot and HpDisplayer.
        Game::RegisterGameTypes();
        const std::vector<std::pair<std::string, std::string>> files{{"templates/Star", kStar},
                                                                     {"templates/Card", kCard},
                                                                     {"templates/PerkIcon", kIcon},
                                                                     {"scenes/Screens", kScene}};
        ASSERT_TRUE(platform::AssetDatabase::Current().LoadTexts(files)) << Errors();
        ASSERT_TRUE(platform::SceneManager::LoadSceneNow("scenes/Screens"));
        ui = engine.scene().FindObjectOfType<Game::UiRoot>();
        ASSERT_NE(ui, nullptr);
        // A frame of zero length lets the components start without any timer moving, so tests
        // count time from 0.
        engine.Frame(0.0f);  // Start
    }
    void TearDown() override { platform::Log::SetConsoleEnabled(true); }

    std::string Errors() const { return assets_test::LoadErrors(); }
    // Paths are relative to the canvas, as in "LevelEnd/Stats/Kills", and an empty path gives the
    // canvas itself. The object has to exist: a missing one is reported with its path, but the
    // expectation does not stop the function before the result is used.
    platform::GameObject& Object(const std::string& path) const {
        platform::GameObject* canvas = engine.scene().Find("UI");
        platform::Transform* found = !canvas        ? nullptr
                                     : path.empty() ? &canvas->transform()
                                                    : canvas->transform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found->gameObject();
    }
    // The same rule holds for the component, which has to be present on the object. The reference
    // points into the scene, so changes made through it reach the running game.
    template <class T>
    T& Get(const std::string& path) const {
        T* component = Object(path).GetComponent<T>();
        EXPECT_NE(component, nullptr) << path;
        return *component;
    }
    std::string TextOf(const std::string& path) const { return Get<platform::Text>(path).text; }
    bool Shown(const std::string& path) const { return Object(path).activeSelf(); }

    // A test whose timings do not fit quarter seconds can pass its own frame time, as the damage
    // flash tests do with 0.05.
    void Frames(int count, float frame = kFrame) {
        for (int i = 0; i < count; ++i)
            engine.Frame(frame);
    }

    // Mutable so that the const lookups can still hand out objects that a test may change.
    mutable platform::Engine engine;
    platform::CaptureLogSink log;
    // Owned by the scene; set in SetUp.
    Game::UiRoot* ui = nullptr;
};

}  // namespace screens_test
