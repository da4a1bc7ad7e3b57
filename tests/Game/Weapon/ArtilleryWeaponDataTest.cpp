/*
 * Fires artillery weapons built by their factory and checks where a shell starts and how it moves.
 * A weapon without a model drops its shells from above the target area, while one with a model
 * lobs them from its muzzle under gravity. The random draws are scripted in the order the weapon
 * uses them, target z, target x, then two for the spread, so the results can be worked out by
 * hand. Both weapons use the same shell template and therefore the same pool, and tests release a
 * shell before firing the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "Game/Weapon/ArtilleryWeaponData.h"
#include "Game/Weapon/BulletController.h"
#include "Game/Weapon/CombatTestKit.h"
#include "Game/Weapon/WeaponController.h"
#include "Game/Weapon/WeaponFactory.h"
#include "platform/physics/Physics.h"

using namespace combat_test;
using namespace Game::Weapon;

namespace {

// Sky names only its distances, so the x range of -4 to 4 and the height of 30 that its test
// expects come from the weapon type itself. Lob sets its borders and height, and its equal
// distances fix the target at z = 20.
class ArtilleryWeaponDataTest : public CombatTest {
protected:
    void SetUp() override {
        Load({BulletTemplate("templates/Shell", "BulletController"),
              {"templates/Mortar", R"({"type": "Template", "root": {"name": "Mortar",
                  "children": [{"name": "Muzzle", "position": [0, 1, 0]}]}})"},
              {"weapons/Sky", R"({"type": "ArtilleryWeaponData", "minDistance": 10, "maxDistance": 20,
                  "chargeData": {"speed": 25, "lifetime": 10, "template": "templates/Shell"}})"},
              {"weapons/Lob", R"({"type": "ArtilleryWeaponData", "weaponTemplate": "templates/Mortar",
                  "minDistance": 20, "maxDistance": 20, "leftBorder": -2, "rightBorder": 2, "maxHeight": 20,
                  "chargeData": {"speed": 25, "lifetime": 10, "template": "templates/Shell"}})"}});
        // A gravity of 10 keeps the arc's numbers round: a climb of 20 takes sqrt(2 * 20 / 10) = 2
        // s.
        platform::Physics::SetGravity({0, -10, 0});
    }
    // The weapon object as its factory builds it, and one shell it fires.
    BulletController& Shoot(const std::string& weapon) {
        // Builds one controller per weapon path and keeps it, so further shots come from the same
        // weapon.
        if (!weapons.count(weapon)) {
            weapons[weapon] = factory.CreateWeaponController(Data<ArtilleryWeaponData>(weapon));
            weapons[weapon]->EndReloading();
        }
        WeaponController& controller = *weapons[weapon];
        // Ends the reload before every shot, so a weapon that has just fired can fire again
        // without waiting.
        controller.EndReloading();
        controller.PullTheTrigger(false);
        // With no pool for the template no shell was ever taken, and the shot counts as failed.
        auto* shell = static_cast<BulletController*>(
            pools->FindChargePool(Template("templates/Shell")) ? LastShell() : nullptr);
        EXPECT_NE(shell, nullptr);
        return *shell;
    }
    // Returns the last bullet in the engine's order, which is clear only while a single shell is
    // in use; hence the release between shots.
    BulletController* LastShell() {
        BulletController* last = nullptr;
        for (auto* b : engine.scene().FindObjectsOfType<BulletController>())
            last = b;
        return last;
    }

    ArtilleryWeaponFactory factory;
    std::map<std::string, WeaponController*> weapons;
};

TEST_F(ArtilleryWeaponDataTest, WithoutAModelShellsDropFromTheSkyOntoTheRectangle) {
    struct Case {
        float zDraw, xDraw;
        Vector3 start;
    };
    // Each draw runs linearly over its range: z = 10 + 10 * 0.5 = 15 and x = -4 + 8 * 0.25 = -2 in
    // the third case.
    for (const Case c :
         {Case{0, 0, {-4, 30, 10}}, Case{1, 1, {4, 30, 20}}, Case{0.5f, 0.25f, {-2, 30, 15}}}) {
        // The last two draws, 0.5 each, map to the middle of the spread's disc, so the shell falls
        // straight down.
        platform::Random::Script({c.zDraw, c.xDraw, 0.5f, 0.5f});  // z, x, then the spread's point
        BulletController& shell = Shoot("weapons/Sky");
        EXPECT_EQ(shell.transform().position(), c.start);
        EXPECT_EQ(shell.movement()->direction, Vector3(0, -1, 0));
        EXPECT_EQ(shell.movement()->speed(), 25.0f);
        EXPECT_FALSE(shell.movement()->useGravity);
        pools->ReleaseAll();
    }
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0) << "no muzzle is looked for";
}

TEST_F(ArtilleryWeaponDataTest, WithAModelShellsAreLobbedOverTheApexHeightOntoTheTarget) {
    platform::Random::Script({0.5f, 0.5f, 0.5f, 0.5f});  // target z (fixed), x = 0, no spread
    BulletController& shell = Shoot("weapons/Lob");
    EXPECT_EQ(shell.transform().position(), Vector3(0, 1, 0)) << "from the muzzle";
    // Direction and speed are multiplied because only the product, the launch velocity, is fixed
    // by the arc.
    const Vector3 velocity = shell.movement()->direction * shell.movement()->speed();
    EXPECT_NEAR(velocity.x, 0.0f, 1e-4f);
    EXPECT_NEAR(velocity.y, 20.0f, 1e-4f) << "g t with t = 2 s to the apex";
    EXPECT_NEAR(velocity.z, 5.0f, 1e-4f) << "20 units in 4 s";
    EXPECT_TRUE(shell.movement()->useGravity);

    float apex = 0.0f;
    // Four seconds is the whole flight, 2 s up and 2 s down. The muzzle's height of 1 plus a climb
    // of 20 makes the apex 21.
    for (int i = 0; i < 4 * 60; ++i) {
        engine.Frame(1.0f / 60.0f);
        apex = std::max(apex, shell.transform().position().y);
    }
    EXPECT_NEAR(apex, 21.0f, 0.5f);
    EXPECT_NEAR(shell.transform().position().z, 20.0f, 0.5f);
    // The shell falls at about 20 units per second here, a third of a unit per frame, so the
    // height needs a wider tolerance than the apex.
    EXPECT_NEAR(shell.transform().position().y, 1.0f, 1.0f) << "back at muzzle height";
}

// Lobbing switches gravity on, but a sky shot does not switch it off, so a reused shell's flag
// depends on its earlier shots. A shell made for Sky has it off, as the test of the sky shots
// shows.
TEST_F(ArtilleryWeaponDataTest, APooledShellOnceLobbedKeepsItsGravityAsASkyShell) {
    BulletController& lobbed = Shoot("weapons/Lob");
    pools->ReleaseAll();
    BulletController& dropped = Shoot("weapons/Sky");
    EXPECT_EQ(&dropped, &lobbed);
    EXPECT_TRUE(dropped.movement()->useGravity);
}

}  // namespace
