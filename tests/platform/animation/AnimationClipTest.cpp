#include <gtest/gtest.h>

#include <cstring>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"

namespace platform {
namespace {

// Curves of every shape a cursor has to get right: keys in order (a swing with a held stretch, two
// keys at one time), keys authored out of order, one key, and turns the long way round (a sign flip).
const char* kCurves = R"({"type": "AnimationClip", "length": 1, "loop": true, "tracks": [
  {"path": "Swing",
   "rotations": [{"time": 0, "rotation": [-30, 0, 0]}, {"time": 0.25, "rotation": [0, 10, 0]},
                 {"time": 0.5, "rotation": [0, 10, 0]}, {"time": 0.5, "rotation": [45, 0, 5]},
                 {"time": 0.9, "rotation": [-30, 0, 0]}],
   "positions": [{"time": 0.1, "position": [0, 1, 0]}, {"time": 0.4, "position": [0, 1.2, 0.1]},
                 {"time": 0.4, "position": [0, 0.9, 0]}, {"time": 1, "position": [0, 1, 0]}]},
  {"path": "Shuffled",
   "rotations": [{"time": 0, "rotation": [0, 0, 0]}, {"time": 0.6, "rotation": [60, 0, 0]},
                 {"time": 0.3, "rotation": [0, 90, 0]}, {"time": 1, "rotation": [0, 0, 0]}],
   "positions": [{"time": 0.5, "position": [1, 0, 0]}, {"time": 0.2, "position": [0, 0, 1]},
                 {"time": 0.8, "position": [0, 1, 0]}]},
  {"path": "Held", "rotations": [{"time": 0.3, "rotation": [0, 0, 20]}],
   "positions": [{"time": 0.3, "position": [0, 2, 0]}]},
  {"path": "LongWay",
   "rotations": [{"time": 0, "rotation": [0, 170, 0]}, {"time": 1, "rotation": [0, -170, 0]}]}]})";

bool SameBits(const Quaternion& a, const Quaternion& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}
bool SameBits(const Vector3& a, const Vector3& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(AnimationClip, SamplingWithACursorGivesTheBitsOfSamplingFromScratch) {
    Engine engine;
    Log::SetConsoleEnabled(false);
    RegisterAnimationTypes();
    AssetDatabase& database = AssetDatabase::Current();
    ASSERT_TRUE(database.LoadTexts({{"anim/Curves", kCurves}})) << ::testing::PrintToString(database.errors());
    const AnimationClip& clip = *database.Find<AnimationClip>("anim/Curves");
    Log::SetConsoleEnabled(true);

    // Times as an animator plays them: forward in frames over three loops, then a restart, a jump back
    // within the clip, and times before its start and past its end.
    std::vector<float> times;
    for (int frame = 0; frame < 180; ++frame)
        times.push_back(clip.ClipTime(static_cast<float>(frame) / 60.0f));
    for (float t : {0.0f, 0.7f, 0.5f, 0.2f, 0.5f, 0.5f, 0.45f, -0.5f, 0.95f, 2.0f, 0.1f, 0.4f, 0.39f})
        times.push_back(t);

    for (std::size_t k = 0; k < clip.Tracks().size(); ++k) {
        const AnimationTrack& track = clip.Tracks()[k];
        TrackCursor cursor;
        for (float t : times) {
            EXPECT_TRUE(SameBits(clip.SampleRotation(k, t, cursor), AnimationClip::SampleRotation(track, t)))
                << track.path << " rotation at " << t;
            if (track.positions.empty()) continue;
            EXPECT_TRUE(SameBits(clip.SamplePosition(k, t, cursor), AnimationClip::SamplePosition(track, t)))
                << track.path << " position at " << t;
        }
    }
}

}  // namespace
}  // namespace platform
