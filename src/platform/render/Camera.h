#pragma once
// A perspective camera looking along its object's +z. The main camera is the first enabled camera of
// the live scene whose `isMain` is set.

#include "platform/core/Math.h"
#include "platform/scene/Behaviour.h"

namespace platform {

class Camera : public Behaviour {
public:
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool isMain = true;

    static Camera* main();
    // The same for a given scene.
    static Camera* MainOf(const Scene& scene);

    // Clip-space matrices for a screen of the given aspect (width / height).
    Matrix4x4 ViewMatrix() const;
    Matrix4x4 ProjectionMatrix(float aspect) const;

    std::string TypeName() const override { return "Camera"; }

    template <class V>
    void Fields(V& v) {
        v("backgroundColor", backgroundColor);
        v("fieldOfView", fieldOfView);
        v("nearClipPlane", nearClipPlane);
        v("farClipPlane", farClipPlane);
        v("isMain", isMain);
    }
};

}  // namespace platform
