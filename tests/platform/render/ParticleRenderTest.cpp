// Draws particle systems through the real runner (`runner screenshot`, offscreen) in a scene of its own:
// a black sky, an additive red cloud on the left and an alpha-blended green one on the right, both in
// front of the camera; the picture must show red on the left, green on the right, black between.
// Native only.
#if !defined(__EMSCRIPTEN__)

#include "platform/render/RunnerPicture.h"

namespace {

const char* kScene = R"({"type": "Scene", "objects": [
  {"name": "Camera", "position": [0, 0, -10],
   "components": [{"type": "Camera", "backgroundColor": [0, 0, 0, 1], "fieldOfView": 40}]},
  {"name": "Red", "position": [-1.5, 0, 0], "components": [{"type": "ParticleSystem", "looping": true,
    "rateOverTime": 400, "maxParticles": 200, "startLifetime": [1, 1], "startSpeed": [0, 0],
    "startSize": [0.8, 0.8], "startColor": [1, 0, 0, 1], "startColor2": [1, 0, 0, 1], "shape": "Sphere", "shapeRadius": 0.5,
    "blend": "Additive"}]},
  {"name": "Green", "position": [1.5, 0, 0], "components": [{"type": "ParticleSystem", "looping": true,
    "rateOverTime": 400, "maxParticles": 200, "startLifetime": [1, 1], "startSpeed": [0, 0],
    "startSize": [0.8, 0.8], "startColor": [0, 1, 0, 1], "startColor2": [0, 1, 0, 1], "shape": "Sphere", "shapeRadius": 0.5}]}
]})";

using render_test::Pixel;

class ParticleRender : public render_test::RunnerPicture {};

TEST_F(ParticleRender, AdditiveAndAlphaSystemsAreDrawnWhereTheyAre) {
    Write("scenes/Particles.json", kScene);
    Write("ProjectSettings.json", R"({"type": "ProjectSettings", "startScene": "scenes/Particles"})");
    ASSERT_NO_FATAL_FAILURE(
        Capture("screenshot --seconds 0.5 --width 200 --height 100 --scene scenes/Particles"));
    // The view is 14.6 units across at the bursts' distance: they sit a tenth of the width off the centre.
    const Pixel left = At(width / 2 - width / 10, height / 2);
    const Pixel right = At(width / 2 + width / 10, height / 2);
    const Pixel middle = At(width / 2, height / 2);
    const Pixel corner = At(2, 2);
    EXPECT_GT(left.r, 150);
    EXPECT_LT(left.g, 60);
    EXPECT_GT(right.g, 150);
    EXPECT_LT(right.r, 60);
    EXPECT_LT(middle.r + middle.g + middle.b, 60);
    EXPECT_LT(corner.r + corner.g + corner.b, 10);
}

}  // namespace

#endif
