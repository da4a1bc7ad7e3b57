/*
 * Keeps a trail's points current: once a frame the expired ones go, then the object's position
 * joins if it is far enough from the newest.
 */
#include "platform/render/TrailRenderer.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/scene/Transform.h"

namespace platform {

void TrailRenderer::OnEnable() {
    if (_points.capacity() == 0) _points.reserve(64);  // a second of points at 60 frames: no growing in play
    Record(Time::time());
}

void TrailRenderer::LateUpdate() {
    const float now = Time::time();
    // Expiry comes first: if it empties the list, Record adds a point even for an object at rest.
    DropExpired(now);
    Record(now);
}

void TrailRenderer::DropExpired(float now) {
    const auto firstKept = std::find_if(_points.begin(), _points.end(),
                                        [&](const Point& point) { return now - point.time <= time; });
    _points.erase(_points.begin(), firstKept);
}

void TrailRenderer::Record(float now) {
    if (!emitting) return;
    const Vector3 position = transform().position();
    // Squared lengths spare a root: with 0.1, a move of 0.05 gives 0.0025 < 0.01 and is skipped.
    if (!_points.empty() &&
        math::SqrMagnitude(position - _points.back().position) < minVertexDistance * minVertexDistance) {
        return;
    }
    _points.push_back({position, now});
}

}  // namespace platform
