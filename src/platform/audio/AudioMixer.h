#pragma once
// An audio mixer as a content asset: named parameters exposed to code. The master bus reads two of
// them as it renders: "MasterVolume" (linear gain) and "MasterLowpassCutoff" (Hz of a low-pass filter
// over everything the game plays).

#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/Asset.h"

namespace platform {

struct MixerParameter {
    std::string name;
    float value = 0.0f;

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("value", value);
    }
};

class AudioMixer : public Asset {
public:
    static constexpr std::string_view kMasterVolume = "MasterVolume";
    static constexpr std::string_view kMasterLowpassCutoff = "MasterLowpassCutoff";

    std::vector<MixerParameter> exposedParameters{{std::string(kMasterVolume), 1.0f},
                                                  {std::string(kMasterLowpassCutoff), 22000.0f}};

    // False when the mixer exposes no parameter of that name.
    bool SetFloat(std::string_view name, float value);
    bool GetFloat(std::string_view name, float& value) const;

    std::string TypeName() const override { return "AudioMixer"; }

    template <class V>
    void Fields(V& v) {
        v("exposedParameters", exposedParameters);
    }
};

}  // namespace platform
