/*
 * Ties the pause button and the panel's buttons to the game manager, the audio engine, the
 * vibration manager and the stored preferences. Awake attaches the click handlers and closes the
 * panel; Start then applies the stored switches. No separate flag records the pause: the panel
 * object's active state tells whether this panel is open, and the time scale whether play runs at
 * all. The two switch members hold what the labels show, so a change to them has to be followed by
 * ShowLabels.
 */
#include "Game/UI/PausePanel.h"

#include "Game/UiRoot.h"
#include "gameplay/GameManager.h"
#include "gameplay/VibrationManager.h"
#include "platform/audio/AudioEngine.h"
#include "platform/core/Time.h"
#include "platform/packages/savegame/PlayerPrefs.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Game::UI {

void PausePanel::Awake() {
    auto listen = [this](const platform::ObjRef<platform::Button>& button, auto action) {
        if (platform::Button* b = button.get()) b->onClick += [this, action] { (this->*action)(); };
    };
    listen(_pauseButton, &PausePanel::Pause);
    listen(_resumeButton, &PausePanel::Resume);
    listen(_restartButton, &PausePanel::Restart);
    if (platform::Button* b = _soundButton.get()) b->onClick += [this] { SetSound(!_sound); };
    if (platform::Button* b = _vibrationButton.get()) b->onClick += [this] { SetVibration(!_vibration); };
    // IsOpen reads this active state, so a panel left active by the scene would count as open and
    // Pause would return at once.
    if (platform::GameObject* panel = _panel.get()) panel->SetActive(false);
}

void PausePanel::Start() {
    // Once every manager of the scene has registered.
    SetSound(platform::PlayerPrefs::GetInt(kSoundKey, 1) != 0);
    SetVibration(platform::PlayerPrefs::GetInt(kVibrationKey, 1) != 0);
}

void PausePanel::Update() {
    // The button only while play runs: the upgrade choice, the level end and death pause the game with
    // panels of their own.
    if (platform::Button* button = _pauseButton.get()) {
        const bool show = !IsOpen() && platform::Time::timeScale() > 0.0f;
        if (button->gameObject().activeSelf() != show) button->gameObject().SetActive(show);
    }
}

void PausePanel::OnApplicationPause(bool paused) {
    // Coming back to the foreground does not resume; that is left to the player and the resume
    // button.
    if (paused) Pause();
}

bool PausePanel::IsOpen() const {
    const platform::GameObject* panel = _panel.get();
    return panel && panel->activeSelf();
}

void PausePanel::Pause() {
    // At time scale 0 something else already holds the game, and opening here too would let Resume
    // call ResumeGame underneath it.
    if (IsOpen() || platform::Time::timeScale() <= 0.0f) return;
    // The mute key (M on the desktop, the page's button) may have changed the sound meanwhile.
    if (platform::Engine::HasCurrent()) _sound = !platform::AudioEngine::Of(platform::Engine::Current()).IsMuted();
    ShowLabels();
    if (platform::GameObject* panel = _panel.get()) panel->SetActive(true);
    if (GameManager* manager = _gameManager.get()) {
        // The titles time out in game time, which stands still during a pause, so they would stay
        // up over the panel.
        if (Game::UiRoot* ui = manager->uiRoot()) ui->HideTitles();
        manager->PauseGame();
    }
}

void PausePanel::Resume() {
    // Keeps a stray call from ending a pause that is not this panel's, and guarantees that _panel
    // is set for the next line.
    if (!IsOpen()) return;
    _panel->SetActive(false);
    if (GameManager* manager = _gameManager.get()) manager->ResumeGame();
}

void PausePanel::Restart() {
    if (platform::GameObject* panel = _panel.get()) panel->SetActive(false);
    if (GameManager* manager = _gameManager.get()) manager->RestartScene();
}

void PausePanel::SetSound(bool on) {
    _sound = on;
    if (platform::Engine::HasCurrent()) platform::AudioEngine::Of(platform::Engine::Current()).SetMuted(!on);
    // Writes only on a difference, and a missing key reads as 1: with nothing stored, switching on
    // compares 1 with 1 and writes nothing, while switching off writes 0.
    if (platform::PlayerPrefs::GetInt(kSoundKey, 1) != (on ? 1 : 0)) platform::PlayerPrefs::SetInt(kSoundKey, on);
    ShowLabels();
}

void PausePanel::SetVibration(bool on) {
    _vibration = on;
    if (VibrationManager* vibration = VibrationManager::Instance()) vibration->SetEnabled(on);
    if (platform::PlayerPrefs::GetInt(kVibrationKey, 1) != (on ? 1 : 0))
        platform::PlayerPrefs::SetInt(kVibrationKey, on);
    ShowLabels();
}

void PausePanel::ShowLabels() {
    if (platform::Text* label = _soundLabel.get()) label->text = _sound ? _soundOnText : _soundOffText;
    if (platform::Text* label = _vibrationLabel.get())
        label->text = _vibration ? _vibrationOnText : _vibrationOffText;
}

}  // namespace Game::UI
