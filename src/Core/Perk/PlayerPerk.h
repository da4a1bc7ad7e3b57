#pragma once
// A hero-parameter bonus as a perk: each level adds its increment to the hero's running total.

#include <string>

#include "Core/Perk/IPerk.h"
#include "platform/scene/ObjRef.h"

class Player;

namespace Core::Perk {

class PlayerPerk : public IPerk {
public:
    PlayerPerk(Player* player, IPerkData* perkData);

    const std::string& Name() const override;
    int Level() const override;
    int MaxLevel() const override;
    const std::string& Icon() const override;
    void Setup(platform::GameObject& /*owner*/) override {}
    void Iterate() override {}
    // Takes the level and adds its increment to the hero's parameters.
    void Upgrade(IPerkData& perkData) override;
    std::string ToString() const override { return "Core.Perk.PlayerPerk"; }

private:
    platform::ObjRef<Player> _player;
    IPerkData* _perkData;
};

}  // namespace Core::Perk
