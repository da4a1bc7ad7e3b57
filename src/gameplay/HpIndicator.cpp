/*
 * Turns one health fraction into two screen effects: SetHp hands it to the overlay images and then
 * to the colour grading, and missing references are skipped.
 */
#include "gameplay/HpIndicator.h"

#include <algorithm>

void HpIndicator::SetHp(float value01) {
    UpdateImages(value01);
    UpdatePostProcess(value01);
}

void HpIndicator::UpdateImages(float value01) {
    // Health of 0.3 gives an alpha of 0.7, and a fraction above 1 still gives 0.
    const float alpha = std::clamp(1.0f - value01, 0.0f, 1.0f);
    for (const platform::ObjRef<platform::Image>& image : _bloodImages) {
        if (image) image->color.a = alpha;
    }
}

void HpIndicator::UpdatePostProcess(float value01) {
    platform::PostProcessVolume* volume = _postProcessing.get();
    if (!volume || !volume->profile) return;
    platform::ShadowsMidtonesHighlights* grading = volume->profile->TryGetShadowsMidtonesHighlights();
    if (!grading) return;
    SetRedValueTo(value01, grading->shadows);
    SetRedValueTo(value01, grading->midtones);
    SetRedValueTo(value01, grading->highlights);
}

void HpIndicator::SetRedValueTo(float value01, platform::Vector4& parameter) {
    parameter = {parameter.x, value01, value01, parameter.w};
}
