#pragma once
// The experience curve: entry i is the experience needed to leave level i + 1.

#include <vector>

#include "platform/assets/Asset.h"

namespace Configs {

class XPListConfig : public platform::Asset {
public:
    // What a level needs when there is no curve: no amount of experience reaches it.
    static constexpr float kUnreachable = 3.4028235e38f;

    const std::vector<float>& XpLimits() const { return _xpLimits; }
    // The entry at level - 1, clamped to the list; kUnreachable for an empty list.
    float GetXpForLevel(int level) const;

    void SetXpLimits(std::vector<float> limits) { _xpLimits = std::move(limits); }

    template <class V>
    void Fields(V& v) {
        v("_xpLimits", _xpLimits);
    }

private:
    std::vector<float> _xpLimits;
};

}  // namespace Configs
