/*
 * Checks weapon descriptions read from JSON text: their defaults, the knockback roll, the search
 * for the muzzle, the placing of a charge and the estimate of how many charges fly at once. The
 * fixture loads a small set of descriptions before each test, and the tests build bare scene
 * objects as weapons. CreateInitializer ties a description to one weapon object and Init later
 * places a charge with it, so several tests move, turn or destroy the weapon between the two
 * calls. Random draws are scripted, and the log is captured so that error texts can be compared.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Game/Weapon/ArtilleryWeaponData.h"
#include "Game/Weapon/ChargeController.h"
#include "Game/Weapon/MeleeWeaponData.h"
#include "Game/Weapon/ProjectileWeaponData.h"
#include "Game/Weapon/WeaponData.h"
#include "gameplay/HeroTypes.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/Engine.h"

using namespace Game::Weapon;
using platform::Vector3;

namespace {

// A charge that notes the direction it was given.
class TestCharge : public ChargeController {
public:
    const Game::Weapon::ChargeData* ChargeData() const override { return nullptr; }
    void SetChargeData(const Game::Weapon::ChargeData&) override {}
    void FireInternal() override {}
    void SetDirection(const Vector3& direction) override { directions.push_back(direction); }
    // One entry per call, so an empty list means that the initializer set no direction at all.
    std::vector<Vector3> directions;
};

// Turning by 90 degrees can leave tiny rounding remainders in the components, which exact equality
// would reject.
void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

class WeaponDataTest : public ::testing::Test {
protected:
    // The types are registered before the texts are loaded, since each text names its type.
    // Relative and Sword name a model, Absolute and Fist do not; Knock1 leaves out the chance and
    // so gets the default of 1. The fatal assertion at the end keeps a test body from running
    // without its descriptions.
    void SetUp() override {
        Game::RegisterHeroTypes();
        platform::Log::SetConsoleEnabled(false);
        const bool loaded = db().LoadTexts({
            {"templates/GunModel", R"({"type": "Template", "root": {"name": "GunModel"}})"},
            {"weapons/Relative",
             R"({"type": "ProjectileWeaponData", "weaponTemplate": "templates/GunModel"})"},
            {"weapons/Absolute", R"({"type": "ProjectileWeaponData", "absoluteDirection": true})"},
            {"weapons/Sword", R"({"type": "MeleeWeaponData", "weaponTemplate": "templates/GunModel"})"},
            {"weapons/Fist", R"({"type": "MeleeWeaponData"})"},
            {"weapons/Knock0",
             R"({"type": "MeleeWeaponData", "chargeData": {"knockbackChance": 0, "knockbackPower": 7}})"},
            {"weapons/Knock1", R"({"type": "MeleeWeaponData", "chargeData": {"knockbackPower": 7}})"},
        });
        ASSERT_TRUE(loaded);
    }
    // The random script and the console switch are set through static functions and outlive the
    // fixture, so leftovers would reach the next test.
    void TearDown() override {
        platform::Random::ClearScript();
        platform::Log::SetConsoleEnabled(true);
    }
    platform::AssetDatabase& db() { return platform::AssetDatabase::Current(); }
    template <class T>
    T& Data(const std::string& path) {
        return *db().Find<T>(path);
    }
    platform::GameObject& Create(const std::string& name, platform::GameObject* parent = nullptr) {
        return engine.scene().CreateObject(name, parent ? &parent->transform() : nullptr);
    }
    TestCharge& Charge() { return Create("Charge").AddComponent<TestCharge>(); }

    platform::Engine engine;
    platform::CaptureLogSink log;
};

}  // namespace

// The description used here sets just its type and absoluteDirection, so the values read from it
// are defaults.
TEST_F(WeaponDataTest, NewDescriptionsHoldTheirDefaults) {
    auto& gun = Data<ProjectileWeaponData>("weapons/Absolute");
    EXPECT_EQ(gun.Charges(), 1);
    EXPECT_EQ(gun.ShotDelay(), 0.0f);
    EXPECT_EQ(gun.ReloadTime(), 1.0f);
    EXPECT_EQ(gun.WeaponTemplate(), nullptr);
    EXPECT_EQ(gun.Direction(), Vector3(0, 0, 1));
    const auto& bullet = gun.ProjectileCharge();
    EXPECT_EQ(&gun.ChargeData(), &bullet);
    EXPECT_EQ(bullet.Damage(), 0.0f);
    EXPECT_TRUE(bullet.OneObjectOneDamage());
    EXPECT_EQ(bullet.KnockbackChance(), 1.0f);
    EXPECT_EQ(bullet.KnockbackPower(), 0.0f);
    EXPECT_EQ(bullet.Size(), 1.0f);
    EXPECT_EQ(bullet.Lifetime(), 5.0f);
    EXPECT_EQ(bullet.Penetration(), 0);
    EXPECT_EQ(bullet.Range(), 0.0f);
    EXPECT_EQ(bullet.DamageRadius(), 1.0f);
    EXPECT_EQ(bullet.ExplosionDuration(), 1.0f);

    ASSERT_TRUE(db().LoadTexts({{"weapons/Mortar", R"({"type": "ArtilleryWeaponData"})"}}));
    auto& mortar = Data<ArtilleryWeaponData>("weapons/Mortar");
    EXPECT_EQ(mortar.LeftBorder(), -4.0f);
    EXPECT_EQ(mortar.RightBorder(), 4.0f);
    EXPECT_EQ(mortar.MaxHeight(), 15.0f);
    EXPECT_EQ(mortar.BulletSpawnHeight(), 30.0f);
    EXPECT_EQ(mortar.Direction(), Vector3(0, -1, 0));
    EXPECT_FALSE(mortar.LongParabolicTrajectory());
    EXPECT_EQ(&mortar.ChargeData(), &mortar.ProjectileCharge());
}

// A draw has to be below the chance to push, so with a chance of 0 even a draw of 0 fails: 0 < 0
// is false.
TEST_F(WeaponDataTest, RollKnockbackAtChanceZeroNeverPushes) {
    const ChargeData& charge = Data<MeleeWeaponData>("weapons/Knock0").ChargeData();
    for (float r : {0.0f, 0.5f, 1.0f}) {
        platform::Random::Script({r});
        // Starts at a value the roll does not produce, so the 0 below proves that a failed roll
        // still writes its result.
        float value = -1.0f;
        EXPECT_FALSE(charge.RollKnockback(value)) << r;
        EXPECT_EQ(value, 0.0f);
        EXPECT_EQ(platform::Random::ScriptedRemaining(), 0u);  // one draw per call
    }
}

TEST_F(WeaponDataTest, RollKnockbackAtChanceOnePushesWithThePowerBelowOne) {
    const ChargeData& charge = Data<MeleeWeaponData>("weapons/Knock1").ChargeData();
    for (float r : {0.0f, 0.5f, 0.99999f}) {
        platform::Random::Script({r});
        float value = 0.0f;
        EXPECT_TRUE(charge.RollKnockback(value)) << r;
        EXPECT_EQ(value, 7.0f);
    }
    // A draw of exactly 1 is not below the chance of 1.
    platform::Random::Script({1.0f});
    float value = -1.0f;
    EXPECT_FALSE(charge.RollKnockback(value));
    EXPECT_EQ(value, 0.0f);
}

// The Muzzle under A is found before the one directly under Weapon, because A comes first and its
// whole subtree is searched before the next child. A search level by level would return the
// shallow one.
TEST_F(WeaponDataTest, FindRecursivelyTestsTheParentFirstThenEachChildSubtreeInOrder) {
    auto& weapon = Create("Weapon");
    auto& a = Create("A", &weapon);
    auto& deep = Create("Muzzle", &a);
    auto& shallow = Create("Muzzle", &weapon);
    EXPECT_EQ(WeaponData::FindRecursively(weapon.transform(), "Muzzle"), &deep.transform());
    EXPECT_EQ(WeaponData::FindRecursively(shallow.transform(), "Muzzle"), &shallow.transform());
    EXPECT_EQ(WeaponData::FindRecursively(weapon.transform(), "Weapon"), &weapon.transform());
    EXPECT_EQ(WeaponData::FindRecursively(weapon.transform(), "muzzle"), nullptr);  // case-sensitive
    EXPECT_EQ(WeaponData::FindRecursively(weapon.transform(), "B"), nullptr);
}

TEST_F(WeaponDataTest, BasePlacementUsesTheMuzzleOfAModelAtEachShot) {
    auto& weapon = Create("Weapon");
    auto& muzzle = Create("Muzzle", &weapon);
    muzzle.transform().SetLocalPosition({0, 1, 2});
    const ChargeInitializer init = Data<MeleeWeaponData>("weapons/Sword").CreateInitializer(weapon);
    weapon.transform().SetPosition({5, 0, 0});  // the weapon moves after the initializer was built
    TestCharge& charge = Charge();
    init.Init(charge);
    // The muzzle's offset (0, 1, 2) on top of the weapon's new (5, 0, 0); a position kept from the
    // time of building would give (0, 1, 2).
    ExpectNear(charge.transform().position(), {5, 1, 2});
    EXPECT_TRUE(charge.directions.empty());
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
}

TEST_F(WeaponDataTest, BasePlacementWithoutAModelUsesTheWeaponObjectAndLogsNothing) {
    auto& weapon = Create("Weapon");
    weapon.transform().SetPosition({1, 2, 3});
    // A decoy: the description names no model, so this child is not used. If it were, the charge
    // would land at (1, 2, 12).
    Create("Muzzle", &weapon).transform().SetLocalPosition({0, 0, 9});
    TestCharge& charge = Charge();
    Data<MeleeWeaponData>("weapons/Fist").CreateInitializer(weapon).Init(charge);
    ExpectNear(charge.transform().position(), {1, 2, 3});
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
}

TEST_F(WeaponDataTest, AMissingMuzzleIsLoggedWithTheAssetNameAndTheWeaponObjectIsUsed) {
    auto& weapon = Create("Weapon");
    weapon.transform().SetPosition({1, 0, 0});
    TestCharge& charge = Charge();
    // Sword names a model, so a muzzle is expected, but this weapon object has no such child. The
    // error carries the last part of the path weapons/Sword.
    Data<MeleeWeaponData>("weapons/Sword").CreateInitializer(weapon).Init(charge);
    ExpectNear(charge.transform().position(), {1, 0, 0});
    EXPECT_EQ(log.Texts(platform::LogLevel::Error),
              (std::vector<std::string>{"Muzzle not found in this weapon! Sword"}));
}

TEST_F(WeaponDataTest, AProjectileWeaponAlwaysLooksForItsMuzzleEvenWithoutAModel) {
    auto& weapon = Create("Weapon");
    // Nothing is fired: the search and its error belong to CreateInitializer, and building twice
    // logs twice, so the message is not limited to once per description.
    Data<ProjectileWeaponData>("weapons/Absolute").CreateInitializer(weapon);
    Data<ProjectileWeaponData>("weapons/Absolute").CreateInitializer(weapon);
    EXPECT_EQ(log.Texts(platform::LogLevel::Error),
              (std::vector<std::string>{"Muzzle not found in this weapon! Absolute",
                                        "Muzzle not found in this weapon! Absolute"}));
}

TEST_F(WeaponDataTest, ARelativeDirectionIsTurnedByTheMuzzleAtEachShot) {
    auto& weapon = Create("Weapon");
    auto& muzzle = Create("Muzzle", &weapon);
    muzzle.transform().SetLocalPosition({0, 0, 1});
    const ChargeInitializer init = Data<ProjectileWeaponData>("weapons/Relative").CreateInitializer(weapon);
    weapon.transform().SetEulerAngles({0, 90, 0});  // the muzzle's forward is now world +x
    TestCharge& charge = Charge();
    init.Init(charge);
    ASSERT_EQ(charge.directions.size(), 1u);
    ExpectNear(charge.directions[0], {1, 0, 0});
    ExpectNear(charge.transform().position(), {1, 0, 0});

    // Turning back and using the same initializer again shows that the direction is worked out at
    // each Init, not kept from the first.
    weapon.transform().SetEulerAngles({0, 0, 0});
    init.Init(charge);
    ExpectNear(charge.directions[1], {0, 0, 1});
}

TEST_F(WeaponDataTest, AnAbsoluteDirectionIgnoresWhereTheMuzzlePoints) {
    auto& weapon = Create("Weapon");
    auto& muzzle = Create("Muzzle", &weapon);
    muzzle.transform().SetEulerAngles({0, 90, 0});
    TestCharge& charge = Charge();
    Data<ProjectileWeaponData>("weapons/Absolute").CreateInitializer(weapon).Init(charge);
    ASSERT_EQ(charge.directions.size(), 1u);
    ExpectNear(charge.directions[0], {0, 0, 1});
}

TEST_F(WeaponDataTest, AnInitializerWhoseWeaponIsGonePlacesNothing) {
    auto& weapon = Create("Weapon");
    Create("Muzzle", &weapon).transform().SetLocalPosition({0, 0, 3});
    const ChargeInitializer init = Data<ProjectileWeaponData>("weapons/Relative").CreateInitializer(weapon);
    platform::Destroy(weapon);
    // The frame lets the destruction take effect before the initializer is used.
    engine.Frame(0.02f);
    TestCharge& charge = Charge();
    // A position away from both the origin and the old muzzle at (0, 0, 3), so a charge left alone
    // can be told from one that was placed.
    charge.transform().SetPosition({7, 7, 7});
    init.Init(charge);
    ExpectNear(charge.transform().position(), {7, 7, 7});
    EXPECT_TRUE(charge.directions.empty());
}

namespace {

// What a charge pool is warmed from: the charges of one weapon out at once, each living its lifetime,
// for the fire rates and magazines a weapon can have.
TEST_F(WeaponDataTest, MostChargesOutCountsWhatOneWeaponCanHaveInFlightAtOnce) {
    struct Case {
        const char* name;
        int charges;
        float shotDelay, reloadTime, lifetime;
        int expected;
    };
    // A charge that leaves just as the first one ends still counts: with a lifetime of 1 and a
    // delay of 0.25, shots at 0, 0.25, 0.5, 0.75 and 1 make 5. A reload runs from the magazine's
    // last shot: with 2 charges, a delay of 0.1 and a reload of 0.4, shots fall at 0, 0.1, 0.5 and
    // 0.6, and the next at 1.0 lies beyond the lifetime of 0.95, which makes 4.
    const Case cases[] = {
        {"a magazine of three, the third leaves as the first ends", 3, 0.5f, 2.0f, 1.0f, 3},
        {"the lifetime ends before the delay allows another", 100, 0.25f, 0.5f, 1.0f, 5},
        {"one a reload, gone before the next", 1, 0.0f, 0.8f, 0.45f, 1},
        {"one a reload, living four reloads", 1, 0.0f, 0.5f, 2.0f, 5},
        {"a whole magazine in one frame", 4, 0.0f, 1.0f, 0.5f, 4},
        {"two magazines in one lifetime, not three", 2, 0.1f, 0.4f, 0.95f, 4},
        {"firing every frame, held to the most a pool keeps ahead", 10, 0.0f, 0.0f, 1.0f, 256},
        {"no magazine", 0, 0.5f, 1.0f, 1.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The distance from the start of the array is the case's index, giving the paths
        // weapons/Rate0 to weapons/Rate7. This needs c to be a reference; a copy would have an
        // unrelated address.
        const std::string path = std::string("weapons/Rate") + std::to_string(&c - cases);
        ASSERT_TRUE(db().LoadTexts({{path, R"({"type": "ProjectileWeaponData", "charges": )" + std::to_string(c.charges) +
                                               R"(, "shotDelay": )" + std::to_string(c.shotDelay) +
                                               R"(, "reloadTime": )" + std::to_string(c.reloadTime) +
                                               R"(, "chargeData": {"lifetime": )" + std::to_string(c.lifetime) + "}}"}}));
        EXPECT_EQ(Data<ProjectileWeaponData>(path).MostChargesOut(), c.expected);
    }
}

}  // namespace
