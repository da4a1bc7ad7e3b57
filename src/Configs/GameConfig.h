#pragma once
// The game: the levels in play order (the level loop runs over them endlessly), the perks on offer at a
// level-up and a few global switches.

#include <vector>

#include "Configs/LevelConfig.h"
#include "Core/Perk/PerkSet.h"
#include "platform/assets/Asset.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ObjRef.h"

namespace Configs {

class GameConfig : public platform::Asset {
public:
    const std::vector<LevelConfig*>& Levels() const { return _levels; }
    // The perk sets that can be offered at a level-up.
    const std::vector<Core::Perk::PerkSet*>& Perks() const { return _perks; }
    platform::GameObject* HeadshotPopupTemplate() const { return _headshotPopupTemplate.get(); }
    float EnemySpawnDistance() const { return _enemySpawnDistance; }
    int MaxMeleeWeaponAllowed() const { return _maxMeleeWeaponAllowed; }
    bool AttachEnemiesToRoad() const { return _attachEnemiesToRoad; }
    bool AttachDeadEnemiesToRoad() const { return _attachDeadEnemiesToRoad; }
    int PerksCountOnLevelUp() const { return _perksCountOnLevelUp; }

    template <class V>
    void Fields(V& v) {
        v("_levels", _levels);
        v("_perks", _perks);
        v("_headshotPopupTemplate", _headshotPopupTemplate);
        v("_enemySpawnDistance", _enemySpawnDistance);
        v("_maxMeleeWeaponAllowed", _maxMeleeWeaponAllowed);
        v("_attachEnemiesToRoad", _attachEnemiesToRoad);
        v("_attachDeadEnemiesToRoad", _attachDeadEnemiesToRoad);
        v("_perksCountOnLevelUp", _perksCountOnLevelUp);
    }

private:
    std::vector<LevelConfig*> _levels;
    std::vector<Core::Perk::PerkSet*> _perks;
    platform::ObjRef<platform::GameObject> _headshotPopupTemplate;
    float _enemySpawnDistance = 50.0f;
    int _maxMeleeWeaponAllowed = 1;
    bool _attachEnemiesToRoad = false;
    bool _attachDeadEnemiesToRoad = true;
    int _perksCountOnLevelUp = 3;
};

}  // namespace Configs
