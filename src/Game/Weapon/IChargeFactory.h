#pragma once
// Where a weapon's charges come from.

namespace Game::Weapon {

class ChargeController;
class ChargeData;

class IChargeFactory {
public:
    virtual ~IChargeFactory() = default;
    // A charge ready to be placed and launched, or nullptr (logged) when none can be made.
    virtual ChargeController* CreateCharge(const ChargeData& chargeData) = 0;
};

}  // namespace Game::Weapon
