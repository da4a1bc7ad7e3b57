/*
 * Drives a damage shader controller and reads back the two material values it writes. TakeDamage
 * puts _Damage at 1 and the following frames fade it out, while SetDeadValue writes _DeadValue at
 * once and ResetState clears both. The fixture gives the enemy and its child their renderers
 * first, so they are in place when a controller is added and wakes.
 */
#include <gtest/gtest.h>

#include "gameplay/DamageShaderController.h"
#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"

namespace {

class DamageShaderControllerTest : public ::testing::Test {
protected:
    DamageShaderControllerTest() {
        enemy.AddComponent<platform::MeshRenderer>();
        child.AddComponent<platform::MeshRenderer>();
    }
    // Done in the destructor so that a test which stops while paused cannot leave the scale at 0
    // for the next one.
    ~DamageShaderControllerTest() override { platform::Time::SetTimeScale(1.0f); }
    // The renderer is dereferenced unchecked, so the object passed in must have one.
    float Damage(const platform::GameObject& object) {
        return object.GetComponent<platform::MeshRenderer>()->material().GetFloat("_Damage");
    }
    float Dead(const platform::GameObject& object) {
        return object.GetComponent<platform::MeshRenderer>()->material().GetFloat("_DeadValue");
    }
    // The default of 0.125 s is exact in binary, so four frames add up to exactly the half second
    // of the fade.
    void Frames(int count, float frameTime = 0.125f) {
        for (int i = 0; i < count; ++i)
            engine.Frame(frameTime);
    }

    platform::Engine engine;
    platform::GameObject& enemy = engine.scene().CreateObject("Enemy");
    platform::GameObject& child = engine.scene().CreateObject("Body", &enemy.transform());
};

TEST_F(DamageShaderControllerTest, AHitFlashesAtOneAndFadesToZeroOverHalfASecondOfGameTime) {
    auto& shader = enemy.AddComponent<DamageShaderController>();
    // Lets game time move on before the hit, so a fade measured from time 0 instead of from the
    // hit would fail.
    Frames(4);
    shader.TakeDamage();
    EXPECT_EQ(Damage(enemy), 1.0f);
    EXPECT_EQ(Damage(child), 1.0f);
    platform::Time::SetTimeScale(0.0f);
    Frames(8);
    EXPECT_EQ(Damage(enemy), 1.0f) << "held while paused";
    platform::Time::SetTimeScale(1.0f);
    // Two frames are 0.25 s, half of the fade, which leaves 0.5.
    Frames(2);
    EXPECT_FLOAT_EQ(Damage(enemy), 0.5f);
    Frames(1);
    shader.TakeDamage();
    EXPECT_EQ(Damage(enemy), 1.0f) << "a new hit restarts the flash";
    Frames(4);
    EXPECT_EQ(Damage(enemy), 0.0f);
    // Past its end the flash stays at 0 and does not run on below it.
    Frames(4);
    EXPECT_EQ(Damage(child), 0.0f);
}

TEST_F(DamageShaderControllerTest, DeadValueReachesTheRenderersAndResetClearsBoth) {
    auto& shader = enemy.AddComponent<DamageShaderController>();
    shader.SetDeadValue(0.3f);
    shader.TakeDamage();
    EXPECT_FLOAT_EQ(Dead(child), 0.3f);
    shader.ResetState();
    EXPECT_EQ(Dead(enemy), 0.0f);
    EXPECT_EQ(Damage(enemy), 0.0f);
}

TEST_F(DamageShaderControllerTest, WithoutChildrenOnlyTheObjectsOwnRenderersChange) {
    auto& other = engine.scene().CreateObject("Lone");
    // Kept inactive until the flag and both renderers are in place, because the controller picks
    // its renderers on waking.
    other.SetActive(false);
    auto& lone = other.AddComponent<DamageShaderController>();
    lone.controlChildren = false;
    engine.scene().CreateObject("Part", &other.transform()).AddComponent<platform::MeshRenderer>();
    other.AddComponent<platform::MeshRenderer>();
    other.SetActive(true);  // wakes with the authored flag
    lone.SetDeadValue(0.7f);
    EXPECT_EQ(lone.affectedCount(), 1u);
    EXPECT_FLOAT_EQ(Dead(other), 0.7f);
    EXPECT_EQ(Dead(other.transform().GetChild(0)->gameObject()), 0.0f);
}

}  // namespace
