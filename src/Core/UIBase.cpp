/*
 * Switches the object first and raises the event afterwards, so listeners see the new state.
 */
#include "Core/UIBase.h"

#include "platform/scene/GameObject.h"

namespace Core {

void UIBase::Show() {
    if (IsShown()) return;
    gameObject().SetActive(true);
    Showed.Raise();
}

void UIBase::Hide() {
    if (!IsShown()) return;
    gameObject().SetActive(false);
    Hided.Raise();
}

}  // namespace Core
