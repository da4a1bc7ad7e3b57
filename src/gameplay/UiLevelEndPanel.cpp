/*
 * Refills the statistics whenever the panel is enabled and turns a click on the button into
 * ContinueClicked. Parts that are not set are skipped.
 */
#include "gameplay/UiLevelEndPanel.h"

#include "Game/GameStats/GameStatsManager.h"

void UiLevelEndPanel::Awake() {
    if (platform::Button* button = _continueButton.get()) button->onClick += [this] { Continue(); };
}

void UiLevelEndPanel::OnEnable() {
    if (_statsDisplayer) _statsDisplayer->Display(Game::GameStats::GameStatsManager::Instance().GetStats());
}

void UiLevelEndPanel::Continue() {
    // Hidden before the event, so a listener that shows the panel again is not undone.
    Hide();
    ContinueClicked.Raise();
}

void UiLevelEndPanel::SetTitle(const std::string& title) {
    if (_title) _title->text = title;
}
