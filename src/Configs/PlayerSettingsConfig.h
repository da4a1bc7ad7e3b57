/*
 * Carries tuning values from content to the code that drives the hero. Fields hands each member to
 * a visitor by reference under its key, and the getters then give out plain values, a const
 * reference to the base parameters, and pointers for the effect and the curve that may be null.
 */
#pragma once
// The hero's settings: the band it slides in, aiming, magnet growth, the upgrade effect, the layers it
// collects, its experience curve and its base parameters. Read-only while the game runs.

#include "Configs/XPListConfig.h"
#include "Core/HeroParameters.h"
#include "platform/assets/Asset.h"
#include "platform/assets/FieldLimits.h"
#include "platform/core/Layers.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ObjRef.h"

namespace Configs {

class PlayerSettingsConfig : public platform::Asset {
public:
    float MovingZoneWidth() const { return _movingZoneWidth; }
    float VerticalAimSensitivity() const { return _verticalAimSensitivity; }
    float HorizontalAimSensitivity() const { return _horizontalAimSensitivity; }
    float ReturnSlideSensitivity() const { return _returnSlideSensitivity; }
    float ReturnSlideRate() const { return _returnSlideRate; }
    float MultiplyMagnetRadiusByNewWeapon() const { return _multiplyMagnetRadiusByNewWeapon; }
    bool SmoothAim() const { return _smoothAim; }
    // Unwraps the object reference at the moment of the call, so ask again rather than keep the
    // pointer, and expect null when no effect is set.
    platform::GameObject* PerkUpgradeEffect() const { return _perkUpgradeEffect.get(); }
    platform::LayerMask CollectableMask() const { return _collectableMask; }
    platform::LayerMask DamageMask() const { return _damageMask; }
    const XPListConfig* MaxXps() const { return _maxXps; }
    // The const reference keeps callers from running Upgrade on the shared settings; running
    // totals belong in a separate record.
    const Core::HeroParameters& BaseParameters() const { return _baseParameters; }

    template <class V>
    void Fields(V& v) {
        // The only member with a limit here: a width of 0 is accepted and a negative one is not.
        // The default of 8 lies within it.
        platform::LimitedField(v, "_movingZoneWidth", _movingZoneWidth, platform::AtLeast(0.0f));
        v("_verticalAimSensitivity", _verticalAimSensitivity);
        v("_horizontalAimSensitivity", _horizontalAimSensitivity);
        v("_returnSlideSensitivity", _returnSlideSensitivity);
        v("_returnSlideRate", _returnSlideRate);
        v("_multiplyMagnetRadiusByNewWeapon", _multiplyMagnetRadiusByNewWeapon);
        v("_smoothAim", _smoothAim);
        v("_perkUpgradeEffect", _perkUpgradeEffect);
        v("_collectableMask", _collectableMask);
        v("_damageMask", _damageMask);
        v("_maxXps", _maxXps);
        v("_baseParameters", _baseParameters);
    }

private:
    float _movingZoneWidth = 8.0f;
    float _verticalAimSensitivity = 50.0f;
    float _horizontalAimSensitivity = 20.0f;
    float _returnSlideSensitivity = 1.5f;
    float _returnSlideRate = 0.05f;
    float _multiplyMagnetRadiusByNewWeapon = 1.2f;
    bool _smoothAim = false;
    platform::ObjRef<platform::GameObject> _perkUpgradeEffect;
    platform::LayerMask _collectableMask;
    platform::LayerMask _damageMask;
    // Points at a separate asset that this class neither creates nor deletes.
    XPListConfig* _maxXps = nullptr;
    Core::HeroParameters _baseParameters;
};

}  // namespace Configs
