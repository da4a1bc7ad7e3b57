// Drag sources: the mouse, a finger and the keys report the pointer's movement per frame as fractions of
// the screen, zero in the first frame of a drag and nothing once it ends.

#include <gtest/gtest.h>

#include <vector>

#include "gameplay/HeroTypes.h"
#include "gameplay/KeyboardProcessor.h"
#include "gameplay/MouseProcessor.h"
#include "gameplay/TouchProcessor.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"

namespace {

using platform::Vector2;

class InputProcessorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Game::RegisterHeroTypes();
        input.SetScreenSize(1000, 2000);
    }
    template <class T>
    T& Source() {
        T& source = engine.scene().CreateObject("Input").AddComponent<T>();
        source.OnInputDelta += [this](Vector2 delta) { deltas.push_back(delta); };
        return source;
    }

    platform::Engine engine;
    platform::Input& input = platform::Input::Of(engine);
    std::vector<Vector2> deltas;
};

void ExpectDeltas(const std::vector<Vector2>& actual, const std::vector<Vector2>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-6f) << "delta " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-6f) << "delta " << i;
    }
}

}  // namespace

TEST_F(InputProcessorTest, AMouseDragReportsZeroFirstThenScreenFractionsAndStopsWhenReleased) {
    Source<MouseProcessor>();
    input.MouseMove({100, 400});
    engine.Frame(0.02f);
    EXPECT_TRUE(deltas.empty());  // no button: no drag
    input.MouseButton(0, true);
    engine.Frame(0.02f);
    input.MouseMove({350, 600});
    engine.Frame(0.02f);
    engine.Frame(0.02f);  // held still
    input.MouseButton(0, false);
    input.MouseMove({900, 100});
    engine.Frame(0.02f);
    ExpectDeltas(deltas, {{0, 0}, {0.25f, 0.1f}, {0, 0}});

    // A new drag starts from where the pointer is then, not where the last one ended.
    input.MouseButton(0, true);
    engine.Frame(0.02f);
    EXPECT_EQ(deltas.back(), Vector2(0, 0));
}

TEST_F(InputProcessorTest, ATouchDragFollowsTheFirstFinger) {
    Source<TouchProcessor>();
    input.TouchDown(7, {500, 1000});
    engine.Frame(0.02f);
    input.TouchMove(7, {600, 1200});
    input.TouchDown(8, {10, 10});  // a second finger does not lead
    engine.Frame(0.02f);
    input.TouchUp(7, {600, 1200});
    input.TouchUp(8, {10, 10});
    engine.Frame(0.02f);  // the frame the fingers lift still shows them, where they lifted
    engine.Frame(0.02f);
    ExpectDeltas(deltas, {{0, 0}, {0.1f, 0.1f}, {0, 0}});
}

TEST_F(InputProcessorTest, HeldSlideKeysMoveAVirtualPointerSidewaysInRealTimeEvenWhilePaused) {
    Source<KeyboardProcessor>().slideSpeed = 0.5f;
    platform::Time::SetTimeScale(0.0f);
    input.Key(platform::KeyCode::RightArrow, true);
    engine.Frame(0.25f);
    engine.Frame(0.25f);
    input.Key(platform::KeyCode::RightArrow, false);
    input.Key(platform::KeyCode::A, true);
    engine.Frame(0.25f);
    input.Key(platform::KeyCode::D, true);  // both ways at once: no slide
    engine.Frame(0.25f);
    platform::Time::SetTimeScale(1.0f);
    ASSERT_EQ(deltas.size(), 3u);
    EXPECT_FLOAT_EQ(deltas[1].x, 0.125f);   // 0.5 screen widths a second for 0.25 s
    EXPECT_FLOAT_EQ(deltas[2].x, -0.125f);  // turning back without a pause goes on with the same drag
    EXPECT_EQ(deltas[1].y, 0.0f);
}
