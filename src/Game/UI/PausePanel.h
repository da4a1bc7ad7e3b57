#pragma once
// The pause control of the game screen: a small button, shown while play runs, that pauses the game and
// opens a panel to resume, switch sound and vibration on or off, or restart the level. The switches are
// the player's preferences, applied at start and kept across runs. Sent to the background, the game
// opens the panel, so a player coming back finds it paused.

#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjRef.h"

class GameManager;
namespace platform {
class Button;
class GameObject;
class Text;
}  // namespace platform

namespace Game::UI {

class PausePanel : public platform::Behaviour {
public:
    static constexpr const char* kSoundKey = "sound";
    static constexpr const char* kVibrationKey = "vibration";

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

    void Pause();
    void Resume();
    void SetSound(bool on);
    void SetVibration(bool on);
    void Restart();
    bool IsOpen() const;

    std::string TypeName() const override { return "PausePanel"; }

    template <class V>
    void Fields(V& v) {
        v("_gameManager", _gameManager);
        v("_pauseButton", _pauseButton);
        v("_panel", _panel);
        v("_resumeButton", _resumeButton);
        v("_soundButton", _soundButton);
        v("_soundLabel", _soundLabel);
        v("_vibrationButton", _vibrationButton);
        v("_vibrationLabel", _vibrationLabel);
        v("_restartButton", _restartButton);
        v("_soundOnText", _soundOnText);
        v("_soundOffText", _soundOffText);
        v("_vibrationOnText", _vibrationOnText);
        v("_vibrationOffText", _vibrationOffText);
    }

private:
    void ShowLabels();

    platform::ObjRef<GameManager> _gameManager;
    platform::ObjRef<platform::Button> _pauseButton;
    platform::ObjRef<platform::GameObject> _panel;
    platform::ObjRef<platform::Button> _resumeButton;
    platform::ObjRef<platform::Button> _soundButton;
    platform::ObjRef<platform::Text> _soundLabel;
    platform::ObjRef<platform::Button> _vibrationButton;
    platform::ObjRef<platform::Text> _vibrationLabel;
    platform::ObjRef<platform::Button> _restartButton;
    std::string _soundOnText = "Sound: on";
    std::string _soundOffText = "Sound: off";
    std::string _vibrationOnText = "Vibration: on";
    std::string _vibrationOffText = "Vibration: off";
    bool _sound = true;
    bool _vibration = true;
};

}  // namespace Game::UI
