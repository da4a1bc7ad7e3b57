#pragma once
// One level of a hero-parameter perk: the increment it adds to the hero's parameters.

#include "Core/HeroParameters.h"
#include "Core/Perk/PerkConfig.h"

namespace Core::Perk {

class PlayerPerkData : public PerkConfig {
public:
    const HeroParameters& UpgradeParameters() const { return _upgradeParameters; }

    template <class V>
    void Fields(V& v) {
        PerkConfig::Fields(v);
        v("_upgradeParameters", _upgradeParameters);
    }

private:
    HeroParameters _upgradeParameters;
};

}  // namespace Core::Perk
