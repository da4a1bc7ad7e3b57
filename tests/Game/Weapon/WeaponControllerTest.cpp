/*
 * Steps weapons through chosen frame times and compares when they fire, which shots are silent,
 * what they log and which events they raise with worked-out values. The fixture loads a
 * description from JSON text and gives the weapon a factory of recording charges before Setup;
 * Fire then runs engine frames with the firing step after each. A fired charge appends its game
 * time to the list held by the factory, and the tests read that list back. Shots follow scaled
 * game time, while the gap between repeated warnings follows real time.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Game/Weapon/ChargeController.h"
#include "Game/Weapon/CombatTestKit.h"
#include "Game/Weapon/IChargeFactory.h"
#include "Game/Weapon/MeleeWeaponData.h"
#include "Game/Weapon/WeaponController.h"

using namespace combat_test;
using namespace Game::Weapon;

namespace {

struct Shot {
    float time;
    bool silent;
};

// A charge that notes when it was launched and whether it was silent.
class RecordingCharge : public ChargeController {
public:
    // Inside this class the plain name ChargeData means the method, so the type has to be written
    // with its namespace.
    const Game::Weapon::ChargeData* ChargeData() const override { return data; }
    void SetChargeData(const Game::Weapon::ChargeData& chargeData) override { data = &chargeData; }
    void FireInternal() override { shots->push_back({platform::Time::time(), Silent()}); }
    const Game::Weapon::ChargeData* data = nullptr;
    std::vector<Shot>* shots = nullptr;
};

// Puts each charge on a new object and owns the list they all write to. A charge gets the list's
// address before it is returned, because FireInternal writes through that pointer; the factory has
// to outlive the firing.
class RecordingFactory : public IChargeFactory {
public:
    explicit RecordingFactory(platform::Scene& scene) : _scene(scene) {}
    ChargeController* CreateCharge(const Game::Weapon::ChargeData& chargeData) override {
        auto& charge = _scene.CreateObject("Charge").AddComponent<RecordingCharge>();
        charge.SetChargeData(chargeData);
        charge.shots = &shots;
        return &charge;
    }
    std::vector<Shot> shots;

private:
    platform::Scene& _scene;
};

class WeaponControllerTest : public CombatTest {
protected:
    // The values are pasted into the JSON as they stand, so they must be comma-separated members
    // without a trailing comma. The counter gives each call its own path, weapons/W1, then
    // weapons/W2, so a second weapon in a test does not reload the first one's description.
    WeaponController& Weapon(const std::string& values) {
        Load({{"weapons/W" + std::to_string(++_count),
               R"({"type": "MeleeWeaponData", "name": "Gun", )" + values + "}"}});
        auto& weapon = engine.scene().CreateObject("Weapon").AddComponent<WeaponController>();
        weapon.chargeFactory = &factory;
        weapon.Setup(Data<MeleeWeaponData>("weapons/W" + std::to_string(_count)));
        return weapon;
    }
    // Frames of `frameTime`, the weapon's firing step after each, as its perk holder runs it.
    void Fire(WeaponController& weapon, float seconds, float frameTime = 0.125f) {
        // Adding a half rounds to the nearest count, so a quotient a hair under a whole number
        // loses no frame: 6.5 / 0.125 gives 52. The seconds are unscaled; at a time scale of 3 a
        // frame of 1/3 s advances the game by 1 s.
        const int frames = static_cast<int>(seconds / frameTime + 0.5f);
        for (int i = 0; i < frames; ++i) {
            engine.Frame(frameTime);
            weapon.ProcessFiring();
        }
    }
    std::vector<float> Times() const {
        std::vector<float> times;
        for (const Shot& s : factory.shots)
            times.push_back(s.time);
        return times;
    }

    RecordingFactory factory{engine.scene()};
    int _count = 0;
};

TEST_F(WeaponControllerTest, WaitsOneReloadThenFiresAtMostOncePerShotDelayAndReloadsWhenEmpty) {
    WeaponController& weapon = Weapon(R"("shotDelay": 0.5, "charges": 3, "reloadTime": 2)");
    Fire(weapon, 6.5f);
    // Three shots 0.5 s apart from 2.0 empty the magazine at 3.0, and the reload of 2 s counts
    // from that last shot, so the next magazine opens at 5.0. Steps of 0.125 s are exact in
    // binary, which lets the floats be compared for equality.
    EXPECT_EQ(Times(), (std::vector<float>{2.0f, 2.5f, 3.0f, 5.0f, 5.5f, 6.0f}));
    for (const Shot& s : factory.shots)
        EXPECT_FALSE(s.silent);
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 0);
}

TEST_F(WeaponControllerTest, AZeroShotDelayEmptiesTheMagazineInOneFrameWithOnlyTheFirstChargeLoud) {
    WeaponController& weapon = Weapon(R"("shotDelay": 0, "charges": 4, "reloadTime": 1)");
    Fire(weapon, 1.0f);
    ASSERT_EQ(factory.shots.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(factory.shots[i].time, 1.0f);
        EXPECT_EQ(factory.shots[i].silent, i != 0);
    }
    EXPECT_TRUE(weapon.isReloading()) << "the reload starts in the same call";
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 0);
}

TEST_F(WeaponControllerTest, ALongFrameFiresEveryChargeItSpansAndWarns) {
    // Frames of 1 s of game time: real frames are capped at 1/3 s, so the time scale stretches them.
    WeaponController& weapon = Weapon(R"("shotDelay": 0.3, "charges": 10, "reloadTime": 1)");
    platform::Time::SetTimeScale(3.0f);
    Fire(weapon, 1.0f / 3.0f, 1.0f / 3.0f);
    EXPECT_EQ(factory.shots.size(), 1u) << "the refill's frame fires one";
    Fire(weapon, 1.0f / 3.0f, 1.0f / 3.0f);
    ASSERT_EQ(factory.shots.size(), 4u) << "1 s after it: three delays of 0.3 s, the remainder dropped";
    EXPECT_FALSE(factory.shots[1].silent);
    EXPECT_TRUE(factory.shots[2].silent);
    EXPECT_TRUE(factory.shots[3].silent);
    EXPECT_EQ(log.Texts(platform::LogLevel::Warning),
              std::vector<std::string>{"Weapon: Gun; 3 charges at one frame"});
}

TEST_F(WeaponControllerTest, OnASlowDeviceEachWeaponSaysItFiredSeveralChargesOnceInTenSecondsOfRealTime) {
    // Frames of 1/3 s of real time, 1 s of game time: three charges every frame. Two rifles of the same
    // name (two enemies' weapons) count as one weapon.
    const std::string many = R"("shotDelay": 0.3, "charges": 100000, "reloadTime": 0.1)";
    // This test runs well under a hundred frames, so a magazine of 100000 cannot run out and no
    // reload breaks up the three charges a frame.
    WeaponController& gun = Weapon(many);
    Load({{"weapons/Rifle", R"({"type": "MeleeWeaponData", "name": "Rifle", )" + many + "}"}});
    std::vector<WeaponController*> weapons{&gun};
    for (int i = 0; i < 2; ++i) {
        auto& rifle = engine.scene().CreateObject("Rifle").AddComponent<WeaponController>();
        rifle.chargeFactory = &factory;
        rifle.Setup(Data<MeleeWeaponData>("weapons/Rifle"));
        weapons.push_back(&rifle);
    }
    platform::Time::SetTimeScale(3.0f);
    auto play = [&](float realSeconds) {
        for (int i = 0; i < static_cast<int>(realSeconds * 3.0f + 0.5f); ++i) {
            engine.Frame(1.0f / 3.0f);
            for (WeaponController* weapon : weapons)
                weapon->ProcessFiring();
        }
    };
    // Matches the whole text, so a warning with another number of charges counts for neither name
    // and shows up in the total below.
    auto said = [&](const std::string& name) {
        int count = 0;
        for (const std::string& text : log.Texts(platform::LogLevel::Warning))
            count += text == "Weapon: " + name + "; 3 charges at one frame";
        return count;
    };
    play(1.0f);
    EXPECT_EQ(said("Gun"), 1) << "the first time, at once";
    EXPECT_EQ(said("Rifle"), 1);
    play(9.0f);
    EXPECT_EQ(said("Gun"), 1) << "not again within ten seconds";
    EXPECT_EQ(said("Rifle"), 1);
    // Real time now runs from 10 s to 18 s. The first warning fell within the first second, so its
    // ten seconds end by about 11 s, and a third warning is not due before 20 s.
    play(8.0f);
    EXPECT_EQ(said("Gun"), 2) << "once more in the next ten";
    EXPECT_EQ(said("Rifle"), 2);
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 4) << "every warning is one of these";

    // Paused, nothing fires while real time runs on: the first frame of play after the pause, ten real
    // seconds after the last warning, says it again.
    platform::Time::SetTimeScale(0.0f);
    // Moves real time from 18 s to 21 s while the game clock stands still.
    play(3.0f);
    EXPECT_EQ(said("Gun"), 2);
    platform::Time::SetTimeScale(3.0f);
    play(1.0f / 3.0f);
    EXPECT_EQ(said("Gun"), 3);
    EXPECT_EQ(said("Rifle"), 3);
}

TEST_F(WeaponControllerTest, ADelayOfTwoSecondsOrMoreFiresOneFrameAfterTheRefill) {
    struct Case {
        float shotDelay;
        float firstShot;
    };
    // The reload of 1 s ends on the eighth frame of 0.125 s. A delay of 1.5 s fires right there,
    // at 1.0; delays of 2.0 and 2.5 s fire on the ninth, at 1.125.
    for (const Case c : {Case{1.5f, 1.0f}, Case{2.0f, 1.125f}, Case{2.5f, 1.125f}}) {
        factory.shots.clear();
        Run(5.0f);  // long after the weapon's last shot (at time 0), so only the refill holds it back
        WeaponController& weapon =
            Weapon(R"("charges": 2, "reloadTime": 1, "shotDelay": )" + std::to_string(c.shotDelay));
        const float start = platform::Time::time();
        Fire(weapon, 1.25f);
        ASSERT_FALSE(factory.shots.empty()) << c.shotDelay;
        EXPECT_FLOAT_EQ(factory.shots.front().time - start, c.firstShot) << c.shotDelay;
    }
}

TEST_F(WeaponControllerTest, RaisesPreFireOnceBeforeEachShotAndNotWhilePaused) {
    WeaponController& weapon = Weapon(R"("shotDelay": 0.5, "charges": 2, "reloadTime": 1)");
    std::vector<float> preFires;
    weapon.PreFire += [&] { preFires.push_back(platform::Time::time()); };
    Fire(weapon, 0.5f);
    platform::Time::SetTimeScale(0.0f);
    Fire(weapon, 2.0f);
    EXPECT_TRUE(preFires.empty());
    platform::Time::SetTimeScale(1.0f);
    Fire(weapon, 1.0f);
    // 0.8 s into the reload (0.2 s ahead), then 0.2 s ahead of the second shot at 1.5 s.
    EXPECT_EQ(preFires, (std::vector<float>{0.875f, 1.375f}));
    EXPECT_EQ(Times(), (std::vector<float>{1.0f, 1.5f}));
}

TEST_F(WeaponControllerTest, ANewLevelDuringTheReadyPhaseStartsAFullReloadAndDropsTheOldMagazine) {
    WeaponController& weapon = Weapon(R"("shotDelay": 0.5, "charges": 3, "reloadTime": 1)");
    Fire(weapon, 1.0f);
    EXPECT_EQ(weapon.remainingCharges(), 2);
    Load({{"weapons/Next",
           R"({"type": "MeleeWeaponData", "charges": 5, "reloadTime": 2, "shotDelay": 0.5})"}});
    weapon.Setup(Data<MeleeWeaponData>("weapons/Next"));
    // Fifteen frames reach 1.875 s after the change, one short of the new reload of 2 s. Had the
    // old magazine stayed, a charge would have left after 0.5 s.
    Fire(weapon, 1.875f);
    EXPECT_EQ(factory.shots.size(), 1u);
    Fire(weapon, 0.125f);
    EXPECT_EQ(factory.shots.size(), 2u);
    EXPECT_EQ(weapon.remainingCharges(), 4) << "a full magazine of the new level";
}

TEST_F(WeaponControllerTest, ZeroChargesNeverFire) {
    WeaponController& weapon = Weapon(R"("charges": 0, "reloadTime": 0.5)");
    // Time for six reloads, after which the weapon still counts as reloading rather than ready
    // with an empty magazine.
    Fire(weapon, 3.0f);
    EXPECT_TRUE(factory.shots.empty());
    EXPECT_TRUE(weapon.isReloading());
}

TEST_F(WeaponControllerTest, EachChargeGetsTheDamageModifierAndTheWeaponsHitSubscribers) {
    WeaponController& weapon = Weapon(R"("charges": 1, "reloadTime": 1)");
    weapon.SetDamageMod(2.5f);
    int hits = 0, firstHits = 0, fired = 0;
    weapon.ChargeDamaged += [&] { ++hits; };
    weapon.ChargeFirstDamaged += [&] { ++firstHits; };
    weapon.Fired += [&] { ++fired; };
    Fire(weapon, 1.0f);
    ASSERT_EQ(fired, 1);
    auto* charge = engine.scene().FindObjectOfType<RecordingCharge>();
    ASSERT_NE(charge, nullptr);
    EXPECT_EQ(charge->DamageMod(), 2.5f);
    EXPECT_EQ(charge->transform().parent(), &runtime->transform());
    EXPECT_TRUE(charge->lifetimeRunning());
    // Raising the charge's own events by hand shows that the weapon passes them on to its
    // subscribers, without any target being hit.
    charge->Damaged.Raise();
    charge->FirstDamaged.Raise();
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(firstHits, 1);
}

}  // namespace
