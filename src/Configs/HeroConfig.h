/*
 * Passes each member to a visitor under a fixed key in Fields, which gives content its way in, and
 * offers the values back through const getters. Members missing from the content can keep the
 * defaults set beside them, so those must make sense alone.
 */
#pragma once
// A hero description (identifier, icon, name, cost, curve, masks, parameters). Nothing in the game
// reads it yet; it is loaded so that content can describe heroes.

#include <cstdint>
#include <string>

#include "Configs/XPListConfig.h"
#include "Core/HeroParameters.h"
#include "platform/assets/Asset.h"
#include "platform/assets/FieldLimits.h"
#include "platform/core/Layers.h"

namespace Configs {

class HeroConfig : public platform::Asset {
public:
    std::uint16_t Id() const { return _id; }
    const std::string& Icon() const { return _icon; }
    const std::string& Name() const { return _name; }
    const std::string& Description() const { return _description; }
    // Null while no curve has been assigned, so a caller has to test it before asking for a
    // level's experience.
    const XPListConfig* MaxXps() const { return _maxXps; }
    std::int32_t Cost() const { return _cost; }
    platform::LayerMask CollectableMask() const { return _collectableMask; }
    platform::LayerMask DamageMask() const { return _damageMask; }
    const Core::HeroParameters& BaseParameters() const { return _baseParameters; }

    template <class V>
    void Fields(V& v) {
        // The limit starts at 1 while the member starts at 0, so an id of 0 cannot be mistaken for
        // one the limit accepts.
        platform::LimitedField(v, "_id", _id, platform::AtLeast(1));
        v("_icon", _icon);
        v("_name", _name);
        v("_description", _description);
        v("_maxXps", _maxXps);
        v("_cost", _cost);
        v("_collectableMask", _collectableMask);
        v("_damageMask", _damageMask);
        v("_baseParameters", _baseParameters);
    }

private:
    std::uint16_t _id = 0;
    std::string _icon;  // picture name
    std::string _name = "Player";
    std::string _description;
    XPListConfig* _maxXps = nullptr;
    std::int32_t _cost = 0;
    platform::LayerMask _collectableMask;
    platform::LayerMask _damageMask;
    // Held by value, so two heroes never share one parameter record.
    Core::HeroParameters _baseParameters;
};

}  // namespace Configs
