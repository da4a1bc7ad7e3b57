#pragma once
// A bullet: flies with its ForwardMovement along a direction scattered by the charge's spread, shows
// the muzzle effect, passes through Penetration contacts and is removed at the next one, at the end of
// its range, or at the end of its lifetime.

#include "Core/Movement/ForwardMovement.h"
#include "Game/Weapon/ChargeController.h"
#include "Game/Weapon/ProjectileChargeData.h"
#include "platform/scene/ObjRef.h"

namespace Game::Weapon {

class BulletController : public ChargeController {
public:
    const Weapon::ChargeData* ChargeData() const override { return _chargeData; }
    const ProjectileChargeData* ProjectileCharge() const { return _chargeData; }
    // Must be a ProjectileChargeData. The first data an instance ever gets sets its speed.
    void SetChargeData(const Weapon::ChargeData& chargeData) override;
    void ResetState() override;
    void FireInternal() override;
    void DestroySelf() override;
    // Flies along `direction` turned by a random angle within the spread's ellipse.
    void SetDirection(const platform::Vector3& direction) override;
    void SetSpeed(float speed);
    void EnableGravity(bool enable);

    Core::Movement::ForwardMovement* movement() const { return _movement.get(); }
    int penetrationCountLeft() const { return _penetrationCountLeft; }
    float initialSpeed() const { return _initialSpeed; }

    void Awake() override;
    void OnDisable() override;
    void OnTriggerEnter(platform::Collider& other) override;

    std::string TypeName() const override { return "BulletController"; }

protected:
    const ProjectileChargeData* _chargeData = nullptr;
    platform::ObjRef<Core::Movement::ForwardMovement> _movement;

private:
    int _penetrationCountLeft = 0;
    float _initialSpeed = 0.0f;
};

}  // namespace Game::Weapon
