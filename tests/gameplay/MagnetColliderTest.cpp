// The magnet around the hero and the collectables it pulls: what it catches, how a caught orb steers,
// and the whole path from an orb drifting past to the hero's level-up.

#include <gtest/gtest.h>

#include <string>

#include "Core/CoreTypes.h"
#include "Core/Movement/ForwardMovement.h"
#include "gameplay/HeroTypes.h"
#include "gameplay/MagnetCollider.h"
#include "gameplay/Player.h"
#include "gameplay/XPCollectable.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Documents.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Engine.h"

namespace {

// The raw JSON below cannot use this constant, so both collectableMask lists spell out 11; change
// all three together.
constexpr int kOrbLayer = 11;

// The hero collects on layer 11 through its own small sphere; its magnet (radius 3) catches the same
// layer.
const char* kMagnetHero = R"({"type": "Template", "root": {
  "name": "Hero",
  "components": [
    {"type": "Player", "config": "configs/Hero", "perksHolder": "#", "magnetCollider": "#Magnet"},
    {"type": "PerksHolder"},
    {"type": "SphereCollider", "isTrigger": true, "radius": 0.5}
  ],
  "children": [
    {"name": "Magnet", "components": [{"type": "SphereCollider", "isTrigger": true, "radius": 3},
                                      {"type": "MagnetCollider", "collectableMask": [11]}]}
  ]}})";

// Each test gets a fresh fixture with its own engine and hero. Tests either run frames, so that
// the overlap of spheres drives the magnet, or call the magnet and the collectable directly to
// check one rule without movement.
class MagnetColliderTest : public ::testing::Test {
protected:
    // The types are registered before the documents that name them are loaded and the hero is
    // built from its template.
    void SetUp() override {
        platform::Log::SetConsoleEnabled(false);
        Game::RegisterHeroTypes();
        Game::RegisterCoreTypes();
        platform::RegisterPhysicsTypes();
        ASSERT_TRUE(platform::AssetDatabase::Current().LoadTexts({
            {"configs/Curve", R"({"type": "XPListConfig", "xpLimits": [10, 20]})"},
            {"configs/Hero",
             R"({"type": "PlayerSettingsConfig", "collectableMask": [11], "maxXps": "configs/Curve"})"},
            {"templates/Hero", kMagnetHero},
        }));
        hero = &platform::Instantiate(
            *platform::AssetDatabase::Current().Find<platform::Template>("templates/Hero")->root());
        player = hero->GetComponent<Player>();
        magnet = hero->GetComponentInChildren<MagnetCollider>();
        // A fatal failure here keeps the test body from running, so the tests use both pointers
        // without checking them.
        ASSERT_TRUE(player && magnet);
    }
    // The console switch is static and outlives the fixture; GoogleTest calls this even when SetUp
    // fails.
    void TearDown() override { platform::Log::SetConsoleEnabled(true); }

    // An orb on `layer` at `position`, drifting along `direction` at speed 2.
    XPCollectable& Orb(const platform::Vector3& position, const platform::Vector3& direction,
                       int layer = kOrbLayer) {
        auto& orb = engine.scene().CreateObject("Orb");
        orb.SetLayer(layer);
        orb.transform().SetPosition(position);
        orb.AddComponent<platform::SphereCollider>().SetRadius(0.25f);
        auto& movement = orb.AddComponent<Core::Movement::ForwardMovement>();
        movement.direction = direction;
        movement.SetSpeed(2.0f);
        movement.StartMovement();
        // Added last on purpose: a collectable that finds no ForwardMovement logs an error and
        // adds its own at speed 5, so the movement must already be there.
        return orb.AddComponent<XPCollectable>();
    }
    void Frames(int count, float frame = 0.02f) {
        for (int i = 0; i < count; ++i)
            engine.Frame(frame);
    }

    platform::Engine engine;
    platform::CaptureLogSink log;
    // The scene owns the hero and its components; these pointers are valid only while the engine
    // lives.
    platform::GameObject* hero = nullptr;
    Player* player = nullptr;
    MagnetCollider* magnet = nullptr;
};

}  // namespace

TEST_F(MagnetColliderTest, AnOrbDriftingIntoTheMagnetIsSteeredToTheHeroAndRaisesItsLevelOnce) {
    int levelUps = 0;
    player->LevelChanged += [&](int) { ++levelUps; };
    // Passing 2 units to the side: without the magnet it would never touch the hero's 0.5 sphere.
    const platform::ObjRef<XPCollectable> orb = &Orb({2.0f, 0.0f, 6.0f}, {0.0f, 0.0f, -1.0f});
    // The spheres touch at 3 + 0.25 = 3.25 units. With x = 2 that is z = 2.56, so the orb travels
    // about 3.44 units at speed 2.
    Frames(100);  // 2 s: the orb reaches the magnet's edge after about 1.7 s
    // An ObjRef turns false once its object is destroyed, so it can still be tested after the
    // pickup, unlike the plain reference Orb() returns.
    ASSERT_TRUE(orb);
    ASSERT_EQ(orb->MagnetTarget(), magnet);
    Frames(100);
    EXPECT_FALSE(orb);  // picked up and gone
    // The count would reveal a second LevelChanged, which the final level alone might not.
    EXPECT_EQ(levelUps, 1);
    EXPECT_EQ(player->Level(), 2);
}

TEST_F(MagnetColliderTest, ACaughtOrbSteersStraightAtTheMagnetAtItsOwnSpeed) {
    XPCollectable& orb = Orb({0.0f, 0.0f, 2.0f}, {1.0f, 0.0f, 0.0f});
    // The orb starts 2 units away, inside the magnet but clear of the hero's sphere, so one frame
    // catches it and the next steers it.
    Frames(1);
    ASSERT_EQ(orb.MagnetTarget(), magnet);
    engine.Frame(0.02f);
    const platform::Vector3 direction = orb.movement()->direction;
    // Measured after the frame, when the orb has moved on, so it can differ a little from the
    // direction chosen during the frame. A step is 0.04 units at a range of about 2, roughly 0.02
    // in direction, within the 0.05 tolerance.
    const platform::Vector3 toMagnet =
        platform::math::Normalize(magnet->transform().position() - orb.transform().position());
    EXPECT_NEAR(direction.x, toMagnet.x, 0.05f);
    EXPECT_NEAR(direction.z, toMagnet.z, 0.05f);
    EXPECT_LT(direction.z, -0.9f);
    EXPECT_EQ(orb.movement()->speed(), 2.0f);
}

TEST_F(MagnetColliderTest, OnlyCollectablesOnItsLayersAreCaughtAndChestsNever) {
    struct Chest : Collectable {
        CollectableType Type() const override { return CollectableType::Chest; }
    };
    struct Case {
        int layer;
        bool chest;
        bool caught;
    };
    // The second and third cases each change one thing from the first: the layer, then the kind of
    // collectable.
    for (const Case c : {Case{kOrbLayer, false, true}, Case{3, false, false}, Case{kOrbLayer, true, false}}) {
        auto& object = engine.scene().CreateObject("Thing");
        object.SetLayer(c.layer);
        auto& volume = object.AddComponent<platform::SphereCollider>();
        object.AddComponent<Core::Movement::ForwardMovement>();
        Collectable* collectable = nullptr;
        if (c.chest)
            collectable = &object.AddComponent<Chest>();
        else
            collectable = &object.AddComponent<XPCollectable>();
        // Called by hand with no frame run, so positions and overlaps play no part in the result.
        magnet->OnTriggerEnter(volume);
        EXPECT_EQ(collectable->MagnetTarget() == magnet, c.caught)
            << "layer " << c.layer << (c.chest ? " chest" : "");
    }
}

TEST_F(MagnetColliderTest, AnOrbAtTheMagnetsCentreGetsNoDirection) {
    // Layer 3 is in neither mask, so the hero does not pick up the orb lying inside its sphere.
    // The magnet would refuse it too, hence the target set by hand.
    XPCollectable& orb = Orb(magnet->transform().position(), {1.0f, 0.0f, 0.0f}, 3);
    orb.SetMagnetTarget(magnet);
    // At speed 2 the orb could leave the centre within the frame and get a real direction.
    orb.movement()->SetSpeed(0.0f);
    engine.Frame(0.02f);
    // A zero offset cannot be normalized; the result must be a zero vector, not NaN or the old
    // sideways direction.
    EXPECT_EQ(orb.movement()->direction, platform::Vector3(0.0f));
}

TEST_F(MagnetColliderTest, ACollectableWithoutMovementSaysSoAndGetsOneAtSpeedFive) {
    auto& object = engine.scene().CreateObject("Bare");
    object.AddComponent<XPCollectable>();
    // No frame has run: the missing movement is reported and replaced while the component is being
    // added.
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Collectable without ForwardMovement Bare"));
    const auto* movement = object.GetComponent<Core::Movement::ForwardMovement>();
    ASSERT_NE(movement, nullptr);
    EXPECT_EQ(movement->speed(), 5.0f);
    EXPECT_EQ(object.GetComponent<XPCollectable>()->movement(), movement);
}

TEST_F(MagnetColliderTest, KeepsItsScaleAtTheBaseSizeTimesTheModifier) {
    magnet->SetBaseRadius({2.0f, 2.0f, 2.0f});
    magnet->SetRadiusModifier(1.5f);
    // 2 × 1.5 = 3 on each axis, applied by the setters themselves without waiting for a frame.
    EXPECT_EQ(magnet->transform().localScale(), platform::Vector3(3.0f));
}
