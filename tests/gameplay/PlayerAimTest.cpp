// The hero under the player's drags: the slide within its band, the smooth-aim mode, the aim pivot's
// limits and ray, the anchors turned to the aim point, and the aim's drift back with its sideways pull.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Core/CoreTypes.h"
#include "gameplay/AimController.h"
#include "gameplay/HeroTypes.h"
#include "gameplay/MouseProcessor.h"
#include "gameplay/Player.h"
#include "gameplay/WeaponAnchor.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Documents.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/Engine.h"

namespace {

using platform::Vector3;

const char* kHero = R"({"type": "Template", "root": {
  "name": "Hero",
  "components": [
    {"type": "Player", "config": "configs/Hero", "perksHolder": "#", "aimController": "#Aim",
     "weaponAnchorTransforms": ["#Left", "#Right"]},
    {"type": "PerksHolder"}
  ],
  "children": [
    {"name": "Aim", "position": [0, 1, 0], "components": [{"type": "AimController", "maxDistance": 20}]},
    {"name": "Left", "position": [-1, 1, 0], "components": [{"type": "WeaponAnchor"}]},
    {"name": "Right", "position": [1, 1, 0], "components": [{"type": "WeaponAnchor"}]}
  ]}})";

float Elevation(const AimController& aim) {
    const float x = aim.transform().localEulerAngles().x;
    return -(x > 180.0f ? x - 360.0f : x);
}
float Yaw(const AimController& aim) {
    const float y = aim.transform().eulerAngles().y;
    return y > 180.0f ? y - 360.0f : y;
}

class PlayerAimTest : public ::testing::Test {
protected:
    void Make(bool smoothAim) {
        platform::Log::SetConsoleEnabled(false);
        Game::RegisterHeroTypes();
        Game::RegisterCoreTypes();
        platform::RegisterPhysicsTypes();
        const std::string settings = std::string(R"({"type": "PlayerSettingsConfig", "smoothAim": )") +
                                     (smoothAim ? "true" : "false") + "}";
        ASSERT_TRUE(platform::AssetDatabase::Current().LoadTexts(
            {{"configs/Hero", settings}, {"templates/Hero", kHero}}));
        hero = &platform::Instantiate(
            *platform::AssetDatabase::Current().Find<platform::Template>("templates/Hero")->root());
        player = hero->GetComponent<Player>();
        aim = hero->GetComponentInChildren<AimController>();
        engine.scene().CreateObject("Mouse").AddComponent<MouseProcessor>();
        input.SetScreenSize(1000, 1000);
        input.MouseMove({500, 500});
        engine.Frame(0.02f);  // the hero's start: it finds the drag sources
    }
    void TearDown() override {
        platform::Time::SetTimeScale(1.0f);
        platform::Log::SetConsoleEnabled(true);
    }
    // A mouse drag by (dx, dy) screen fractions, over two frames.
    void Drag(float dx, float dy) {
        input.MouseButton(0, true);
        engine.Frame(0.02f);
        const platform::Vector2 from = platform::Input::mousePosition();
        input.MouseMove({from.x + dx * 1000.0f, from.y + dy * 1000.0f});
        engine.Frame(0.02f);
        input.MouseButton(0, false);
        engine.Frame(0.0f);
    }

    platform::Engine engine;
    platform::Input& input = platform::Input::Of(engine);
    platform::CaptureLogSink log;
    platform::GameObject* hero = nullptr;
    Player* player = nullptr;
    AimController* aim = nullptr;
};

}  // namespace

TEST_F(PlayerAimTest, ADragAcrossTheScreenSlidesTheHeroByTheBandWidthUpToItsEdges) {
    Make(false);
    Drag(0.25f, 0.3f);
    EXPECT_FLOAT_EQ(hero->transform().localPosition().x, 2.0f);  // 8 × 0.25
    EXPECT_EQ(hero->transform().localPosition().y, 0.0f);        // the vertical drag is ignored
    hero->transform().SetLocalPosition({3.0f, 0.0f, 0.0f});
    Drag(0.25f, 0.0f);
    EXPECT_FLOAT_EQ(hero->transform().localPosition().x, 4.0f);  // not 5: the band is 8 wide
    Drag(-2.0f, 0.0f);
    EXPECT_FLOAT_EQ(hero->transform().localPosition().x, -4.0f);
    EXPECT_EQ(Elevation(*aim), 0.0f);
}

TEST_F(PlayerAimTest, DragsWhileThePlayIsPausedMoveNothing) {
    Make(true);
    platform::Time::SetTimeScale(0.0f);
    Drag(0.3f, 0.1f);
    aim->SetEnabled(false);
    Drag(0.3f, 0.0f);
    EXPECT_EQ(hero->transform().localPosition().x, 0.0f);
    EXPECT_NEAR(Yaw(*aim), 0.0f, 1e-4f);
    EXPECT_NEAR(Elevation(*aim), 0.0f, 1e-4f);
}

TEST_F(PlayerAimTest, SmoothAimTurnsTheAimInsteadOfSlidingAndStopsAtTheElevationLimits) {
    Make(true);
    Drag(0.0f, 0.1f);
    EXPECT_NEAR(Elevation(*aim), 5.0f, 1e-3f);  // 50 degrees per screen height
    Drag(0.0f, 0.5f);
    EXPECT_NEAR(Elevation(*aim), 10.0f, 1e-3f);  // asks for 25 more, stops at the highest
    Drag(0.0f, -1.0f);
    EXPECT_NEAR(Elevation(*aim), -5.0f, 1e-3f);
    EXPECT_EQ(hero->transform().localPosition().x, 0.0f);
    // Sideways drags turn the yaw (then the drift back begins).
    Drag(0.5f, 0.0f);
    EXPECT_NEAR(Yaw(*aim), 10.0f, 0.25f);  // 20 degrees per screen width, less a frame or two of drift
}

TEST_F(PlayerAimTest, TheAimDriftsBackStraightAndPullsTheHeroTowardsWhereItPointed) {
    Make(true);
    aim->Rotate({10.0f, 0.0f});
    ASSERT_NEAR(Yaw(*aim), 10.0f, 1e-4f);
    engine.Frame(0.01f);
    // At first 0.6 world units a second per degree: 6 per second at 10 degrees.
    EXPECT_NEAR(hero->transform().localPosition().x, 0.06f, 1e-3f);
    EXPECT_NEAR(Yaw(*aim), 10.0f * (1.0f - 0.01f), 1e-3f);

    // Paused, nothing drifts.
    platform::Time::SetTimeScale(0.0f);
    const float x = hero->transform().localPosition().x;
    const float yaw = Yaw(*aim);
    for (int i = 0; i < 20; ++i)
        engine.Frame(0.05f);
    EXPECT_EQ(hero->transform().localPosition().x, x);
    EXPECT_EQ(Yaw(*aim), yaw);
    platform::Time::SetTimeScale(1.0f);

    for (int i = 0; i < 100; ++i)
        engine.Frame(0.01f);  // one more second: the yaw falls to about a third
    EXPECT_NEAR(Yaw(*aim), 10.0f * std::pow(0.99f, 101.0f), 0.05f);
    EXPECT_GT(hero->transform().localPosition().x, 3.0f);
    for (int i = 0; i < 1000; ++i)
        engine.Frame(0.01f);
    EXPECT_FLOAT_EQ(hero->transform().localPosition().x, 4.0f);  // held at the band's edge
}

TEST_F(PlayerAimTest, WithTheAimPivotSwitchedOffDragsSlideAndTheAnchorsAreLeftAlone) {
    Make(true);
    aim->SetEnabled(false);
    const platform::Quaternion before = player->weaponAnchors()[0]->transform().rotation();
    Drag(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(hero->transform().localPosition().x, 2.0f);
    EXPECT_FALSE(player->IsAimEnabled());
    EXPECT_EQ(player->weaponAnchors()[0]->transform().rotation(), before);
}

TEST_F(PlayerAimTest, EveryAnchorTurnsTowardsThePointTheAimRayHits) {
    Make(false);
    auto& wall = engine.scene().CreateObject("Wall");
    wall.transform().SetPosition({0.0f, 1.0f, 10.0f});
    wall.AddComponent<platform::BoxCollider>().SetSize({20.0f, 20.0f, 1.0f});
    aim->layerMask = platform::LayerMask::Everything();
    EXPECT_NEAR(aim->Raycast().z, 9.5f, 1e-4f);  // the wall's near face
    aim->layerMask = {};
    EXPECT_NEAR(aim->Raycast().z, 20.0f, 1e-4f);  // nothing hit: the ray's end
    aim->layerMask = platform::LayerMask::Everything();
    engine.Frame(0.02f);
    for (const auto& anchor : player->weaponAnchors()) {
        const Vector3 toPoint =
            platform::math::Normalize(Vector3(0.0f, 1.0f, 9.5f) - anchor->transform().position());
        const Vector3 forward = anchor->transform().forward();
        EXPECT_NEAR(forward.x, toPoint.x, 1e-3f) << anchor->name();
        EXPECT_NEAR(forward.z, toPoint.z, 1e-3f) << anchor->name();
    }
}
