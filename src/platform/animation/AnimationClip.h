#pragma once
// An animation clip: keyframes of local rotations and positions on named child transforms (paths under
// the animator's object, like "Pelvis/Spine/Head"), played over its length once or in a loop. Keys are
// authored in time order; between keys rotations are slerped and positions lerped.
//
//   {"type": "AnimationClip", "length": 0.8, "loop": true,
//    "tracks": [{"path": "Pelvis/UpperLegL", "rotations": [{"time": 0, "rotation": [30, 0, 0]}, ...]}]}

#include <string>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/core/Math.h"

namespace platform {

struct RotationKey {
    float time = 0.0f;
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};

    template <class V>
    void Fields(V& v) {
        v("time", time);
        v("rotation", rotation);
    }
};

struct PositionKey {
    float time = 0.0f;
    Vector3 position{0.0f};

    template <class V>
    void Fields(V& v) {
        v("time", time);
        v("position", position);
    }
};

struct AnimationTrack {
    std::string path;
    std::vector<RotationKey> rotations;
    std::vector<PositionKey> positions;

    template <class V>
    void Fields(V& v) {
        v("path", path);
        v("rotations", rotations);
        v("positions", positions);
    }
};

class AnimationClip : public Asset {
public:
    float Length() const { return _length; }
    bool Loop() const { return _loop; }
    const std::vector<AnimationTrack>& Tracks() const { return _tracks; }

    // The clip's own time for `seconds` of playing: wrapped into its length when it loops, else held at
    // its end.
    float ClipTime(float seconds) const;
    static Quaternion SampleRotation(const AnimationTrack& track, float time);
    static Vector3 SamplePosition(const AnimationTrack& track, float time);

    template <class V>
    void Fields(V& v) {
        v("_length", _length);
        v("_loop", _loop);
        v("_tracks", _tracks);
    }

private:
    float _length = 1.0f;
    bool _loop = true;
    std::vector<AnimationTrack> _tracks;
};

}  // namespace platform
