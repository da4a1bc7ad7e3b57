#pragma once
// A trail behind a moving object: the world positions its object passed through, each with the game
// time it was recorded, kept for `time` seconds. Data only; a backend draws the strip. Clear() wipes
// the path, so an object that is placed somewhere new does not draw a line from its old place.

#include <cstddef>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Behaviour.h"

namespace platform {

class TrailRenderer : public Behaviour {
public:
    struct Point {
        Vector3 position;
        float time;  // game time at which it was recorded
    };

    float time = 0.5f;               // seconds a point stays on the trail
    float minVertexDistance = 0.1f;  // a new point is recorded once the object moved this far
    float startWidth = 0.1f;
    float endWidth = 0.0f;
    Color startColor = Color::White();
    Color endColor = Color::Clear();
    bool emitting = true;  // false: no new points, the old ones still fade out

    // Oldest first; the last one is where the object was at the end of the last frame.
    const std::vector<Point>& points() const { return _points; }
    std::size_t positionCount() const { return _points.size(); }
    Vector3 GetPosition(std::size_t index) const { return _points.at(index).position; }

    // Removes every point.
    void Clear() { _points.clear(); }

    void OnEnable() override;
    void LateUpdate() override;

    std::string TypeName() const override { return "TrailRenderer"; }

    template <class V>
    void Fields(V& v) {
        v("time", time);
        v("minVertexDistance", minVertexDistance);
        v("startWidth", startWidth);
        v("endWidth", endWidth);
        v("startColor", startColor);
        v("endColor", endColor);
        v("emitting", emitting);
    }

private:
    void DropExpired(float now);
    void Record(float now);

    std::vector<Point> _points;
};

}  // namespace platform
