#pragma once
// The aim pivot: holds the aim direction, keeps its elevation within limits and finds the point the
// weapons turn to with a ray along it.

#include "platform/core/Layers.h"
#include "platform/core/Math.h"
#include "platform/scene/Behaviour.h"

class AimController : public platform::Behaviour {
public:
    float maxDistance = 30.0f;
    // Elevation limits in degrees; negative is below the horizon.
    float minAngle = -5.0f;
    float maxAngle = 10.0f;
    platform::LayerMask layerMask;

    // delta.x: yaw change in degrees; delta.y: elevation change in degrees (positive raises the aim).
    void Rotate(const platform::Vector2& delta);
    // The first point the aim ray hits, or its end when it hits nothing.
    platform::Vector3 Raycast() const;

    std::string TypeName() const override { return "AimController"; }

    template <class V>
    void Fields(V& v) {
        v("maxDistance", maxDistance);
        v("minAngle", minAngle);
        v("maxAngle", maxAngle);
        v("layerMask", layerMask);
    }
};
