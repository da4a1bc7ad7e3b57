// The final pass's colour grading, drawn offscreen through the real runner: a grey picture under a
// volume whose tints keep only red comes out red, and the UI drawn after it keeps its own colour.
// Native only.
#if !defined(__EMSCRIPTEN__)

#include "platform/render/RunnerPicture.h"

namespace {

class ColorGrading : public render_test::RunnerPicture {};

TEST_F(ColorGrading, TheVolumesTintsGradeTheSceneButNotTheUi) {
    Write("Red.json", R"({"type": "PostProcessProfile", "shadowsMidtonesHighlights": [
        {"shadows": [1, 0, 0, 0], "midtones": [1, 0, 0, 0], "highlights": [1, 0, 0, 0]}]})");
    Write("scenes/Graded.json", R"({"type": "Scene", "objects": [
        {"name": "Camera", "components": [{"type": "Camera", "backgroundColor": [0.8, 0.8, 0.8]}]},
        {"name": "Volume", "components": [{"type": "PostProcessVolume", "profile": "Red"}]},
        {"name": "UI", "components": [{"type": "Canvas"}], "children": [
          {"name": "Box", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
             "pivot": [0, 0], "sizeDelta": [200, 200]}, {"type": "Image", "color": [0, 0, 1, 1]}]}]}]})");
    ASSERT_NO_FATAL_FAILURE(Capture("screenshot --seconds 0.1 --width 64 --height 96 --scene scenes/Graded"));
    const unsigned char* sky = Rgba(width - 3, 3);  // top right: the graded background
    EXPECT_NEAR(sky[0], 204, 3);
    EXPECT_LE(sky[1], 2);
    EXPECT_LE(sky[2], 2);
    const unsigned char* box = Rgba(2, height - 3);  // bottom left: the UI's blue box, drawn after grading
    EXPECT_LE(box[0], 2);
    EXPECT_GE(box[2], 250);
}

}  // namespace

#endif
