#pragma once
// The panel at the end of a level: its title, the level's statistics (filled each time it is shown)
// and a continue control that closes it and lets the game go on.

#include <string>

#include "Core/UIBase.h"
#include "Game/GameStats/GameStatsDisplayer.h"
#include "platform/core/Event.h"
#include "platform/scene/ObjRef.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class UiLevelEndPanel : public Core::UIBase {
public:
    platform::Event<> ContinueClicked;

    void Awake() override;
    void OnEnable() override;

    // Hides the panel, then raises ContinueClicked.
    void Continue();
    void SetTitle(const std::string& title);

    template <class V>
    void Fields(V& v) {
        v("_title", _title);
        v("_statsDisplayer", _statsDisplayer);
        v("_continueButton", _continueButton);
    }

private:
    platform::ObjRef<platform::Text> _title;
    platform::ObjRef<Game::GameStats::GameStatsDisplayer> _statsDisplayer;
    // The continue control; a tap on it calls Continue().
    platform::ObjRef<platform::Button> _continueButton;
};
