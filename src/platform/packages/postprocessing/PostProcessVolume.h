#pragma once
// The post-processing package: a volume whose profile grades the picture in the renderer's final
// pass. Its one effect here is the shadows-midtones-highlights colour adjustment: each pixel is
// multiplied by a tint blended from three, by how dark or bright it is. A tint is (red, green, blue,
// weight); the weight is added to all three channels, so (1, 1, 1, 0) leaves the picture as it is.

#include <vector>

#include "platform/assets/Asset.h"
#include "platform/core/Math.h"
#include "platform/scene/Behaviour.h"

namespace platform {

struct ShadowsMidtonesHighlights {
    bool active = true;
    Vector4 shadows{1.0f, 1.0f, 1.0f, 0.0f};
    Vector4 midtones{1.0f, 1.0f, 1.0f, 0.0f};
    Vector4 highlights{1.0f, 1.0f, 1.0f, 0.0f};
    // Luma ranges over which the shadows fade out and the highlights fade in.
    float shadowsStart = 0.0f, shadowsEnd = 0.3f;
    float highlightsStart = 0.55f, highlightsEnd = 1.0f;

    // The multiplier for a colour of luma `luma`.
    Vector3 TintAt(float luma) const;
    bool IsIdentity() const;

    template <class V>
    void Fields(V& v) {
        v("active", active);
        v("shadows", shadows);
        v("midtones", midtones);
        v("highlights", highlights);
        v("shadowsStart", shadowsStart);
        v("shadowsEnd", shadowsEnd);
        v("highlightsStart", highlightsStart);
        v("highlightsEnd", highlightsEnd);
    }
};

class PostProcessProfile : public Asset {
public:
    // The profile's effects; a profile without this one grades nothing.
    std::vector<ShadowsMidtonesHighlights> shadowsMidtonesHighlights;

    ShadowsMidtonesHighlights* TryGetShadowsMidtonesHighlights() {
        return shadowsMidtonesHighlights.empty() ? nullptr : &shadowsMidtonesHighlights.front();
    }

    std::string TypeName() const override { return "PostProcessProfile"; }

    template <class V>
    void Fields(V& v) {
        v("shadowsMidtonesHighlights", shadowsMidtonesHighlights);
    }
};

class PostProcessVolume : public Behaviour {
public:
    PostProcessProfile* profile = nullptr;

    void OnEnable() override;
    void OnDisable() override;

    // The grading the final pass applies: that of the last volume switched on, or none.
    static const ShadowsMidtonesHighlights* ActiveGrading();

    std::string TypeName() const override { return "PostProcessVolume"; }

    template <class V>
    void Fields(V& v) {
        v("profile", profile);
    }
};

void RegisterPostProcessTypes();

}  // namespace platform
