/*
 * Passes the value to the image unclamped; without an image it does nothing.
 */
#include "Game/UI/UiProgressBar.h"

namespace Game::UI {

void UiProgressBar::SetProgress(float value) {
    if (_progress) _progress->SetFillAmount(value);
}

}  // namespace Game::UI
