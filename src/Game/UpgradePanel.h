#pragma once
// The level-up choice: one card per offered upgrade, made from a template as needed and reused; a tap
// on a card reports its offer and closes the panel.

#include <vector>

#include "Core/UIBase.h"
#include "Game/UiPerkUpgradeButton.h"
#include "platform/core/Event.h"
#include "platform/scene/ObjRef.h"
#include "platform/scene/Transform.h"

namespace Core::Perk {
class IPerkData;
class PerkSet;
}

namespace Game {

class UpgradePanel : public Core::UIBase {
public:
    platform::Event<Core::Perk::IPerkData&> UpgradeSelected;

    // Shows one card per offer (in order) and hides the rest.
    void Fill(const std::vector<Core::Perk::IPerkData*>& upgrades);
    // What a tap on card `id` does: false (after an error) when the card has no offer.
    bool OnButtonClicked(int id);
    // Makes `cards` cards, each with room for every level of these perks (their titles, descriptions
    // and stars), so that no level-up makes or grows anything.
    void MakeRoomFor(const std::vector<Core::Perk::PerkSet*>& perks, int cards);

    const std::vector<platform::ObjRef<UiPerkUpgradeButton>>& Buttons() const { return _buttons; }
    const std::vector<Core::Perk::IPerkData*>& Upgrades() const { return _upgrades; }

    template <class V>
    void Fields(V& v) {
        v("_buttonTemplate", _buttonTemplate);
        v("_buttonsParent", _buttonsParent);
    }

private:
    void HideAll();
    UiPerkUpgradeButton* AddNewButton();
    void InitButton(UiPerkUpgradeButton& button, const Core::Perk::IPerkData* upgrade);

    platform::ObjRef<UiPerkUpgradeButton> _buttonTemplate;
    platform::ObjRef<platform::Transform> _buttonsParent;
    std::vector<platform::ObjRef<UiPerkUpgradeButton>> _buttons;
    std::vector<Core::Perk::IPerkData*> _upgrades;
};

}  // namespace Game
