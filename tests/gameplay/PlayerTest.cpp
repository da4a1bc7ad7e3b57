/*
 * Drives a hero's Player component through damage, regeneration, experience, perks, pickups and
 * reset, and checks the values, events and log lines that come out. The PlayerTest fixture
 * registers the types, loads small JSON documents, builds the hero from a template and writes the
 * Player events it listens to into one list of strings, so a test can compare their order across
 * events. Tests then call Player methods directly, or run engine frames where time or physics
 * matters. Tests that need other settings load extra documents and build a second hero in the same
 * scene. Haptics, platform, time scale and game statistics are reached through static calls, so
 * tests that change them put them back.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Core/CoreTypes.h"
#include "Core/Perk/PerkSet.h"
#include "Core/Perk/PerksHolder.h"
#include "Core/Perk/PlayerPerkData.h"
#include "Core/Perk/WeaponPerk.h"
#include "Game/GameStats/GameStatsManager.h"
#include "Game/Weapon/ProjectileWeaponData.h"
#include "Game/Weapon/WeaponController.h"
#include "gameplay/DamageReceiver.h"
#include "gameplay/HeroTypes.h"
#include "gameplay/Player.h"
#include "gameplay/VibrationManager.h"
#include "gameplay/XPCollectable.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/ContentTestKit.h"
#include "platform/assets/Documents.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/packages/haptics/Haptics.h"
#include "platform/packages/haptics/HookHapticsDevice.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Engine.h"

using Core::Perk::PerkSet;
using Core::Perk::PerksHolder;

namespace {

// The expected numbers below come from this layout: Body doubles a hit, so 10 becomes 20; Hidden
// is inactive when the hero is created; and Magnet's radius of 3 is the value a reset must
// restore. References starting with "#" point into the template itself.
const char* kHeroTemplate = R"({"type": "Template", "root": {
  "name": "Hero",
  "components": [
    {"type": "Player", "config": "configs/Hero", "perksHolder": "#", "magnetCollider": "#Magnet"},
    {"type": "PerksHolder"},
    {"type": "SphereCollider", "isTrigger": true, "radius": 0.5}
  ],
  "children": [
    {"name": "Magnet", "components": [{"type": "SphereCollider", "isTrigger": true, "radius": 3}]},
    {"name": "Body", "components": [{"type": "DamageReceiver", "damageMultiplier": 2}]},
    {"name": "Hidden", "active": false, "components": [{"type": "DamageReceiver"}]}
  ]}})";

// Base maximum health 100 plus the running total's default 100: MaxHp 200.
const char* kSettings = R"({"type": "PlayerSettingsConfig", "collectableMask": [9], "maxXps": "configs/Curve",
  "baseParameters": {"maxHealth": 100, "regenerationHitDelay": 5, "regenerationPerSec": 10}})";

// The other increments are written as 0 so that a perk level changes nothing but maximum health.
// The parameter record's own defaults are not zero, so they cannot stand in for "no change".
const char* kHealthPerkLevel = R"({"type": "PlayerPerkData", "upgradeParameters":
  {"damageMod": 0, "armor": 0, "maxHealth": %s, "movementSpeed": 0, "regenerationHitDelay": 0, "regenerationPerSec": 0}})";

// The number arrives as text and goes into the JSON unchanged. The filled text must stay below 512
// characters, because snprintf cuts off the rest and the document would no longer parse.
std::string HealthLevel(const char* maxHealth) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, kHealthPerkLevel, maxHealth);
    return buffer;
}

class PlayerTest : public assets_test::ContentTest {
protected:
    // The order matters: the types named in the documents are registered first, then the documents
    // are loaded, and only then can the template be instantiated.
    void SetUp() override {
        Game::RegisterHeroTypes();
        Game::RegisterCoreTypes();
        platform::RegisterPhysicsTypes();
        // Each path is the name by which other documents and the tests refer to an entry. The
        // order inside a PerkSet gives the levels: Health1 is level 1 and adds 10, Health2 is
        // level 2 and adds 15.
        const bool loaded = db().LoadTexts({
            {"configs/Curve", R"({"type": "XPListConfig", "xpLimits": [10, 20]})"},
            {"configs/Hero", kSettings},
            {"templates/Hero", kHeroTemplate},
            {"perks/Health1", HealthLevel("10")},
            {"perks/Health2", HealthLevel("15")},
            {"perks/Health",
             R"({"type": "PerkSet", "name": "Health", "perks": ["perks/Health1", "perks/Health2"]})"},
            {"perks/Big", HealthLevel("50")},
            {"perks/BigSet", R"({"type": "PerkSet", "name": "Big", "perks": ["perks/Big"]})"},
            {"weapons/Gun", R"({"type": "ProjectileWeaponData", "name": "Gun"})"},
        });
        // A fatal failure here makes googletest skip the test body, so a broken document is
        // reported with its load errors and not as a null pointer further on.
        ASSERT_TRUE(loaded) << Errors();
        hero = &platform::Instantiate(*db().Find<platform::Template>("templates/Hero")->root());
        player = hero->GetComponent<Player>();
        holder = hero->GetComponent<PerksHolder>();
        ASSERT_NE(player, nullptr);
        // The handlers are attached after the hero exists, so events raised during its creation
        // are not in the list. A test can therefore expect an exact list starting from its own
        // first action.
        player->HpValueChanged += [this](float hp) { events.push_back("Hp " + Number(hp)); };
        player->XpValueChanged += [this](float xp) { events.push_back("Xp " + Number(xp)); };
        player->LevelChanged += [this](int level) { events.push_back("Level " + std::to_string(level)); };
        player->DamageReceived += [this] { events.push_back("Damaged"); };
        player->PlayerDied += [this] { events.push_back("Died"); };
    }
    // The haptics device and the platform are static state that would carry over into the next
    // test. The vibration test's device also refers to a local vector of that test, so it must not
    // stay installed.
    void TearDown() override {
        platform::Haptics::SetDevice(nullptr);
        platform::Application::SetPlatform(platform::RuntimePlatform::Headless, false);
    }

    // std::to_string writes six decimals, so 12.5 comes as "12.500000" and is cut to "12.5", while
    // 150 is cut to "150." and then loses its point. The point stops the cutting before it reaches
    // the zeros of a whole number: 200 stays "200" and 0 stays "0".
    static std::string Number(float value) {
        std::string text = std::to_string(value);
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
        return text;
    }
    // Levels count from 1. The upgrade goes through the player's own factory and HandleUpgrade, so
    // both the holder's perk list and the running total change. A set path that was not loaded
    // gives a null pointer here.
    void Upgrade(const std::string& setPath, int level) {
        auto* set = db().Find<PerkSet>(setPath);
        player->HandleUpgrade(player->playerPerkFactory->CreatePerkUpgrade(*set->GetPerkByLevel(level)));
    }
    // An object on `layer` carrying an orb worth `value`, or no collectable at all.
    platform::GameObject& Orb(int layer, bool isOrb = true) {
        auto& orb = engine.scene().CreateObject("Orb");
        orb.SetLayer(layer);
        // The orb keeps the value it is created with, which the tests below count as 10
        // experience, just enough for the first level.
        if (isOrb) orb.AddComponent<XPCollectable>();
        orb.AddComponent<platform::SphereCollider>().SetIsTrigger(true);
        return orb;
    }

    // Nothing clears this between SetUp and a test, so a test that compares the full list of
    // errors also relies on the setup logging none.
    platform::CaptureLogSink log;
    platform::GameObject* hero = nullptr;
    Player* player = nullptr;
    PerksHolder* holder = nullptr;
    std::vector<std::string> events;
};

}  // namespace

TEST_F(PlayerTest, StartsAtLevelOneWithFullHealthOfBasePlusTheRunningTotal) {
    EXPECT_EQ(player->Level(), 1);
    EXPECT_EQ(player->Xp(), 0.0f);
    // The first entry of the curve [10, 20] is the cost of going from level 1 to level 2.
    EXPECT_EQ(player->MaxXp(), 10.0f);
    EXPECT_EQ(player->MaxHp(), 200.0f);
    EXPECT_EQ(player->Hp(), 200.0f);
    EXPECT_EQ(player->Hp01(), 1.0f);
    // This one is a product, not a sum like the health: base 1 times running total 1.
    EXPECT_EQ(player->DamageMod(), 1.0f);
}

TEST_F(PlayerTest, AHitLowersHealthAndRaisesHpThenDamageReceived) {
    player->TakeDamage(50);
    EXPECT_EQ(player->Hp(), 150.0f);
    EXPECT_FLOAT_EQ(player->Hp01(), 0.75f);
    EXPECT_EQ(events, (std::vector<std::string>{"Hp 150", "Damaged"}));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "<color=red>Received 50 damage</color>"));
    player->TakeDamage(12.5f);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "<color=red>Received 12.5 damage</color>"));
}

// The value is printed with the fewest digits that still identify the float, so 0.1f gives "0.1"
// and not its longer exact value. Very small and very large values switch to an exponent of at
// least two digits: 0.0001 is still plain, 0.00001 becomes "1E-05".
TEST_F(PlayerTest, TheDamageLogPrintsTheShortestFormOfTheValue) {
    const std::vector<std::pair<float, std::string>> cases = {
        {50.0f, "50"},           {12.5f, "12.5"},     {0.1f, "0.1"},       {1000.0f, "1000"},
        {123456.7f, "123456.7"}, {0.0001f, "0.0001"}, {0.00001f, "1E-05"}, {1e20f, "1E+20"},
        {1.5e15f, "1.5E+15"},    {-3.0f, "-3"},       {0.0f, "0"},
    };
    for (const auto& [value, text] : cases) {
        // The comparison below takes the whole list of messages, so those of the previous case
        // must go first. The hero is already dead after the hit of 1000, and later hits must still
        // log exactly one line each.
        log.Clear();
        player->TakeDamage(value);
        EXPECT_EQ(log.Texts(platform::LogLevel::Info),
                  (std::vector<std::string>{"<color=red>Received " + text + " damage</color>"}))
            << value;
    }
}

TEST_F(PlayerTest, DeathIsRaisedAtEveryHitThatLeavesNoHealth) {
    // 500 against 200 health stops at 0 and does not go to -300.
    player->TakeDamage(500);
    EXPECT_EQ(player->Hp(), 0.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"Hp 0", "Damaged", "Died"}));
    events.clear();
    // A hero already at 0 goes through the full sequence again. A PlayerDied handler must
    // therefore cope with more than one call.
    player->TakeDamage(5);
    EXPECT_EQ(events, (std::vector<std::string>{"Hp 0", "Damaged", "Died"}));
}

TEST_F(PlayerTest, HitsReachTheHeroThroughItsActiveDamageReceiversWithTheirMultiplier) {
    // Body multiplies by 2 before the hit arrives: 200 - 10 × 2 = 180.
    hero->transform().Find("Body")->gameObject().GetComponent<DamageReceiver>()->ReceiveDamage(10);
    EXPECT_EQ(player->Hp(), 180.0f);
    // A receiver under an inactive object at creation was not wired.
    hero->transform().Find("Hidden")->gameObject().GetComponent<DamageReceiver>()->ReceiveDamage(10);
    EXPECT_EQ(player->Hp(), 180.0f);
}

TEST_F(PlayerTest, AHitAsksForAStrongVibration) {
    platform::Application::SetPlatform(platform::RuntimePlatform::Android, true);
    auto device = std::make_unique<platform::HookHapticsDevice>();
    std::vector<int> amplitudes;
    // The lambda holds a reference to the local vector, so the device may only be used while this
    // test runs.
    device->vibrate = [&](int, int amplitude) { amplitudes.push_back(amplitude); };
    platform::Haptics::SetDevice(std::move(device));
    engine.scene().CreateObject("Vibration").AddComponent<VibrationManager>();  // no config: nothing plays
    player->TakeDamage(1);
    EXPECT_TRUE(amplitudes.empty());

    ASSERT_TRUE(db().LoadTexts({{"configs/Vibration", R"({"type": "VibrationConfiguration"})"}}));
    ASSERT_TRUE(db().LoadTexts({{"templates/Vibration", R"({"type": "Template", "root": {"name": "V",
        "components": [{"type": "VibrationManager", "config": "configs/Vibration"}]}})"}}));
    platform::Destroy(VibrationManager::Instance()->gameObject());
    // Destroying is a request that is carried out later. The frame lets the old manager go before
    // the next one is created, so that Instance() can be the one with a configuration.
    engine.Frame(0.02f);
    platform::Instantiate(*db().Find<platform::Template>("templates/Vibration")->root());
    player->TakeDamage(1);
    // 255 is the top of Android's amplitude range. The single entry also shows that the earlier
    // hit, made without a configuration, left nothing queued.
    EXPECT_EQ(amplitudes, (std::vector<int>{255}));
}

TEST_F(PlayerTest, RegenerationStartsAfterTheHitDelayAndStopsAtFullHealthWithoutEvents) {
    // Moves game time off zero, so the hit time differs from a time that was never set.
    engine.Frame(0.1f);
    player->TakeDamage(100);  // at game time 0.1
    events.clear();
    const float hitTime = platform::Time::time();
    // The loops compare game time and do not count frames, because adding 0.1 again and again in
    // single precision drifts away from the exact sum.
    while (platform::Time::time() - hitTime < 4.0f)
        engine.Frame(0.1f);
    EXPECT_EQ(player->Hp(), 100.0f);  // four seconds on: nothing regained
    // The last step starts below 4.95 and adds 0.05, so the loop ends just short of the five
    // second delay, where health must still be unchanged.
    while (platform::Time::time() - hitTime < 4.95f)
        engine.Frame(0.05f);
    EXPECT_EQ(player->Hp(), 100.0f);
    while (platform::Time::time() - hitTime < 5.0f)
        engine.Frame(0.05f);
    engine.Frame(0.1f);  // from five seconds on, 10 per second
    EXPECT_GT(player->Hp(), 100.0f);
    // The loop above can end up to 0.05 s past the delay and one more frame adds 0.1 s, so about
    // 1.5 health can be regained at 10 per second. The limit of 3 leaves room for rounding while
    // still catching a payout for the whole wait.
    EXPECT_LE(player->Hp(), 103.0f);
    // Twenty seconds at 10 per second would give 200, twice what is missing, so the cap has to
    // act.
    for (int i = 0; i < 200; ++i)
        engine.Frame(0.1f);
    EXPECT_EQ(player->Hp(), 200.0f);  // capped
    EXPECT_EQ(player->Hp01(), 1.0f);
    // Regained health raises no HpValueChanged, so a display that must follow it has to read Hp()
    // itself.
    EXPECT_TRUE(events.empty());
}

TEST_F(PlayerTest, ThePauseAfterAHitDoesNotCountTowardsTheRegenerationDelay) {
    engine.Frame(0.1f);
    player->TakeDamage(100);
    // With a time scale of 0, frames still run but game time stands still. The delay is measured
    // in game time, so these ten seconds must not count.
    platform::Time::SetTimeScale(0.0f);
    for (int i = 0; i < 100; ++i)
        engine.Frame(0.1f);  // ten seconds of real time behind a pause panel
    platform::Time::SetTimeScale(1.0f);
    for (int i = 0; i < 40; ++i)
        engine.Frame(0.1f);  // four seconds of play since the hit
    EXPECT_EQ(player->Hp(), 100.0f);
    // Brings the play time since the hit to about 5.2 s. The two frames beyond the delay cover
    // rounding in the summed frame times.
    for (int i = 0; i < 12; ++i)
        engine.Frame(0.1f);
    EXPECT_GT(player->Hp(), 100.0f);
}

TEST_F(PlayerTest, RegenerationFollowsTheBaseValuesNotTheRunningTotal) {
    // Base values away from the record's defaults (a delay of 5 s, 10 per second), which the running
    // total starts with.
    ASSERT_TRUE(
        db().LoadTexts({{"configs/QuickHero", R"({"type": "PlayerSettingsConfig", "maxXps": "configs/Curve",
            "baseParameters": {"maxHealth": 100, "regenerationHitDelay": 1, "regenerationPerSec": 4}})"},
                        {"templates/QuickHero", R"({"type": "Template", "root": {"name": "Quick",
            "components": [{"type": "Player", "config": "configs/QuickHero"}]}})"}}));
    auto* quick = platform::Instantiate(*db().Find<platform::Template>("templates/QuickHero")->root())
                      .GetComponent<Player>();
    // Maximum health is again 100 + 100, so this leaves 100, and the amount above 100 is what was
    // regained.
    quick->TakeDamage(100);
    // 0.125 is exact in binary, so twelve frames make exactly 1.5 s. A hero using the running
    // total's delay of 5 s would have regained nothing by then.
    for (int i = 0; i < 12; ++i)
        engine.Frame(0.125f);  // 1.5 s: past the base delay, not the running total's
    const float regained = quick->Hp() - 100.0f;
    EXPECT_GT(regained, 0.0f);
    engine.Frame(0.25f);
    // 0.25 s × 4 = 1. The running total's rate of 10 would give 2.5 here.
    EXPECT_NEAR(quick->Hp() - 100.0f - regained, 1.0f, 1e-3f);  // 4 per second
}

TEST_F(PlayerTest, RegenerationPerFrameIsTheFrameTimeTimesTheRate) {
    player->TakeDamage(100);
    // About one second of regeneration brings health to roughly 110, far enough from the cap of
    // 200 that the next frame is not cut short.
    for (int i = 0; i < 60; ++i)
        engine.Frame(0.1f);  // 6 s: well past the delay
    const float before = player->Hp();
    engine.Frame(0.25f);
    // 0.25 s × 10 = 2.5.
    EXPECT_NEAR(player->Hp() - before, 2.5f, 1e-3f);
    platform::Time::SetTimeScale(0.0f);  // paused: the frame has no game time
    const float paused = player->Hp();
    engine.Frame(0.25f);
    EXPECT_EQ(player->Hp(), paused);
    platform::Time::SetTimeScale(1.0f);
}

TEST_F(PlayerTest, OneGainRaisesEveryLevelInOrderBeforeTheExperience) {
    // 35 pays 10 for level 2 and leaves 25, then pays 20 for level 3 and leaves 5. The next level
    // costs 20 again, so the chain ends and the experience is reported once, with the remainder.
    player->AddXp(35);
    EXPECT_EQ(events, (std::vector<std::string>{"Level 2", "Level 3", "Xp 5"}));
    EXPECT_EQ(player->Level(), 3);
    EXPECT_EQ(player->Xp(), 5.0f);
    EXPECT_EQ(player->MaxXp(), 20.0f);  // past the end: the last entry again
    events.clear();
    player->AddXp(0);
    EXPECT_EQ(events, (std::vector<std::string>{"Xp 5"}));
}

TEST_F(PlayerTest, AGainOfZeroStillReportsTheExperience) {
    player->AddXp(0);
    EXPECT_EQ(events, (std::vector<std::string>{"Xp 0"}));
}

TEST_F(PlayerTest, ALevelUpHandlerRunsBeforeTheGainGoesOn) {
    std::vector<float> seen;
    // The cost is taken before the event is raised: the handler sees 35 - 10 = 25 at level 2 and
    // 25 - 20 = 5 at level 3. The second cost is not taken until the first handler has returned.
    player->LevelChanged += [&](int) { seen.push_back(player->Xp()); };
    player->AddXp(35);
    EXPECT_EQ(seen, (std::vector<float>{25.0f, 5.0f}));
}

TEST_F(PlayerTest, AGainTooLargeToPayForALevelStopsWithAnErrorInsteadOfLoopingForEver) {
    // Floats near 1e10 are 1024 apart, so taking away 10 rounds back to the same value and a loop
    // that waits for the experience to fall would never end. The gain itself is kept and reported;
    // only the level is refused.
    player->AddXp(1e10f);  // 1e10 - 10 is 1e10 again in single precision
    EXPECT_EQ(player->Level(), 1);
    EXPECT_EQ(log.Texts(platform::LogLevel::Error),
              (std::vector<std::string>{"Experience 10000000000 is too large to pay for level 2 with 10"}));
    EXPECT_EQ(events, (std::vector<std::string>{"Xp 10000000000"}));
}

// NaN must be turned away before any arithmetic, because a sum or difference with NaN is NaN again
// and health or experience would never recover. Each of the three refused calls logs one error and
// raises no event.
TEST_F(PlayerTest, ANonFiniteGainOrDamageIsIgnoredWithAnError) {
    player->AddXp(std::numeric_limits<float>::infinity());
    player->AddXp(std::numeric_limits<float>::quiet_NaN());
    player->TakeDamage(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(player->Level(), 1);
    EXPECT_EQ(player->Xp(), 0.0f);
    EXPECT_EQ(player->Hp(), 200.0f);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 3);
    player->TakeDamage(std::numeric_limits<float>::infinity());  // an infinite hit still kills
    EXPECT_EQ(player->Hp(), 0.0f);
}

TEST_F(PlayerTest, ACurveOfZeroCostsStopsAfterABoundedNumberOfLevels) {
    ASSERT_TRUE(
        db().LoadTexts({{"configs/Free", R"({"type": "XPListConfig", "xpLimits": [10, 0]})"},
                        {"configs/FreeHero", R"({"type": "PlayerSettingsConfig", "maxXps": "configs/Free"})"},
                        {"templates/FreeHero", R"({"type": "Template", "root": {"name": "Free",
                                  "components": [{"type": "Player", "config": "configs/FreeHero"}]}})"}}));
    auto* free = platform::Instantiate(*db().Find<platform::Template>("templates/FreeHero")->root())
                     .GetComponent<Player>();
    int levelUps = 0;
    free->LevelChanged += [&](int) { ++levelUps; };
    // The 10 pays for level 2 and leaves 0. From there the last entry, 0, is the cost of each
    // further level, and 0 experience always covers it. Only the cap ends the chain, at 1 + 1000 =
    // 1001.
    free->AddXp(10);
    EXPECT_EQ(levelUps, 1000);
    EXPECT_EQ(free->Level(), 1001);
    EXPECT_TRUE(log.Contains(
        platform::LogLevel::Error,
        "Experience curve gives more than 1000 levels for one gain; its entries must be above 0"));
}

TEST_F(PlayerTest, AFiniteChainPastTheCapStopsThereSayingSoAndKeepsTheRest) {
    ASSERT_TRUE(db().LoadTexts(
        {{"configs/Cheap", R"({"type": "XPListConfig", "xpLimits": [1]})"},
         {"configs/CheapHero", R"({"type": "PlayerSettingsConfig", "maxXps": "configs/Cheap"})"},
         {"templates/CheapHero", R"({"type": "Template", "root": {"name": "Cheap",
                                  "components": [{"type": "Player", "config": "configs/CheapHero"}]}})"}}));
    auto* cheap = platform::Instantiate(*db().Find<platform::Template>("templates/CheapHero")->root())
                      .GetComponent<Player>();
    // At a cost of 1 each, 1500 would buy 1500 levels. The cap stops after 1000, and the unspent
    // 500 stays in Xp(). The error differs from the one for a curve of zero costs, because this
    // chain would have ended by itself.
    cheap->AddXp(1500);
    EXPECT_EQ(cheap->Level(), 1001);
    EXPECT_EQ(cheap->Xp(), 500.0f);
    EXPECT_EQ(
        log.Texts(platform::LogLevel::Error),
        (std::vector<std::string>{
            "Experience gain stopped at the cap of 1000 levels at once; 500 experience is kept for later"}));
}

TEST_F(PlayerTest, AHeroWithoutSettingsNeverLevelsUpEvenOnTheLargestGain) {
    auto& object = engine.scene().CreateObject("Bare");
    Player& bare = object.AddComponent<Player>();
    // This gain is as large as the limit that an empty curve reports as MaxXp in the next test.
    // Comparing sizes alone could take it for enough, so a hero without a curve has to be ruled
    // out separately.
    bare.AddXp(std::numeric_limits<float>::max());
    EXPECT_EQ(bare.Level(), 1);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
}

TEST_F(PlayerTest, AnEmptyCurveNeverLevelsUp) {
    ASSERT_TRUE(
        db().LoadTexts({{"configs/Flat", R"({"type": "XPListConfig"})"},
                        {"configs/FlatHero", R"({"type": "PlayerSettingsConfig", "maxXps": "configs/Flat"})"},
                        {"templates/FlatHero", R"({"type": "Template", "root": {"name": "Flat",
                                  "components": [{"type": "Player", "config": "configs/FlatHero"}]}})"}}));
    auto* flat = platform::Instantiate(*db().Find<platform::Template>("templates/FlatHero")->root())
                     .GetComponent<Player>();
    flat->AddXp(1e30f);
    EXPECT_EQ(flat->Level(), 1);
    // The largest finite float stands for a level that cannot be reached.
    EXPECT_EQ(flat->MaxXp(), 3.4028235e38f);
}

TEST_F(PlayerTest, HealthStaysTheSameFractionWhenTheMaximumRises) {
    player->TakeDamage(100);     // 100 of 200
    Upgrade("perks/BigSet", 1);  // +50 maximum health
    EXPECT_EQ(player->MaxHp(), 250.0f);
    // 100 of 200 is one half, and one half of 250 is 125.
    EXPECT_EQ(player->Hp(), 125.0f);
    // Both events come from the hit. Health moved from 100 to 125 without an HpValueChanged.
    EXPECT_TRUE(events.size() == 2u);  // the upgrade itself raises nothing
}

TEST_F(PlayerTest, AHeroParameterPerkAddsTheIncrementOfEachLevelOnce) {
    Upgrade("perks/Health", 1);
    EXPECT_EQ(player->upgradeParameters().maxHealth, 110.0f);
    Upgrade("perks/Health", 2);
    // The levels hold increments, not totals. Applying level 1 again together with level 2 would
    // give 135.
    EXPECT_EQ(player->upgradeParameters().maxHealth, 125.0f);  // +10, then +15
    // The second upgrade raises the perk already held under that name and adds no second entry.
    ASSERT_EQ(holder->GetPerks()->size(), 1u);
    EXPECT_EQ(holder->GetLevelByName("Health"), 2);
    EXPECT_TRUE(holder->IsPerkOnMaxLevel("Health"));
}

TEST_F(PlayerTest, ThePerkFactoryNamesTheUpgradeAfterItsDataAndAppliesTheFirstLevelAtCreation) {
    auto* level1 = db().Find<PerkSet>("perks/Health")->GetPerkByLevel(1);
    const Core::Perk::PerkUpgrade upgrade = player->playerPerkFactory->CreatePerkUpgrade(*level1);
    EXPECT_EQ(upgrade.name, "Health");
    EXPECT_EQ(upgrade.data, level1);
    EXPECT_EQ(upgrade.perkFactory, player->playerPerkFactory.get());
    // Create() has a side effect: it applies level 1 to the player at once, even if the returned
    // perk is never put into a holder. It must not be called just to look at a perk.
    const std::shared_ptr<Core::Perk::IPerk> perk = upgrade.Create();
    ASSERT_NE(perk, nullptr);
    EXPECT_EQ(perk->Name(), "Health");
    EXPECT_EQ(perk->Level(), 1);
    EXPECT_EQ(perk->MaxLevel(), 2);
    EXPECT_EQ(player->upgradeParameters().maxHealth,
              110.0f);  // made outside the holder, applied all the same
}

TEST_F(PlayerTest, PicksUpOrbsOnItsCollectableLayersAndDestroysOtherCollectablesThere) {
    auto& orb = Orb(9);
    // The trigger callback is called directly, so each case depends on the layer and the component
    // alone and not on positions or physics.
    player->OnTriggerEnter(*orb.GetComponent<platform::SphereCollider>());
    EXPECT_EQ(player->Xp(), 0.0f);  // 10 is exactly the first level's need
    EXPECT_EQ(player->Level(), 2);
    EXPECT_TRUE(orb.isDestroyRequested());

    // Layer 3 is not in the hero's collectableMask of [9], so the orb is left alone although it is
    // a collectable.
    auto& elsewhere = Orb(3);
    player->OnTriggerEnter(*elsewhere.GetComponent<platform::SphereCollider>());
    EXPECT_FALSE(elsewhere.isDestroyRequested());
    EXPECT_EQ(player->Level(), 2);

    struct Chest : Collectable {
        CollectableType Type() const override { return CollectableType::Chest; }
    };
    auto& chest = Orb(9, false);
    chest.AddComponent<Chest>();
    player->OnTriggerEnter(*chest.GetComponent<platform::SphereCollider>());
    // A collectable that is not experience is used up all the same, but changes neither level nor
    // experience.
    EXPECT_TRUE(chest.isDestroyRequested());
    EXPECT_EQ(player->Level(), 2);
    EXPECT_EQ(player->Xp(), 0.0f);

    auto& plain = Orb(9, false);  // on the layer, but not a collectable at all
    player->OnTriggerEnter(*plain.GetComponent<platform::SphereCollider>());
    EXPECT_FALSE(plain.isDestroyRequested());
}

TEST_F(PlayerTest, AnOrbTouchingTheHeroInThePhysicsStepIsCollectedOnce) {
    auto& orb = Orb(9);
    // At 0.2 the orb lies inside the hero's own sphere of 0.5 and also inside the magnet's sphere
    // of 3. Two frames give a second contact the chance to count, which would show as more than
    // one "Xp" event.
    orb.transform().SetPosition({0.2f, 0, 0});
    engine.Frame(0.02f);
    engine.Frame(0.02f);
    EXPECT_EQ(player->Level(), 2);
    EXPECT_EQ(events, (std::vector<std::string>{"Level 2", "Xp 0"}));
}

TEST_F(PlayerTest, CollectXpAddsTheOrbsValueWithoutDestroyingIt) {
    auto& orb = Orb(9);
    // Removing the orb is left to the caller. OnTriggerEnter does it, and code that calls
    // CollectXp alone has to do it too, or the same orb can pay again.
    player->CollectXp(*orb.GetComponent<XPCollectable>());
    EXPECT_EQ(player->Level(), 2);
    EXPECT_FALSE(orb.isDestroyRequested());
}

TEST_F(PlayerTest, ResetStateGivesANewLevelsHeroWithoutRaisingEvents) {
    Upgrade("perks/BigSet", 1);
    // 15 buys level 2 and leaves 5, so both the level and the experience differ from their
    // starting values before the reset.
    player->AddXp(15);
    engine.Frame(0.5f);
    player->TakeDamage(60);  // after game time has passed, so the hit time is not 0
    auto* magnet = hero->transform().Find("Magnet")->gameObject().GetComponent<platform::SphereCollider>();
    magnet->SetRadius(7.0f);
    events.clear();
    const float lastHit = player->lastHitTime();
    ASSERT_GT(lastHit, 0.0f);

    player->ResetState();
    EXPECT_EQ(player->Level(), 1);
    EXPECT_EQ(player->Xp(), 0.0f);
    EXPECT_EQ(player->MaxHp(), 200.0f);  // the running total starts again from the defaults
    // Full health is measured against the new maximum, not the 250 reached with the perk.
    EXPECT_EQ(player->Hp(), 200.0f);
    EXPECT_EQ(magnet->radius(), 3.0f);
    EXPECT_TRUE(holder->GetPerks()->empty());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(player->lastHitTime(), lastHit);  // not reset: regeneration still waits for the delay
}

TEST_F(PlayerTest, TheStatisticsHoldTheHerosPerkListFromTheStartAndAfterEachReset) {
    auto& stats = Game::GameStats::GameStatsManager::Instance();
    stats.Reset();
    engine.Frame(0.02f);  // the scene starts
    EXPECT_EQ(stats.GetStats().playerPerks, holder->GetPerks());
    // Resetting the statistics drops the list, and only the player's ResetState puts it back. When
    // both are reset, the statistics must therefore come first.
    stats.Reset();
    EXPECT_EQ(stats.GetStats().playerPerks, nullptr);
    player->ResetState();
    EXPECT_EQ(stats.GetStats().playerPerks, holder->GetPerks());
    Upgrade("perks/Health", 1);
    EXPECT_EQ(stats.GetStats().playerPerks->size(), 1u);  // the list itself, not a copy
    // The statistics are shared by the whole program and would otherwise still hold this hero's
    // list when the next test begins.
    stats.Reset();
}

TEST_F(PlayerTest, ResetDestroysTheWeaponsOfTheHero) {
    auto& weaponObject = engine.scene().CreateObject("Gun");
    auto& controller = weaponObject.AddComponent<Game::Weapon::WeaponController>();
    auto* gun = db().Find<Game::Weapon::ProjectileWeaponData>("weapons/Gun");
    controller.Setup(*gun);
    // The perk refers to the controller, while the weapon's object belongs to the scene. Emptying
    // the perk list would therefore not remove the weapon; the reset has to ask for its
    // destruction.
    holder->GetPerks()->push_back(std::make_shared<Core::Perk::WeaponPerk>(&controller));
    player->ResetState();
    EXPECT_TRUE(weaponObject.isDestroyRequested());
}

TEST_F(PlayerTest, WeaponsGetTheHerosDamageMultiplierOnUpgrades) {
    ASSERT_TRUE(db().LoadTexts(
        {{"perks/Strength", R"({"type": "PlayerPerkData", "upgradeParameters":
        {"damageMod": 0.5, "armor": 0, "maxHealth": 0, "movementSpeed": 0, "regenerationHitDelay": 0, "regenerationPerSec": 0}})"},
         {"perks/StrengthSet", R"({"type": "PerkSet", "name": "Strength", "perks": ["perks/Strength"]})"}}));
    auto& weaponObject = engine.scene().CreateObject("Gun");
    auto& controller = weaponObject.AddComponent<Game::Weapon::WeaponController>();
    // The weapon has to be in the holder's list before the upgrade, since that list is the only
    // link between the hero and this controller.
    holder->GetPerks()->push_back(std::make_shared<Core::Perk::WeaponPerk>(&controller));
    Upgrade("perks/StrengthSet", 1);
    EXPECT_FLOAT_EQ(player->DamageMod(), 1.5f);
    // 1 + 0.5 = 1.5, handed on to the weapon as part of the upgrade with no further call.
    EXPECT_FLOAT_EQ(controller.damageMod(), 1.5f);
}

TEST_F(PlayerTest, TheDamageMultiplierIsTheBaseTimesTheRunningTotal) {
    ASSERT_TRUE(
        db().LoadTexts({{"configs/StrongHero", R"({"type": "PlayerSettingsConfig", "maxXps": "configs/Curve",
            "baseParameters": {"damageMod": 2}})"},
                        {"templates/StrongHero", R"({"type": "Template", "root": {"name": "Strong",
            "components": [{"type": "Player", "config": "configs/StrongHero"}]}})"}}));
    auto* strong = platform::Instantiate(*db().Find<platform::Template>("templates/StrongHero")->root())
                       .GetComponent<Player>();
    EXPECT_FLOAT_EQ(strong->DamageMod(), 2.0f);
    Core::HeroParameters increment;
    increment.damageMod = 0.5f;
    // A new HeroParameters starts with defaults that are not zero, and as an increment those would
    // be added to the running total. These fields are cleared so that they add nothing.
    increment.maxHealth = 0.0f;
    increment.movementSpeed = 0.0f;
    increment.regenerationHitDelay = 0.0f;
    increment.regenerationPerSec = 0.0f;
    strong->UpgradeParameters(increment);
    EXPECT_FLOAT_EQ(strong->DamageMod(), 3.0f);  // 2 × (1 + 0.5)
}
