/*
 * Connects a ResolutionController to the frame loop and publishes its scale in one shared global
 * that RenderScale reads. Awake must come first, since it builds the controller from the fields;
 * later edits to the limits or step have no effect until it runs again.
 */
#include "platform/packages/dynres/DynamicResolution.h"

#include "platform/assets/Fields.h"
#include "platform/core/Application.h"
#include "platform/core/Time.h"

namespace platform {
namespace {

float g_renderScale = 1.0f;

}  // namespace

void DynamicResolution::Awake() {
    ResolutionSettings settings;
    settings.minScale = minScale;
    settings.maxScale = maxScale;
    settings.step = step;
    _controller = ResolutionController(settings);
    _controller.SetScale(startScale);
    Publish();
}

void DynamicResolution::Update() {
    const int fps = targetFps > 0 ? targetFps : Application::targetFrameRate();
    _controller.SetTargetFrameTime(1.0f / static_cast<float>(fps > 0 ? fps : 60));
    if (automatic) _controller.AddFrame(Time::unscaledDeltaTime());
    Publish();
}

// Restores full resolution for the renderer but keeps the controller's scale, which the next
// Update publishes again.
void DynamicResolution::OnDisable() {
    g_renderScale = 1.0f;
}

void DynamicResolution::SetScale(float scale) {
    // Update keeps publishing, but no longer feeds frame times that could move the scale.
    automatic = false;
    _controller.SetScale(scale);
    Publish();
}

float DynamicResolution::RenderScale() {
    return g_renderScale;
}

void DynamicResolution::Publish() const {
    g_renderScale = _controller.scale();
}

void RegisterDynamicResolutionTypes() {
    RegisterComponent<DynamicResolution>("DynamicResolution");
}

}  // namespace platform
