#pragma once
// One card of the upgrade panel: the perk's icon, name, the level's description, the level as a number
// and as a row of stars, and a background that tells weapons from hero bonuses. A tap raises Clicked.

#include <cstddef>
#include <string>

#include "Core/UIBase.h"
#include "Game/UiStarLevelIndicator.h"
#include "platform/scene/ObjRef.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Core::Perk {
class IPerkData;
}

namespace Game {

class UiPerkUpgradeButton : public Core::UIBase {
public:
    platform::Event<> Clicked;

    void Awake() override;
    // Listens to the card's button (once: Awake does it too, for a card shown without this).
    void ListenToButton();
    // Room in the card's texts and its row of stars for the longest title and description and the most
    // levels it will show, so that filling it at a level-up allocates nothing.
    void MakeRoomFor(std::size_t title, std::size_t description, int levels);

    std::string Title() const { return _title ? _title->text : std::string(); }
    std::string Description() const { return _description ? _description->text : std::string(); }
    std::string Level() const { return _level ? _level->text : std::string(); }
    void SetTitle(const std::string& title);
    void SetDescription(const std::string& description);
    void SetIcon(const std::string& icon);
    void SetupLevel(int maxLevel, int level);
    // The weapon background for weapons, the passive one for everything else.
    void SetBackgroundByType(const Core::Perk::IPerkData* perkData);

    template <class V>
    void Fields(V& v) {
        v("_title", _title);
        v("_description", _description);
        v("_level", _level);
        v("_icon", _icon);
        v("_iconBackground", _iconBackground);
        v("_passivePerkBackground", _passivePerkBackground);
        v("_weaponPerkBackground", _weaponPerkBackground);
        v("_button", _button);
        v("_levelIndicator", _levelIndicator);
    }

private:
    void OnButtonClick();

    platform::ObjRef<platform::Text> _title;
    platform::ObjRef<platform::Text> _description;
    platform::ObjRef<platform::Text> _level;
    platform::ObjRef<platform::Image> _icon;
    platform::ObjRef<platform::Image> _iconBackground;
    platform::ObjRef<platform::Image> _passivePerkBackground;
    platform::ObjRef<platform::Image> _weaponPerkBackground;
    platform::ObjRef<platform::Button> _button;
    platform::ObjRef<UiStarLevelIndicator> _levelIndicator;
    bool _listening = false;
};

}  // namespace Game
