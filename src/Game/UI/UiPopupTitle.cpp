#include "Game/UI/UiPopupTitle.h"

#include "platform/scene/GameObject.h"

namespace Game::UI {

void UiPopupTitle::SetTitle(const std::string& title) {
    if (_text) _text->text = title;
}

const std::string& UiPopupTitle::Title() const {
    static const std::string none;
    return _text ? _text->text : none;
}

void UiPopupTitle::Show(float time) {
    Core::UIBase::Show();
    // Under a hidden parent the title cannot run a timer; it stays switched on, as shown.
    if (gameObject().activeInHierarchy()) StartRoutine(HideAfterTimer(time));
}

platform::Routine UiPopupTitle::HideAfterTimer(float timer) {
    co_await platform::WaitForSeconds(timer);
    Hide();
}

}  // namespace Game::UI
