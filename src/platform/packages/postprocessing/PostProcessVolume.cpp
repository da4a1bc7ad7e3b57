/*
 * Decides which colour grading applies and works out its tint by brightness. Volumes join a shared
 * list in OnEnable and leave it in OnDisable; ActiveGrading walks that list from its end to find a
 * grading, and TintAt turns the grading and a luma into a multiplier.
 */
#include "platform/packages/postprocessing/PostProcessVolume.h"

#include <algorithm>

#include "platform/assets/Fields.h"
#include "platform/scene/ObjRef.h"

namespace platform {
namespace {

float SmoothStep(float edge0, float edge1, float x) {
    // An empty or reversed range becomes a hard switch at edge0, which also avoids a division by
    // zero.
    if (edge1 <= edge0) return x < edge0 ? 0.0f : 1.0f;
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Volumes switched on, latest last.
std::vector<ObjRef<PostProcessVolume>>& Volumes() {
    static std::vector<ObjRef<PostProcessVolume>> volumes;
    return volumes;
}

}  // namespace

Vector3 ShadowsMidtonesHighlights::TintAt(float luma) const {
    const float shadowWeight = 1.0f - SmoothStep(shadowsStart, shadowsEnd, luma);
    const float highlightWeight = SmoothStep(highlightsStart, highlightsEnd, luma);
    // Luma 0.15 on the default ranges gives shadows 0.5, highlights 0 and so midtones 0.5; where
    // overlapping ranges take more than 1, the midtones get 0.
    const float midtoneWeight = std::max(0.0f, 1.0f - shadowWeight - highlightWeight);
    auto tint = [](const Vector4& t) { return Vector3{t.x + t.w, t.y + t.w, t.z + t.w}; };
    return tint(shadows) * shadowWeight + tint(midtones) * midtoneWeight + tint(highlights) * highlightWeight;
}

bool ShadowsMidtonesHighlights::IsIdentity() const {
    const Vector4 one{1.0f, 1.0f, 1.0f, 0.0f};
    return !active || (shadows == one && midtones == one && highlights == one);
}

void PostProcessVolume::OnEnable() {
    Volumes().emplace_back(this);
}

void PostProcessVolume::OnDisable() {
    std::erase_if(Volumes(), [this](const ObjRef<PostProcessVolume>& v) { return !v || v.get() == this; });
}

const ShadowsMidtonesHighlights* PostProcessVolume::ActiveGrading() {
    auto& volumes = Volumes();
    std::erase_if(volumes, [](const ObjRef<PostProcessVolume>& v) { return !v; });
    // A volume with no profile, no grading or an inactive one is passed over, so one enabled
    // earlier can still apply.
    for (auto it = volumes.rbegin(); it != volumes.rend(); ++it) {
        if (PostProcessProfile* profile = (*it)->profile) {
            if (const ShadowsMidtonesHighlights* grading = profile->TryGetShadowsMidtonesHighlights()) {
                if (grading->active) return grading;
            }
        }
    }
    return nullptr;
}

void RegisterPostProcessTypes() {
    if (ComponentType::Find("PostProcessVolume")) return;
    RegisterAsset<PostProcessProfile>("PostProcessProfile");
    RegisterComponent<PostProcessVolume>("PostProcessVolume");
}

}  // namespace platform
