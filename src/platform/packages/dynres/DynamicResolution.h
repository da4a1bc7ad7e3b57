#pragma once
// The dynamic-resolution package's manager: the 3D scene is drawn into an offscreen target at
// `CurrentScale()` of the screen's size and scaled up to it; the UI stays at full resolution. In
// automatic mode the scale follows the measured real frame times (see ResolutionController); set by
// hand (SetScale) it stays where it was put, which is what headless runs and tests use.

#include "platform/packages/dynres/ResolutionController.h"
#include "platform/scene/Behaviour.h"

namespace platform {

class DynamicResolution : public Behaviour {
public:
    bool automatic = true;
    float minScale = 0.5f;
    float maxScale = 1.0f;
    float step = 0.1f;
    float startScale = 1.0f;  // the scale of the first frame
    // Frames per second the scale is kept for; 0 follows Application::targetFrameRate (60 when unset).
    int targetFps = 0;

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    // The current render scale, a fraction of the full resolution in (0, 1].
    float CurrentScale() const { return _controller.scale(); }
    // Puts the scale by hand and stops following frame times.
    void SetScale(float scale);
    const ResolutionController& controller() const { return _controller; }

    // The scale the renderer draws the scene at this frame: that of the enabled manager, else 1.
    static float RenderScale();

    std::string TypeName() const override { return "DynamicResolution"; }

    template <class V>
    void Fields(V& v) {
        v("automatic", automatic);
        v("minScale", minScale);
        v("maxScale", maxScale);
        v("step", step);
        v("startScale", startScale);
        v("targetFps", targetFps);
    }

private:
    void Publish() const;

    ResolutionController _controller;
};

void RegisterDynamicResolutionTypes();

}  // namespace platform
