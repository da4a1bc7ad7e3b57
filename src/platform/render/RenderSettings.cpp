/*
 * Looks the settings up among the engine's systems and adds them if absent, so callers needn't
 * register them beforehand.
 */
#include "platform/render/RenderSettings.h"

namespace platform {

RenderSettings& RenderSettings::Of(Engine& engine) {
    if (auto* settings = engine.FindSystem<RenderSettings>()) return *settings;
    return engine.AddSystem<RenderSettings>();
}

RenderSettings& RenderSettings::Current() {
    return Of(Engine::Current());
}

}  // namespace platform
