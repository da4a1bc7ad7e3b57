#pragma once
// The vibration patterns for the three strengths, indexed 0 = low, 1 = medium, 2 = high: rich haptics
// (intensity, sharpness, seconds) and plain vibration (amplitude 0 to 255, milliseconds).

#include <cstdint>
#include <vector>

#include "platform/assets/Asset.h"

class VibrationConfiguration : public platform::Asset {
public:
    // The names keep the spelling the rest of the game knows them by.
    const std::vector<float>& HapticIntencities() const { return _hapticIntensities; }
    const std::vector<float>& HapticSharpenesses() const { return _hapticSharpnesses; }
    const std::vector<float>& HapticDurations() const { return _hapticDurations; }
    const std::vector<std::uint16_t>& GeneralIntencities() const { return _generalIntensities; }
    const std::vector<std::uint16_t>& GeneralDurations() const { return _generalDurations; }

    template <class V>
    void Fields(V& v) {
        v("_hapticIntensities", _hapticIntensities);
        v("_hapticSharpnesses", _hapticSharpnesses);
        v("_hapticDurations", _hapticDurations);
        v("_generalIntensities", _generalIntensities);
        v("_generalDurations", _generalDurations);
    }

private:
    std::vector<float> _hapticIntensities{0.1f, 0.5f, 1.0f};
    std::vector<float> _hapticSharpnesses{0.1f, 0.5f, 1.0f};
    std::vector<float> _hapticDurations{0.1f, 0.1f, 0.1f};
    std::vector<std::uint16_t> _generalIntensities{64, 128, 255};
    std::vector<std::uint16_t> _generalDurations{100, 100, 100};
};
