/*
 * Checks how the vibration manager picks a way to vibrate and what then reaches the device. A
 * recording device stands in for the hardware and appends each request to the fixture's `played`
 * list, which the tests compare with the configured patterns. Platform and device have to be set
 * before the manager is created, because it makes its choice at that moment. The platform, the
 * device and the manager instance are static state, so the fixture puts the first two back after
 * each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gameplay/HeroTypes.h"
#include "gameplay/VibrationManager.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/packages/haptics/Haptics.h"
#include "platform/packages/haptics/HapticsDevice.h"
#include "platform/scene/Engine.h"

using platform::RuntimePlatform;

namespace {

// One request to the device, for both kinds of call, so that a single list keeps their order.
struct Played {
    std::string kind;  // "haptic" or "vibrate"
    // The meaning depends on `kind`: intensity, sharpness and duration for "haptic"; milliseconds,
    // amplitude and an unused 0 for "vibrate".
    float a = 0, b = 0, c = 0;
    platform::ContinuousHapticOptions options;  // of a haptic
};

// Records everything it is asked to play, the options of a continuous haptic included.
class RecordingDevice final : public platform::HapticsDevice {
public:
    // Holds a reference to the caller's list, because the device itself is given away to Haptics
    // and the test has no other way to see its records. The list must outlive the device.
    RecordingDevice(bool haptics, bool amplitude, std::vector<Played>& played)
        : _haptics(haptics), _amplitude(amplitude), _played(played) {}
    bool IsHapticsSupported() const override { return _haptics; }
    bool HasAmplitudeControl() const override { return _amplitude; }
    void PlayContinuous(float intensity, float sharpness, float duration,
                        const platform::ContinuousHapticOptions& options) override {
        _played.push_back({"haptic", intensity, sharpness, duration, options});
    }
    void Vibrate(int milliseconds, int amplitude) override {
        _played.push_back({"vibrate", static_cast<float>(milliseconds), static_cast<float>(amplitude), 0, {}});
    }

private:
    bool _haptics, _amplitude;
    std::vector<Played>& _played;
};

class VibrationManagerTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Log::SetConsoleEnabled(false); }
    void TearDown() override {
        // Drops the device while `played` still exists: TearDown runs before the fixture's members
        // are destroyed, and the device refers to that list.
        platform::Haptics::SetDevice(nullptr);
        platform::Application::SetPlatform(RuntimePlatform::Headless, false);
        platform::Log::SetConsoleEnabled(true);
    }

    // Installs a device that records what it is asked to play.
    void InstallDevice(bool haptics, bool amplitude) {
        platform::Haptics::SetDevice(std::make_unique<RecordingDevice>(haptics, amplitude, played));
    }

    // Creates the manager on an object that is inactive until its configuration is set. A null
    // `config` leaves the field as it is.
    VibrationManager& CreateManager(VibrationConfiguration* config = nullptr) {
        auto& object = engine.scene().CreateObject("Vibration");
        // Switched off before the component is added, so the manager does not come to life with an
        // empty configuration.
        object.SetActive(false);
        auto& manager = object.AddComponent<VibrationManager>();
        if (config) {
            // Authored the way content sets it: through the field list.
            struct Setter {
                VibrationConfiguration* value;
                void operator()(const char* name, VibrationConfiguration*& field) {
                    // The field is matched by its name as text. If it is renamed, nothing is
                    // assigned and the compiler does not notice.
                    if (std::string(name) == "_config") field = value;
                }
            } setter{config};
            manager.Fields(setter);
        }
        object.SetActive(true);
        return manager;
    }

    // Loads a configuration without any authored values, so its built-in defaults apply. Later
    // calls in the same test find the loaded asset and return it, which lets two managers share
    // one configuration.
    VibrationConfiguration& DefaultConfig() {
        if (auto* loaded =
                platform::AssetDatabase::Current().Find<VibrationConfiguration>("configs/Vibration")) {
            return *loaded;
        }
        Game::RegisterHeroTypes();
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot
        // stand in a function that returns a reference.
        EXPECT_TRUE(platform::AssetDatabase::Current().LoadTexts(
            {{"configs/Vibration", R"({"type": "VibrationConfiguration"})"}}));
        return *platform::AssetDatabase::Current().Find<VibrationConfiguration>("configs/Vibration");
    }

    platform::Engine engine;
    platform::CaptureLogSink log;
    std::vector<Played> played;
};

struct StateCase {
    RuntimePlatform platform;
    bool haptics;
    bool amplitude;
    const char* expected;  // the state the manager picks
};

class VibrationManagerStates : public VibrationManagerTest,
                               public ::testing::WithParamInterface<StateCase> {};

// Names the concrete type of the state. "State" is the answer for whatever matches none of the
// casts, so a new kind of state reads as "State" until it gets a line here.
std::string StateName(const VibrationManager::State* state) {
    if (!state) return "none";
    if (dynamic_cast<const VibrationManager::HapticState*>(state)) return "HapticState";
    if (dynamic_cast<const VibrationManager::AndroidState*>(state)) return "AndroidState";
    if (dynamic_cast<const VibrationManager::IOSState*>(state)) return "IOSState";
    return "State";
}

}  // namespace

TEST_P(VibrationManagerStates, ChoosesTheWayToVibrateFromThePlatformAndTheDevice) {
    platform::Application::SetPlatform(GetParam().platform, false);
    InstallDevice(GetParam().haptics, GetParam().amplitude);
    auto& manager = CreateManager(&DefaultConfig());
    EXPECT_EQ(StateName(manager.state()), GetParam().expected);
}

// The two flags are set opposite to each other in the phone rows to show which one counts:
// amplitude control on Android, haptics support on iPhone. On the other platforms both are true
// and the plain State is still chosen.
INSTANTIATE_TEST_SUITE_P(Platforms, VibrationManagerStates,
                         ::testing::Values(StateCase{RuntimePlatform::Android, false, true, "HapticState"},
                                           StateCase{RuntimePlatform::Android, true, false, "AndroidState"},
                                           StateCase{RuntimePlatform::IPhone, true, false, "HapticState"},
                                           StateCase{RuntimePlatform::IPhone, false, true, "IOSState"},
                                           StateCase{RuntimePlatform::Headless, true, true, "State"},
                                           StateCase{RuntimePlatform::LinuxDesktop, true, true, "State"},
                                           StateCase{RuntimePlatform::WebDesktop, true, true, "State"}));

TEST_F(VibrationManagerTest, PlainVibrationPlaysTheConfiguredMillisecondsAndAmplitude) {
    platform::Application::SetPlatform(RuntimePlatform::Android, true);
    // Without amplitude control Android gets the plain vibration, yet the configured amplitude is
    // still passed on to the device.
    InstallDevice(false, false);
    auto& manager = CreateManager(&DefaultConfig());
    // Called out of order, so each amplitude has to follow from the method called: 255 for high,
    // 64 for low, 128 for medium.
    manager.VibrateHigh();
    manager.VibrateLow();
    manager.VibrateMedium();
    ASSERT_EQ(played.size(), 3u);
    EXPECT_EQ(played[0].kind, "vibrate");
    EXPECT_EQ(played[0].a, 100);
    EXPECT_EQ(played[0].b, 255);
    EXPECT_EQ(played[1].a, 100);
    EXPECT_EQ(played[1].b, 64);
    EXPECT_EQ(played[2].b, 128);
}

TEST_F(VibrationManagerTest, RichHapticsPlayTheConfiguredPatternOnTheCallingThreadWithoutFallbacks) {
    platform::Application::SetPlatform(RuntimePlatform::IPhone, false);
    InstallDevice(true, false);
    auto& manager = CreateManager(&DefaultConfig());
    manager.VibrateMedium();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].kind, "haptic");
    EXPECT_FLOAT_EQ(played[0].a, 0.5f);
    EXPECT_FLOAT_EQ(played[0].b, 0.5f);
    EXPECT_FLOAT_EQ(played[0].c, 0.1f);
    // The device records the options as it receives them, so these are the values the manager
    // passes.
    const platform::ContinuousHapticOptions& options = played[0].options;
    EXPECT_FALSE(options.fallbackPattern);
    EXPECT_FALSE(options.gamepadRumble);
    EXPECT_EQ(options.controllerId, -1);
    EXPECT_FALSE(options.ownThread);
    EXPECT_TRUE(options.fullIntensity);
}

TEST_F(VibrationManagerTest, AuthoredPatternsReplaceTheDefaults) {
    platform::Application::SetPlatform(RuntimePlatform::Android, true);
    InstallDevice(false, false);
    Game::RegisterHeroTypes();
    ASSERT_TRUE(platform::AssetDatabase::Current().LoadTexts(
        {{"configs/Vibration",
          R"({"type": "VibrationConfiguration", "generalIntensities": [10, 20, 30], "generalDurations": [40, 50, 60]})"}}));
    auto& manager =
        CreateManager(platform::AssetDatabase::Current().Find<VibrationConfiguration>("configs/Vibration"));
    // High reads entry 2 of each list: duration 60 and intensity 30. The default would have been
    // 100 and 255.
    manager.VibrateHigh();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].a, 60);
    EXPECT_EQ(played[0].b, 30);
}

TEST_F(VibrationManagerTest, AShortPatternListIsAnErrorAndNoVibration) {
    platform::Application::SetPlatform(RuntimePlatform::Android, true);
    InstallDevice(false, false);
    Game::RegisterHeroTypes();
    ASSERT_TRUE(platform::AssetDatabase::Current().LoadTexts(
        {{"configs/Vibration", R"({"type": "VibrationConfiguration", "generalDurations": [40]})"}}));
    auto& manager =
        CreateManager(platform::AssetDatabase::Current().Find<VibrationConfiguration>("configs/Vibration"));
    // Low needs entry 0, which exists, and plays 40 ms. High needs entry 2 of a list with one
    // entry, so it logs the error and the count stays at 1.
    manager.VibrateLow();
    manager.VibrateHigh();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].a, 40);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error,
                             "Vibration configuration has no entry 2 in generalDurations"));
}

TEST_F(VibrationManagerTest, WhenDisabledNoRequestReachesTheDevice) {
    platform::Application::SetPlatform(RuntimePlatform::Android, true);
    InstallDevice(false, false);
    auto& manager = CreateManager(&DefaultConfig());
    manager.SetEnabled(false);
    manager.VibrateHigh();
    manager.VibrateLow();
    EXPECT_TRUE(played.empty());
    manager.SetEnabled(true);
    manager.VibrateLow();
    EXPECT_EQ(played.size(), 1u);
}

TEST_F(VibrationManagerTest, EnabledChangedIsRaisedOnlyWhenTheValueChanges) {
    auto& manager = CreateManager(&DefaultConfig());
    std::vector<bool> raised;
    manager.EnabledChanged += [&](bool value) { raised.push_back(value); };
    EXPECT_TRUE(manager.Enabled());
    // Already true, so nothing is raised. Of the next three calls the first and the last change
    // the value, which gives false, then true.
    manager.SetEnabled(true);
    manager.SetEnabled(false);
    manager.SetEnabled(false);
    manager.SetEnabled(true);
    EXPECT_EQ(raised, (std::vector<bool>{false, true}));
}

TEST_F(VibrationManagerTest, ASecondManagerLogsAnErrorAndStaysUnregisteredWithoutAState) {
    auto& first = CreateManager(&DefaultConfig());
    auto& second = CreateManager(&DefaultConfig());
    EXPECT_EQ(VibrationManager::Instance(), &first);
    EXPECT_EQ(second.state(), nullptr);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Another instance of vibration manager!"));
    second.VibrateHigh();  // no state: nothing happens
}

TEST_F(VibrationManagerTest, NoManagerBeforeOneIsCreatedAndNoneAfterItIsDestroyed) {
    // Instance() is static, so this also depends on managers from earlier tests having cleared it
    // when they were destroyed.
    EXPECT_EQ(VibrationManager::Instance(), nullptr);
    auto& manager = CreateManager(&DefaultConfig());
    EXPECT_EQ(VibrationManager::Instance(), &manager);
    platform::Destroy(manager.gameObject());
    // Destruction takes effect at the end of a frame, so one has to run before the instance is
    // gone.
    engine.Frame(0.02f);
    EXPECT_EQ(VibrationManager::Instance(), nullptr);
}

TEST_F(VibrationManagerTest, TheChoiceIsMadeOnceAtCreation) {
    platform::Application::SetPlatform(RuntimePlatform::Android, true);
    InstallDevice(false, false);
    auto& manager = CreateManager(&DefaultConfig());
    // Too late to matter: the manager keeps the state it picked for Android, and the request still
    // reaches the device.
    platform::Application::SetPlatform(RuntimePlatform::Headless, false);
    manager.VibrateLow();
    EXPECT_EQ(played.size(), 1u);
}
