// The hero's loadout: weapon anchors handed out last-listed first, the default weapon at every reset,
// the magnet growing with each anchored weapon, the upgrade effects, damage receivers on weapons, the
// weapons' damage multiplier, and the anchors' spring-like follow.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Core/CoreTypes.h"
#include "Core/Perk/PerkSet.h"
#include "Core/Perk/PerksHolder.h"
#include "Core/Perk/WeaponPerk.h"
#include "Game/RunnerPoolManager.h"
#include "Game/Weapon/WeaponTypes.h"
#include "gameplay/DamageReceiver.h"
#include "gameplay/GameTypes.h"
#include "gameplay/Player.h"
#include "gameplay/WeaponAnchor.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/ContentTestKit.h"
#include "platform/assets/Documents.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Engine.h"

namespace {

using Core::Perk::PerkSet;
using platform::Vector3;

// The name is separate from the asset path: weapons/Gun1 and weapons/Gun2 are both built with the
// name Gun, which makes them levels of one weapon, while Laser, Rail and Spare count as weapons of
// their own. Every weapon built here has one charge and a 0.5 s reload, the figures the shot count
// test relies on.
std::string Projectile(const std::string& name) {
    return R"({"type": "ProjectileWeaponData", "name": ")" + name + R"(", "weaponTemplate": "templates/Gun",
      "charges": 1, "reloadTime": 0.5, "chargeData": {"template": "templates/Bolt", "speed": 10, "lifetime": 1}})";
}

// Builds one armed-hero scene per test from in-memory documents. SetUp leaves the hero without a
// call to ResetState, so a test can first subscribe to an event or clear the default weapon and
// then start the loadout itself.
class PlayerLoadoutTest : public assets_test::ContentTest {
protected:
    void SetUp() override {
        // The documents below name their components and data by type string, so the types are
        // registered before the texts are loaded.
        Game::RegisterGameTypes();
        ASSERT_TRUE(db().LoadTexts({
            {"configs/Hero", R"({"type": "PlayerSettingsConfig", "perkUpgradeEffect": "templates/Effect",
                                 "multiplyMagnetRadiusByNewWeapon": 1.2})"},
            {"templates/Effect", R"({"type": "Template", "root": {"name": "Effect"}})"},
            {"templates/Gun", R"({"type": "Template", "root": {"name": "GunModel", "children": [
                {"name": "Muzzle", "position": [0, 0, 0.5]},
                {"name": "Shield", "components": [{"type": "SphereCollider", "isTrigger": true},
                                                  {"type": "DamageReceiver"}]}]}})"},
            {"templates/Bolt", R"({"type": "Template", "root": {"name": "Bolt", "components": [
                {"type": "SphereCollider", "isTrigger": true, "radius": 0.1}, {"type": "ForwardMovement"},
                {"type": "BulletController"}]}})"},
            {"weapons/Gun1", Projectile("Gun")},
            {"weapons/Gun2", Projectile("Gun")},
            {"weapons/Gun",
             R"({"type": "PerkSet", "name": "Gun", "perks": ["weapons/Gun1", "weapons/Gun2"]})"},
            {"weapons/Laser", Projectile("Laser")},
            {"weapons/Rail", Projectile("Rail")},
            {"weapons/Spare", Projectile("Spare")},
            {"weapons/Mortar",
             R"({"type": "ArtilleryWeaponData", "name": "Mortar", "weaponTemplate": "templates/Gun"})"},
            {"perks/Tough",
             R"({"type": "PlayerPerkData", "name": "Tough", "upgradeParameters": {"damageMod": 0.5,
                "armor": 0, "maxHealth": 0, "movementSpeed": 0, "regenerationHitDelay": 0, "regenerationPerSec": 0}})"},
            {"templates/Hero", R"({"type": "Template", "root": {"name": "Hero", "position": [1, 0, 3],
              "components": [
                {"type": "Player", "config": "configs/Hero", "perksHolder": "#", "defaultWeapon": "weapons/Gun1",
                 "magnetCollider": "#Magnet", "weaponAnchorTransforms": ["#A", "#B", "#C"]},
                {"type": "PerksHolder"}],
              "children": [
                {"name": "Magnet", "components": [{"type": "SphereCollider", "isTrigger": true, "radius": 2}]},
                {"name": "A", "position": [-1, 1, 0], "components": [{"type": "WeaponAnchor"}]},
                {"name": "B", "position": [0, 2, 0], "components": [{"type": "WeaponAnchor"}]},
                {"name": "C", "position": [1, 1, 0], "components": [{"type": "WeaponAnchor"}]}]}})"},
        })) << Errors();
        db().Find<PerkSet>("weapons/Gun")->InitPerks();
        // The pool's object is kept because EffectParents compares against its transform to tell
        // effects in use from those parked under the pool.
        pools = &engine.scene().CreateObject("Pools").AddComponent<Game::RunnerPoolManager>();
        // The template places the hero at (1, 0, 3). The nonzero depth matters to the effects
        // test, where an effect that merely took over its parent's position would end up at z = 3
        // instead of 0.
        hero = &platform::Instantiate(*db().Find<platform::Template>("templates/Hero")->root());
        player = hero->GetComponent<Player>();
        holder = hero->GetComponent<Core::Perk::PerksHolder>();
        magnet = hero->transform().Find("Magnet")->gameObject().GetComponent<platform::SphereCollider>();
        // A fatal failure in SetUp keeps the test body from running, so the tests use these
        // pointers without checking them again.
        ASSERT_TRUE(player && holder && magnet);
    }
    // Takes a document path, not a weapon name, and dereferences the result at once, so the path
    // must be one of the weapon data documents loaded in SetUp.
    Game::Weapon::WeaponData& Weapon(const std::string& path) {
        return *db().Find<Game::Weapon::WeaponData>(path);
    }
    // The factory has to suit the data: projectileFactory for the documents made by Projectile,
    // artilleryFactory for the Mortar. The weapon then goes through HandleUpgrade, the same entry
    // the player perk uses.
    void Give(const std::string& path, Game::Weapon::WeaponFactory& factory) {
        player->HandleUpgrade(factory.CreatePerkUpgrade(Weapon(path)));
    }
    WeaponAnchor* Anchor(const char* name) {
        return hero->transform().Find(name)->gameObject().GetComponent<WeaponAnchor>();
    }
    // The object the named weapon hangs under.
    std::string ParentOf(const std::string& weaponName) {
        // Perks that are not weapons fail the cast and are skipped. The first weapon with the name
        // wins, and a weapon that is not held gives "(none)", so a failed comparison prints
        // something readable.
        for (const auto& perk : *holder->GetPerks()) {
            auto* weapon = dynamic_cast<Core::Perk::WeaponPerk*>(perk.get());
            if (weapon && weapon->Name() == weaponName)
                return weapon->Weapon()->transform().parent()->gameObject().name();
        }
        return "(none)";
    }
    // Effects handed out by the pool so far, by the name of the object each was put under.
    std::vector<std::string> EffectParents() {
        // Keeps duplicates, so two effects under B give "B" twice. The order is whatever the scene
        // search returns, so a caller expecting several entries sorts them first.
        std::vector<std::string> parents;
        for (auto* object : engine.scene().FindObjectsOfType<platform::Transform>()) {
            if (object->gameObject().name() == "Effect" && object->gameObject().activeInHierarchy() &&
                object->parent() && object->parent() != &pools->transform())
                parents.push_back(object->parent()->gameObject().name());
        }
        return parents;
    }

    platform::CaptureLogSink log;
    Game::RunnerPoolManager* pools = nullptr;
    platform::GameObject* hero = nullptr;
    Player* player = nullptr;
    Core::Perk::PerksHolder* holder = nullptr;
    platform::SphereCollider* magnet = nullptr;
};

}  // namespace

// The hero lists its anchors as A, B, C, so they are handed out as C, B, A. The default weapon
// uses up the first of them, which leaves two for the weapons given here.
TEST_F(PlayerLoadoutTest, AnchorsGoLastListedFirstAndAProjectileWeaponWithoutOneHangsOnTheHero) {
    player->ResetState();  // the default weapon takes C
    EXPECT_EQ(ParentOf("Gun"), "C");
    Give("weapons/Laser", *player->projectileFactory);
    Give("weapons/Rail", *player->projectileFactory);
    EXPECT_EQ(ParentOf("Laser"), "B");
    EXPECT_EQ(ParentOf("Rail"), "A");
    EXPECT_FALSE(player->HasFreeWeaponAnchors());
    Give("weapons/Spare", *player->projectileFactory);
    EXPECT_EQ(ParentOf("Spare"), "Hero");
    Give("weapons/Mortar", *player->artilleryFactory);
    EXPECT_EQ(ParentOf("Mortar"), "Hero");
    EXPECT_EQ(Anchor("C")->target(), hero);

    // A reset destroys every weapon and hands the anchors out from the top again.
    player->ResetState();
    // A frame of zero length passes no game time. It runs before the controllers in the scene are
    // counted, where the new default weapon must be the only one left.
    engine.Frame(0.0f);
    EXPECT_EQ(holder->GetPerks()->size(), 1u);
    EXPECT_EQ(ParentOf("Gun"), "C");
    EXPECT_TRUE(player->HasFreeWeaponAnchors());
    EXPECT_EQ(engine.scene().FindObjectsOfType<Game::Weapon::WeaponController>().size(), 1u);
}

TEST_F(PlayerLoadoutTest, TheMagnetGrowsWithEveryAnchoredWeaponAndShrinksBackAtAReset) {
    player->ResetState();
    EXPECT_FLOAT_EQ(magnet->radius(), 2.0f);  // the default weapon's growth is undone by the reset
    Give("weapons/Laser", *player->projectileFactory);
    EXPECT_FLOAT_EQ(magnet->radius(), 2.4f);
    Give("weapons/Rail", *player->projectileFactory);
    EXPECT_FLOAT_EQ(magnet->radius(), 2.88f);
    Give("weapons/Mortar", *player->artilleryFactory);  // no anchor, no growth
    Give("weapons/Spare", *player->projectileFactory);  // no anchor left
    EXPECT_FLOAT_EQ(magnet->radius(), 2.88f);
    player->ResetState();
    EXPECT_FLOAT_EQ(magnet->radius(), 2.0f);
}

TEST_F(PlayerLoadoutTest, UpgradeEffectsAppearAtTheAnchorsConcernedAtDepthZero) {
    player->ResetState();
    EXPECT_TRUE(EffectParents().empty());  // the default weapon shows none
    Give("weapons/Laser", *player->projectileFactory);
    EXPECT_EQ(EffectParents(), (std::vector<std::string>{"B"}));
    Give("weapons/Gun2", *player->projectileFactory);  // the held Gun's next level, at its anchor
    // Anchor A is still free at this point, yet the Mortar's effect is expected under Hero:
    // artillery does not take an anchor even when one is available.
    Give("weapons/Mortar", *player->artilleryFactory);
    auto& tough = *db().Find<Core::Perk::PerkConfig>("perks/Tough");
    player->HandleUpgrade(player->playerPerkFactory->CreatePerkUpgrade(tough));  // one at each used anchor
    std::vector<std::string> parents = EffectParents();
    std::sort(parents.begin(), parents.end());
    // Laser gives B, the Gun's second level C and the Mortar Hero; Tough then adds one each at B
    // and C. A holds no weapon and gets none.
    EXPECT_EQ(parents, (std::vector<std::string>{"B", "B", "C", "C", "Hero"}));
    // Checks world depth on all objects named Effect, including any the pool holds, not just those
    // EffectParents reports.
    for (auto* object : engine.scene().FindObjectsOfType<platform::Transform>()) {
        if (object->gameObject().name() == "Effect") {
            EXPECT_EQ(object->position().z, 0.0f);
        }
    }
}

// The perk arrives between the two weapons, so the multiplier has to reach the Gun already held as
// well as the Laser created afterwards. Tough's damageMod of 0.5 is added to a base of 1, giving
// 1.5.
TEST_F(PlayerLoadoutTest, EveryWeaponCarriesTheHerosDamageMultiplierAndHitsOnItHurtTheHero) {
    player->ResetState();
    auto& tough = *db().Find<Core::Perk::PerkConfig>("perks/Tough");
    player->HandleUpgrade(player->playerPerkFactory->CreatePerkUpgrade(tough));
    Give("weapons/Laser", *player->projectileFactory);
    for (auto* weapon : engine.scene().FindObjectsOfType<Game::Weapon::WeaponController>())
        EXPECT_FLOAT_EQ(weapon->damageMod(), 1.5f) << weapon->name();

    // Each gun model brings its own Shield with a receiver, so either weapon's will do here. Its
    // group parent must be the hero for the damage to reach the hero's hit points.
    auto* shield = engine.scene().FindObjectsOfType<DamageReceiver>().front();
    EXPECT_EQ(shield->groupParent.get(), hero);
    const float hp = player->Hp();
    shield->ReceiveDamage(10.0f);
    EXPECT_FLOAT_EQ(player->Hp(), hp - 10.0f);
}

TEST_F(PlayerLoadoutTest, ProjectileWeaponsReportTheirShotsAsTheHerosWeaponFired) {
    int fired = 0;
    // Subscribed before the reset, so the default weapon's shots are counted from the first one.
    player->WeaponFired += [&] { ++fired; };
    player->ResetState();
    for (int i = 0; i < 30; ++i)
        engine.Frame(0.1f);  // 3 s: a reload of 0.5 s, then one charge, again and again
    // Six reloads of 0.5 s fit into 3 s, which sets the upper bound. The lower one leaves room for
    // cycles stretched by the 0.1 s frame steps: at 0.6 s each, only five fit.
    EXPECT_GE(fired, 4);
    EXPECT_LE(fired, 6);
}

TEST_F(PlayerLoadoutTest, AMissingDefaultWeaponIsReportedAndTheHeroStartsUnarmed) {
    player->defaultWeapon = nullptr;
    player->ResetState();
    // Matches part of the message, so text after the trailing space does not matter.
    EXPECT_TRUE(
        log.Contains(platform::LogLevel::Error, "Failed to setup default weapon: unknown weapon data "));
    EXPECT_TRUE(holder->GetPerks()->empty());
}

// Uses an engine of its own, without the hero documents. The stiffnesses and distances are sums of
// powers of two, so the positions come out exact and can be compared with plain equality.
TEST(WeaponAnchor, FollowsItsTargetStifferWhenPushedCloserAndNotAtAllWithBothStiffnessesAtOne) {
    platform::Engine engine;
    Game::RegisterGameTypes();
    auto& target = engine.scene().CreateObject("Hero");
    auto& mountObject = engine.scene().CreateObject("Mount");
    // Placed before SetTarget, which takes the current distance from the target as the offset to
    // keep.
    mountObject.transform().SetPosition({0, 0, 2});
    auto& mount = mountObject.AddComponent<WeaponAnchor>();
    // The two values differ so that each step below shows which one was applied.
    mount.compressStiffness = 0.5f;
    mount.reboundStiffness = 0.25f;
    mount.SetTarget(target);
    EXPECT_EQ(mount.targetOffset(), Vector3(0, 0, 2));
    engine.Frame(0.02f);  // at its rest offset: rebound, blending from the world origin
    // A distance equal to the offset counts as rebound: 0 + 0.25 × (2 − 0) = 0.5. The blend starts
    // from the follower's own remembered position, not from where the mount was placed.
    EXPECT_EQ(mountObject.transform().position(), Vector3(0, 0, 0.5f));
    engine.Frame(0.02f);  // closer than its offset: compress
    // At 0.5 from the target the mount is inside its offset of 2, so the compress value applies:
    // 0.5 + 0.5 × (2 − 0.5) = 1.25.
    EXPECT_EQ(mountObject.transform().position(), Vector3(0, 0, 1.25f));
    target.transform().SetPosition({0, 0, -2});  // the hero moves back: the mount is now too far
    engine.Frame(0.02f);
    // The rest point is now −2 + 2 = 0 and the mount is 3.25 from the target, so it rebounds: 1.25
    // + 0.25 × (0 − 1.25) = 0.9375.
    EXPECT_EQ(mountObject.transform().position(), Vector3(0, 0, 0.9375f));

    // With both at 1 a plain blend would snap the mount to its rest point at the origin. Staying
    // at (5, 5, 5) shows that this pair of values switches following off.
    mount.compressStiffness = 1.0f;
    mount.reboundStiffness = 1.0f;
    mountObject.transform().SetPosition({5, 5, 5});
    engine.Frame(0.02f);
    EXPECT_EQ(mountObject.transform().position(), Vector3(5, 5, 5));
}
