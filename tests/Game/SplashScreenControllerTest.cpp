// The damage flash: its rise and fall in real time, held transparent a little, then left alone.

#include <gtest/gtest.h>

#include "Game/SplashScreenController.h"
#include "ScreensTestKit.h"

namespace {

using platform::Time;
using screens_test::ScreensTest;

class SplashScreenController : public ScreensTest {
protected:
    // Looks the image up anew on each call.
    float Alpha() { return Get<platform::Image>("Splash").color.a; }
};

TEST_F(SplashScreenController, RisesInATenthOfASecondAndFallsOverHalfASecond) {
    struct Sample {
        int frames;  // of 0.05 s since the flash started
        float alpha;
    };
    ui->SplashDamage();
    int done = 0;
    // The frame counts are totals since the start, so each round runs only the difference. At 7
    // frames, 0.35 s, the 0.1 s rise is over and 0.25 s of the 0.5 s fall has passed, hence 0.5.
    for (const Sample s : {Sample{1, 0.5f}, Sample{2, 1.0f}, Sample{7, 0.5f}, Sample{12, 0.0f}}) {
        Frames(s.frames - done, 0.05f);
        done = s.frames;
        EXPECT_NEAR(Alpha(), s.alpha, 1e-4f) << s.frames * 0.05f << " s";
    }
}

TEST_F(SplashScreenController, IsHeldTransparentUntilOneFifthPastItsEndThenLeftAlone) {
    ui->SplashDamage();
    Frames(13, 0.05f);  // 0.65 s: b = 1.1
    auto& image = Get<platform::Image>("Splash");
    // A foreign value is planted so that the next frame shows whether the controller still writes
    // the alpha.
    image.color.a = 0.8f;
    Frames(1, 0.025f);  // b = 1.15
    EXPECT_EQ(image.color.a, 0.0f);
    Frames(3, 0.025f);  // b = 1.3
    image.color.a = 0.8f;
    Frames(1, 0.025f);
    EXPECT_EQ(image.color.a, 0.8f);
}

TEST_F(SplashScreenController, PlaysWhileTheGameIsPausedAndRestartsFromTransparent) {
    // With game time stopped, only unscaled time can move the flash.
    Time::SetTimeScale(0.0f);
    ui->SplashDamage();
    Frames(2, 0.05f);
    EXPECT_NEAR(Alpha(), 1.0f, 1e-4f);
    ui->SplashDamage();
    Frames(1, 0.025f);
    // Counted from the restart, 0.025 s of the 0.1 s rise gives 0.25; without a restart the alpha
    // would be near 1.
    EXPECT_NEAR(Alpha(), 0.25f, 1e-4f);
    // The time scale is static and would carry over into later tests.
    Time::SetTimeScale(1.0f);
}

TEST_F(SplashScreenController, LeavesTheImageAloneBeforeAnyFlash) {
    auto& image = Get<platform::Image>("Splash");
    image.color.a = 0.3f;
    Frames(4);
    EXPECT_EQ(image.color.a, 0.3f);
}

}  // namespace
