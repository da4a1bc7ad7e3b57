#pragma once
// The level's statistics on the level-end panel: kills, accuracy and headshots per shot as
// percentages, and one icon per perk of the hero with its level as stars.

#include "Game/GameStats/GameStatsData.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjRef.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Game::GameStats {

class GameStatsDisplayer : public platform::Behaviour {
public:
    void Display(const GameStatsData& data);

    template <class V>
    void Fields(V& v) {
        v("_kills", _kills);
        v("_accuracyPercent", _accuracyPercent);
        v("_headshotPercent", _headshotPercent);
        v("_iconListParent", _iconListParent);
        v("_iconTemplate", _iconTemplate);
    }

private:
    void FillPerkIcons(const Core::Perk::PerkList* perks);

    platform::ObjRef<platform::Text> _kills;
    platform::ObjRef<platform::Text> _accuracyPercent;
    platform::ObjRef<platform::Text> _headshotPercent;
    platform::ObjRef<platform::Transform> _iconListParent;
    platform::ObjRef<platform::Image> _iconTemplate;
};

}  // namespace Game::GameStats
