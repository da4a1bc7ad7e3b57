#pragma once
// Places (and for bullets aims) each new charge at the moment of the shot; built by a weapon
// description for one weapon object.

#include <functional>
#include <utility>

namespace Game::Weapon {

class ChargeController;

class ChargeInitializer {
public:
    using Callback = std::function<void(ChargeController&)>;

    ChargeInitializer() = default;
    explicit ChargeInitializer(Callback init) : _init(std::move(init)) {}

    void Init(ChargeController& charge) const {
        if (_init) _init(charge);
    }
    bool IsSet() const { return static_cast<bool>(_init); }

private:
    Callback _init;
};

}  // namespace Game::Weapon
