/*
 * Fills one upgrade card from values handed to it and turns a tap on its button into the Clicked
 * event. Each setter writes to its own part of the card and skips a part that is not set. The
 * button is hooked up by Awake or by MakeRoomFor, whichever runs first.
 */
#include "Game/UiPerkUpgradeButton.h"

#include "Core/Perk/IPerkData.h"
#include "Game/UI/IconSet.h"
#include "Game/Weapon/WeaponData.h"
#include "platform/scene/GameObject.h"

namespace Game {

void UiPerkUpgradeButton::Awake() {
    ListenToButton();
}

void UiPerkUpgradeButton::ListenToButton() {
    // A second handler would raise Clicked twice for one tap. The flag is set only once a button
    // was found, so a call without one can be repeated later.
    if (_listening) return;
    platform::Button* button = _button.get();
    if (!button) return;
    button->onClick += [this] { OnButtonClick(); };
    _listening = true;
}

void UiPerkUpgradeButton::MakeRoomFor(std::size_t title, std::size_t description, int levels) {
    ListenToButton();
    if (_title) _title->text.reserve(title);
    if (_description) _description->text.reserve(description);
    if (UiStarLevelIndicator* stars = _levelIndicator.get()) stars->MakeRoomFor(levels);
}

void UiPerkUpgradeButton::OnButtonClick() {
    Clicked.Raise();
}

void UiPerkUpgradeButton::SetTitle(const std::string& title) {
    if (_title) _title->text = title;
}

void UiPerkUpgradeButton::SetDescription(const std::string& description) {
    if (_description) _description->text = description;
}

void UiPerkUpgradeButton::SetIcon(const std::string& icon) {
    if (_icon) _icon->sprite = UI::IconSet::SpriteFor(icon);
}

void UiPerkUpgradeButton::SetupLevel(int maxLevel, int level) {
    if (_level) _level->text = std::to_string(level);
    if (UiStarLevelIndicator* stars = _levelIndicator.get()) {
        stars->Setup(maxLevel);
        stars->SetLevel(level);
    }
}

void UiPerkUpgradeButton::SetBackgroundByType(const Core::Perk::IPerkData* perkData) {
    // The cast of a null perk is null too, so no perk gets the passive background.
    const bool weapon = dynamic_cast<const Weapon::WeaponData*>(perkData) != nullptr;
    if (_weaponPerkBackground) _weaponPerkBackground->gameObject().SetActive(weapon);
    if (_passivePerkBackground) _passivePerkBackground->gameObject().SetActive(!weapon);
}

}  // namespace Game
