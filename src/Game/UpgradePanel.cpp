/*
 * Pairs offers with cards by index: card i shows offer i, and a tap on it comes back as id i.
 * Cards are appended and never removed or reordered here, so the id a card was given at its making
 * stays right. Fill sets up a round, and OnButtonClicked ends it by reporting the offer and hiding
 * the panel. MakeRoomFor makes the cards ahead of time by the same path.
 */
#include "Game/UpgradePanel.h"

#include <string>

#include <algorithm>

#include "Core/Perk/IPerkData.h"
#include "Core/Perk/PerkSet.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/Log.h"

namespace Game {

void UpgradePanel::Fill(const std::vector<Core::Perk::IPerkData*>& upgrades) {
    // After a round of three offers, a round of two would otherwise leave the third card on
    // screen.
    HideAll();
    _upgrades = upgrades;
    for (std::size_t i = 0; i < _upgrades.size(); ++i) {
        // One new card is enough, as the index grows by one each step. Without a template none can
        // be made, so the remaining offers get no card.
        if (_buttons.size() <= i && !AddNewButton()) return;
        UiPerkUpgradeButton* button = _buttons[i].get();
        if (!button) continue;
        InitButton(*button, _upgrades[i]);
        button->Show();
    }
}

bool UpgradePanel::OnButtonClicked(int id) {
    // The list may hold null offers, so the entry is checked as well before it is dereferenced
    // below.
    if (id < 0 || id >= static_cast<int>(_upgrades.size()) || !_upgrades[static_cast<std::size_t>(id)]) {
        platform::Log::Error("[UpgradePanel] Clicked button with id " + std::to_string(id) +
                                 ", but there is only " + std::to_string(_upgrades.size()) + " upgrades!",
                             this);
        return false;
    }
    UpgradeSelected.Raise(*_upgrades[static_cast<std::size_t>(id)]);
    Hide();
    return true;
}

void UpgradePanel::MakeRoomFor(const std::vector<Core::Perk::PerkSet*>& perks, int cards) {
    while (static_cast<int>(_buttons.size()) < cards) {
        if (!AddNewButton()) break;
    }
    // Each maximum is taken on its own: levels with titles of 8 and 12 bytes and descriptions of
    // 40 and 30 give 12 and 40. Any card can then take any level.
    std::size_t title = 0, description = 0;
    int levels = 0;
    for (const Core::Perk::PerkSet* set : perks) {
        if (!set) continue;
        for (const Core::Perk::PerkConfig* level : set->Perks()) {
            if (!level) continue;
            title = std::max(title, level->Title().size());
            description = std::max(description, level->Description().size());
            levels = std::max(levels, level->MaxLevel());
        }
    }
    for (const platform::ObjRef<UiPerkUpgradeButton>& button : _buttons) {
        if (button) button->MakeRoomFor(title, description, levels);
    }
    _upgrades.reserve(static_cast<std::size_t>(std::max(0, cards)));
}

void UpgradePanel::HideAll() {
    for (const platform::ObjRef<UiPerkUpgradeButton>& button : _buttons) {
        if (button) button->Hide();
    }
}

UiPerkUpgradeButton* UpgradePanel::AddNewButton() {
    const UiPerkUpgradeButton* buttonTemplate = _buttonTemplate.get();
    if (!buttonTemplate) {
        platform::Log::Error("[UpgradePanel] No button template to show the upgrades with", this);
        return nullptr;
    }
    UiPerkUpgradeButton& button = platform::Instantiate(*buttonTemplate, _buttonsParent.get());
    _buttons.emplace_back(&button);
    // Taken after the append, so the first card gets 0, and captured by value because each card
    // needs its own id.
    const int id = static_cast<int>(_buttons.size()) - 1;
    button.Clicked += [this, id] { OnButtonClicked(id); };
    return &button;
}

void UpgradePanel::InitButton(UiPerkUpgradeButton& button, const Core::Perk::IPerkData* upgrade) {
    if (!upgrade) return;
    button.SetTitle(upgrade->Title());
    button.SetDescription(upgrade->Description());
    button.SetIcon(upgrade->Icon());
    button.SetupLevel(upgrade->MaxLevel(), upgrade->Level());
    button.SetBackgroundByType(upgrade);
}

}  // namespace Game
