#include "platform/animation/AnimationClip.h"

#include <cmath>

namespace platform {
namespace {

// The index of the last key at or before `time` (0 before the first), and the share of the way to
// the next one. The search starts at `from`, which must be 0 or a key at or before `time` with the
// keys up to it in time order: it then ends where a search from 0 ends.
template <class Key>
std::size_t Segment(const std::vector<Key>& keys, float time, float& share, std::size_t from = 0) {
    std::size_t i = from;
    while (i + 1 < keys.size() && keys[i + 1].time <= time)
        ++i;
    share = 0.0f;
    if (i + 1 < keys.size()) {
        const float span = keys[i + 1].time - keys[i].time;
        if (span > 0.0f) share = math::Clamp01((time - keys[i].time) / span);
    }
    return i;
}

template <class Key>
bool InTimeOrder(const std::vector<Key>& keys) {
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (!(keys[i - 1].time <= keys[i].time)) return false;
    }
    return true;
}

// Where a search for `time` may start: the cursor's key when the keys are in order and it is not
// past `time`, else the first key.
template <class Key>
std::size_t SearchStart(const std::vector<Key>& keys, bool inOrder, std::uint32_t cursor, float time) {
    return inOrder && cursor < keys.size() && keys[cursor].time <= time ? cursor : 0;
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

void AnimationClip::MakeCurves() const {
    _curves.assign(_tracks.size(), {});
    for (std::size_t t = 0; t < _tracks.size(); ++t) {
        const AnimationTrack& source = _tracks[t];
        TrackCurves& curves = _curves[t];
        curves.rotationsInOrder = InTimeOrder(source.rotations);
        curves.positionsInOrder = InTimeOrder(source.positions);
        for (std::size_t k = 0; k + 1 < source.rotations.size(); ++k)
            curves.turns.push_back(math::MakeSlerpPath(source.rotations[k].rotation, source.rotations[k + 1].rotation));
    }
}

Quaternion AnimationClip::SampleRotation(std::size_t track, float time, TrackCursor& cursor) const {
    const auto& keys = _tracks[track].rotations;
    if (keys.empty()) return math::kIdentity;
    const TrackCurves& curves = CurvesOf(track);
    float share = 0.0f;
    const std::size_t i = Segment(keys, time, share, SearchStart(keys, curves.rotationsInOrder, cursor.rotation, time));
    cursor.rotation = static_cast<std::uint32_t>(i);
    if (share <= 0.0f || i + 1 >= keys.size()) return keys[i].rotation;
    return math::SlerpAlong(curves.turns[i], math::Clamp01(share));
}

Vector3 AnimationClip::SamplePosition(std::size_t track, float time, TrackCursor& cursor) const {
    const auto& keys = _tracks[track].positions;
    if (keys.empty()) return math::kZero;
    const TrackCurves& curves = CurvesOf(track);
    float share = 0.0f;
    const std::size_t i = Segment(keys, time, share, SearchStart(keys, curves.positionsInOrder, cursor.position, time));
    cursor.position = static_cast<std::uint32_t>(i);
    if (share <= 0.0f || i + 1 >= keys.size()) return keys[i].position;
    return math::LerpUnclamped(keys[i].position, keys[i + 1].position, share);
}

}  // namespace platform
