/*
 * Feeds touches, mouse buttons, keys and a screen size into an engine's Input the way a backend
 * would, then checks what game code reads back. Events go in through the object that Input::Of
 * returns, Engine::Frame turns what has gathered since the last frame into the state of the new
 * one, and the static getters read that state. The order feed, frame, read therefore matters:
 * phases and down or up edges belong to a single frame and are gone after the next call to Frame.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/scene/Engine.h"

namespace platform {
namespace {

// Input::Of is never called here, so the getters have to fall back to defaults: zero, false, and a
// portrait screen of 1080 by 1920.
TEST(Input, ReadsAsNothingPressedWithoutAnInputSystem) {
    Engine engine;
    engine.Frame(0.02f);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_EQ(Input::mousePosition(), Vector2(0.0f));
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 1920);
}

// No frame runs between the call and the reads, so a new size has to show at once, unlike touches
// and buttons.
TEST(Input, ScreenSizeComesFromTheBackend) {
    Engine engine;
    Input::Of(engine).SetScreenSize(720, 1280);
    EXPECT_EQ(Screen::width(), 720);
    EXPECT_EQ(Screen::height(), 1280);
}

TEST(Input, TouchGoesThroughItsPhasesOneFrameEach) {
    Engine engine;
    Input& input = Input::Of(engine);
    input.TouchDown(7, {100, 200});
    engine.Frame(0.02f);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(100, 200));

    // The delta is measured from the position in the previous frame: 130 - 100 = 30 and 190 - 200
    // = -10.
    input.TouchMove(7, {130, 190});
    engine.Frame(0.02f);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(30, -10));

    // With no new event the finger still counts as a touch, but its delta must drop to zero rather
    // than repeat the last move.
    engine.Frame(0.02f);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));

    // A lifted finger stays listed for one more frame, so that the game can see Ended and the
    // final position before the touch disappears.
    input.TouchUp(7, {140, 190});
    engine.Frame(0.02f);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(140, 190));

    engine.Frame(0.02f);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST(Input, ReportsEveryTouchInTheOrderTheyWentDown) {
    Engine engine;
    Input& input = Input::Of(engine);
    input.TouchDown(1, {10, 10});
    input.TouchDown(2, {20, 20});
    input.TouchDown(3, {30, 30});
    engine.Frame(0.02f);
    ASSERT_EQ(Input::touchCount(), 3);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(2).fingerId, 3);

    // The cancelled touch keeps its place for one frame, then finger 3 slides from index 2 to
    // index 1. An index is thus no lasting identity for a finger; fingerId is.
    input.TouchCancel(2);
    engine.Frame(0.02f);
    ASSERT_EQ(Input::touchCount(), 3);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);
    engine.Frame(0.02f);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(5).fingerId, 0) << "an index past the end reads as an empty touch";
}

TEST(Input, MouseButtonDownAndUpLastOneFrame) {
    Engine engine;
    Input& input = Input::Of(engine);
    input.MouseMove({50, 60});
    input.MouseButton(0, true);
    engine.Frame(0.02f);
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(50, 60));
    engine.Frame(0.02f);
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    input.MouseButton(0, false);
    engine.Frame(0.02f);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    engine.Frame(0.02f);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(7)) << "unknown buttons are never down";
}

TEST(Input, AClickWithinOneFrameIsStillSeenAsDownAndUp) {
    Engine engine;
    Input& input = Input::Of(engine);
    // Press and release both arrive before the frame. The held state ends as false, yet both edges
    // must survive, or a quick tap would be lost at a low frame rate.
    input.MouseButton(0, true);
    input.MouseButton(0, false);
    input.Key(KeyCode::Space, true);
    input.Key(KeyCode::Space, false);
    engine.Frame(0.02f);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
}

TEST(Input, KeysAreHeldUntilReleasedAndReleaseAllLetsGoOfEverything) {
    Engine engine;
    Input& input = Input::Of(engine);
    input.Key(KeyCode::A, true);
    input.MouseButton(1, true);
    input.TouchDown(4, {1, 1});
    engine.Frame(0.02f);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
    engine.Frame(0.02f);
    EXPECT_TRUE(Input::GetKey(KeyCode::A));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::A));
    EXPECT_FALSE(Input::GetKey(KeyCode::B));

    // Held keys and buttons get a normal up edge, while the touch reports Canceled, not Ended, so
    // the game can tell it from a real lift.
    input.ReleaseAll();
    engine.Frame(0.02f);
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
}

}  // namespace
}  // namespace platform
