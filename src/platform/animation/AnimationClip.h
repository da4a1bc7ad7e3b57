#pragma once
// An animation clip: keyframes of local rotations and positions on named child transforms (paths under
// the animator's object, like "Pelvis/Spine/Head"), played over its length once or in a loop. Keys are
// authored in time order; between keys rotations are slerped and positions lerped. An animator samples
// a clip forward with a cursor per curve (where the last sample was found), which gives what sampling
// from scratch gives.
//
//   {"type": "AnimationClip", "length": 0.8, "loop": true,
//    "tracks": [{"path": "Pelvis/UpperLegL", "rotations": [{"time": 0, "rotation": [30, 0, 0]}, ...]}]}

#include <cstdint>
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

// Where sampling a track's two curves last found itself: the index of a key at or before that time.
struct TrackCursor {
    std::uint32_t rotation = 0;
    std::uint32_t position = 0;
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
    // The same for the clip's track `track`, starting from where `cursor` says and leaving it where
    // this sample was found.
    Quaternion SampleRotation(std::size_t track, float time, TrackCursor& cursor) const;
    Vector3 SamplePosition(std::size_t track, float time, TrackCursor& cursor) const;

    template <class V>
    void Fields(V& v) {
        v("_length", _length);
        v("_loop", _loop);
        v("_tracks", _tracks);
    }

private:
    // What sampling a track needs besides its keys, worked out on the first sample.
    struct TrackCurves {
        // Key times never go down: a cursor can start where it was. Keys out of order are searched
        // from the first each time, as from scratch.
        bool rotationsInOrder = true;
        bool positionsInOrder = true;
        std::vector<math::SlerpPath> turns;  // from each rotation key to the next
    };
    const TrackCurves& CurvesOf(std::size_t track) const {
        if (_curves.empty()) MakeCurves();
        return _curves[track];
    }
    void MakeCurves() const;

    float _length = 1.0f;
    bool _loop = true;
    std::vector<AnimationTrack> _tracks;
    mutable std::vector<TrackCurves> _curves;  // per track, made on the first sample
};

}  // namespace platform
