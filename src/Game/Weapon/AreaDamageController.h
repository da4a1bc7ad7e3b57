#pragma once
// A damage volume: stays where its weapon placed it and hurts whatever of its layers it touches, once
// per target body, until its lifetime ends.

#include "Game/Weapon/ChargeController.h"
#include "Game/Weapon/MeleeChargeData.h"

namespace Game::Weapon {

class AreaDamageController : public ChargeController {
public:
    const Weapon::ChargeData* ChargeData() const override { return _chargeData; }
    // Must be a MeleeChargeData.
    void SetChargeData(const Weapon::ChargeData& chargeData) override;
    void FireInternal() override {}

    void OnDisable() override;
    void OnTriggerEnter(platform::Collider& other) override;

    std::string TypeName() const override { return "AreaDamageController"; }

private:
    const MeleeChargeData* _chargeData = nullptr;
};

}  // namespace Game::Weapon
