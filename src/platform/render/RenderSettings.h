#pragma once
// Scene-wide look: linear fog and the ambient light, blended from the sky colour (light from above)
// through the equator colour (from the horizon) to the ground colour (from below). One set per engine,
// kept across scene reloads; game code changes it through the static accessors.

#include "platform/core/Math.h"
#include "platform/scene/Engine.h"

namespace platform {

class RenderSettings final : public EngineSystem {
public:
    bool fog = true;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogStartDistance = 30.0f;
    float fogEndDistance = 150.0f;
    Color ambientSkyColor{0.55f, 0.6f, 0.7f, 1.0f};
    Color ambientEquatorColor{0.4f, 0.4f, 0.4f, 1.0f};
    Color ambientGroundColor{0.2f, 0.18f, 0.16f, 1.0f};

    // The settings of the current engine, created with the defaults on first use.
    static RenderSettings& Current();
    static RenderSettings& Of(Engine& engine);

    template <class V>
    void Fields(V& v) {
        v("fog", fog);
        v("fogColor", fogColor);
        v("fogStartDistance", fogStartDistance);
        v("fogEndDistance", fogEndDistance);
        v("ambientSkyColor", ambientSkyColor);
        v("ambientEquatorColor", ambientEquatorColor);
        v("ambientGroundColor", ambientGroundColor);
    }
};

}  // namespace platform
