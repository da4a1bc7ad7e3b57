#pragma once
// A title that shows itself for a while and then hides (the level and wave titles).

#include <string>

#include "Core/UIBase.h"
#include "platform/scene/ObjRef.h"
#include "platform/ui/Text.h"

namespace Game::UI {

class UiPopupTitle : public Core::UIBase {
public:
    void SetTitle(const std::string& title);
    const std::string& Title() const;
    // Shows the title and hides it after `time` seconds of game time. Every call starts its own timer;
    // an earlier one still running hides the title at its own time.
    void Show(float time);
    using Core::UIBase::Show;

    template <class V>
    void Fields(V& v) {
        v("_text", _text);
    }

private:
    platform::Routine HideAfterTimer(float timer);

    platform::ObjRef<platform::Text> _text;
};

}  // namespace Game::UI
