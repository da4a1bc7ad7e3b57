#pragma once
// Low health on screen: blood overlays fade in and the picture's colour grading turns red as the
// hero's health falls. The hero drives it every frame.

#include <vector>

#include "platform/packages/postprocessing/PostProcessVolume.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjRef.h"
#include "platform/ui/Image.h"

class HpIndicator : public platform::Behaviour {
public:
    // value01: health over maximum health.
    void SetHp(float value01);
    void UpdateImages(float value01);
    void UpdatePostProcess(float value01);

    template <class V>
    void Fields(V& v) {
        v("_bloodImages", _bloodImages);
        v("_postProcessing", _postProcessing);
    }

private:
    // The tint keeps its red and weight; green and blue follow health.
    static void SetRedValueTo(float value01, platform::Vector4& parameter);

    std::vector<platform::ObjRef<platform::Image>> _bloodImages;
    platform::ObjRef<platform::PostProcessVolume> _postProcessing;
};
