// Low health on screen and in the ears: blood overlays, the red colour grading and the muffled mix.

#include <gtest/gtest.h>

#include "Game/PlayerHpAudioEffect.h"
#include "gameplay/GameTypes.h"
#include "gameplay/HpIndicator.h"
#include "gameplay/Player.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/SceneManager.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Log.h"
#include "platform/packages/postprocessing/PostProcessVolume.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Image.h"

namespace {

// Each test plays one small scene: a hero with the audio effect, an indicator with two blood
// images, and a volume with a grading profile. Damage goes in through the hero, and the results
// are read from the images, the profile and the mixer.
class HpIndicator : public ::testing::Test {
protected:
    // Without the volume only the indicator's link to it is left out. The Volume object and its
    // profile are still loaded, so a test can check that the grading was left alone.
    void Load(bool withVolume) {
        platform::Log::SetConsoleEnabled(false);
        Game::RegisterGameTypes();
        const std::string volume = withVolume ? R"(, "postProcessing": "#Volume")" : "";
        ASSERT_TRUE(platform::AssetDatabase::Current().LoadTexts(
            {{"configs/Grading", R"({"type": "PostProcessProfile", "shadowsMidtonesHighlights": [
               {"shadows": [1, 1, 1, 0.1], "midtones": [0.9, 1, 1, 0], "highlights": [1, 1, 1, -0.1]}]})"},
             {"configs/Mixer", R"({"type": "AudioMixer"})"},
             {"scenes/Hp", R"({"type": "Scene", "objects": [
              {"name": "Hero", "components": [{"type": "Player", "hpIndicator": "#Indicator"},
                 {"type": "PlayerHpAudioEffect", "player": "#Hero", "mixer": "configs/Mixer"}]},
              {"name": "Volume", "components": [{"type": "PostProcessVolume", "profile": "configs/Grading"}]},
              {"name": "Indicator", "components": [{"type": "HpIndicator", "bloodImages": ["#Blood1", "#Blood2"])" +
                               volume + R"(}]},
              {"name": "Blood1", "components": [{"type": "Image", "color": [0.6, 0, 0, 0]}]},
              {"name": "Blood2", "components": [{"type": "Image", "color": [0.5, 0, 0, 0]}]}]})"}}))
            << platform::AssetDatabase::Current().errors().front();
        ASSERT_TRUE(platform::SceneManager::LoadSceneNow("scenes/Hp"));
        hero = engine.scene().FindObjectOfType<Player>();
        // One frame lets the components start before a test does damage or reads the opening
        // values.
        engine.Frame(0.02f);
    }
    // The console switch is global and outlives the fixture, so it has to be turned back on for
    // other tests.
    void TearDown() override { platform::Log::SetConsoleEnabled(true); }
    platform::Image& Blood(const char* name) {
        return *engine.scene().Find(name)->GetComponent<platform::Image>();
    }
    // Reads the profile asset in the database, which is where the indicator's changes show up.
    platform::ShadowsMidtonesHighlights& Grading() {
        return *platform::AssetDatabase::Current()
                    .Find<platform::PostProcessProfile>("configs/Grading")
                    ->TryGetShadowsMidtonesHighlights();
    }
    float Cutoff() {
        // A parameter that is not found would leave 0, which matches none of the expected cutoffs.
        float cutoff = 0.0f;
        platform::AssetDatabase::Current()
            .Find<platform::AudioMixer>("configs/Mixer")
            ->GetFloat("MasterLowpassCutoff", cutoff);
        return cutoff;
    }

    platform::Engine engine;
    platform::CaptureLogSink log;
    Player* hero = nullptr;
};

// Half the health lost gives a blend of 0.5. Green and blue go from 1 to 0.5, while red and the
// fourth component keep their authored values, such as 0.9 and 0.1. The cutoff of 11150 is midway
// between 22000 and 300.
TEST_F(HpIndicator, AtHalfHealthTheOverlaysAreHalfSeenTheGradingHalfRedAndTheCutoffHalfway) {
    Load(true);
    EXPECT_EQ(Blood("Blood1").color.a, 0.0f);
    EXPECT_EQ(Cutoff(), 22000.0f);
    hero->TakeDamage(hero->MaxHp() * 0.5f);
    engine.Frame(0.02f);
    EXPECT_EQ(Blood("Blood1").color, (platform::Color{0.6f, 0.0f, 0.0f, 0.5f}));
    EXPECT_EQ(Blood("Blood2").color.a, 0.5f);
    EXPECT_EQ(Grading().shadows, (platform::Vector4{1.0f, 0.5f, 0.5f, 0.1f}));
    EXPECT_EQ(Grading().midtones, (platform::Vector4{0.9f, 0.5f, 0.5f, 0.0f}));
    EXPECT_EQ(Grading().highlights, (platform::Vector4{1.0f, 0.5f, 0.5f, -0.1f}));
    EXPECT_EQ(Cutoff(), 11150.0f);
}

TEST_F(HpIndicator, WithoutAVolumeOnlyTheImagesChangeAndAMissingImageIsSkipped) {
    Load(false);
    platform::Destroy(*engine.scene().Find("Blood1"));
    // Destroyed objects go at the end of a frame, so the image is really gone before the damage
    // arrives.
    engine.Frame(0.02f);
    hero->TakeDamage(hero->MaxHp() * 0.75f);
    engine.Frame(0.02f);
    EXPECT_EQ(Blood("Blood2").color.a, 0.75f);
    EXPECT_EQ(Grading().midtones, (platform::Vector4{0.9f, 1.0f, 1.0f, 0.0f}));
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
}

// The fourth component is added to all three channels: at luma 1 the highlights give (0, 0, 1) +
// 0.5 = (0.5, 0.5, 1.5). At 0.4 only the midtones count.
TEST(ShadowsMidtonesHighlights, BlendsTheThreeTintsByLumaAndAddsTheirWeight) {
    platform::ShadowsMidtonesHighlights grading;
    grading.shadows = {1.0f, 0.0f, 0.0f, 0.0f};
    grading.midtones = {0.0f, 1.0f, 0.0f, 0.0f};
    grading.highlights = {0.0f, 0.0f, 1.0f, 0.5f};
    EXPECT_EQ(grading.TintAt(0.0f), (platform::Vector3{1.0f, 0.0f, 0.0f}));
    EXPECT_EQ(grading.TintAt(0.4f), (platform::Vector3{0.0f, 1.0f, 0.0f}));
    EXPECT_EQ(grading.TintAt(1.0f), (platform::Vector3{0.5f, 0.5f, 1.5f}));
    EXPECT_FALSE(grading.IsIdentity());
    EXPECT_TRUE(platform::ShadowsMidtonesHighlights{}.IsIdentity());
}

}  // namespace
