/*
 * Ties the restart button to the game manager, which is looked up at each click rather than once
 * in Awake.
 */
#include "gameplay/UiDeadPanel.h"

#include "gameplay/GameManager.h"

void UiDeadPanel::Awake() {
    if (platform::Button* button = _restartButton.get()) {
        button->onClick += [this] {
            if (GameManager* manager = _gameManager.get()) manager->RestartScene();
        };
    }
}
