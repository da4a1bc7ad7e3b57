#include "platform/animation/AnimationClip.h"

#include <cmath>

namespace platform {
namespace {

// The index of the last key at or before `time` (0 before the first), and the share of the way to
// the next one.
template <class Key>
std::size_t Segment(const std::vector<Key>& keys, float time, float& share) {
    std::size_t i = 0;
    while (i + 1 < keys.size() && keys[i + 1].time <= time)
        ++i;
    share = 0.0f;
    if (i + 1 < keys.size()) {
        const float span = keys[i + 1].time - keys[i].time;
        if (span > 0.0f) share = math::Clamp01((time - keys[i].time) / span);
    }
    return i;
}

}  // namespace

float AnimationClip::ClipTime(float seconds) const {
    if (_length <= 0.0f) return 0.0f;
    if (_loop) return math::Repeat(seconds, _length);
    return math::Clamp(seconds, 0.0f, _length);
}

Quaternion AnimationClip::SampleRotation(const AnimationTrack& track, float time) {
    const auto& keys = track.rotations;
    if (keys.empty()) return math::kIdentity;
    float share = 0.0f;
    const std::size_t i = Segment(keys, time, share);
    if (share <= 0.0f || i + 1 >= keys.size()) return keys[i].rotation;
    return math::Slerp(keys[i].rotation, keys[i + 1].rotation, share);
}

Vector3 AnimationClip::SamplePosition(const AnimationTrack& track, float time) {
    const auto& keys = track.positions;
    if (keys.empty()) return math::kZero;
    float share = 0.0f;
    const std::size_t i = Segment(keys, time, share);
    if (share <= 0.0f || i + 1 >= keys.size()) return keys[i].position;
    return math::LerpUnclamped(keys[i].position, keys[i + 1].position, share);
}

}  // namespace platform
