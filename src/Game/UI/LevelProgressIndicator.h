#pragma once
// The level's progress bar: eases towards the progress the game manager last reported, slowly while
// rising and quickly while falling, in game time (it stands still while the game is paused).

#include <limits>

#include "Game/UI/UiProgressBar.h"

class GameManager;

namespace Game::UI {

class LevelProgressIndicator : public UiProgressBar {
public:
    // Time constants in seconds, never 0.
    float positiveSmoothingFactor = 3.0f;
    float negativeSmoothingFactor = 0.5f;

    void Start() override;
    void Update() override;

    void SetTargetProgress(float target) { _targetProgress = target; }
    void SetProgress(float value) override;
    float CurrentProgress() const { return _currentProgress; }
    float TargetProgress() const { return _targetProgress; }

    template <class V>
    void Fields(V& v) {
        UiProgressBar::Fields(v);
        v("positiveSmoothingFactor", positiveSmoothingFactor);
        v("negativeSmoothingFactor", negativeSmoothingFactor);
    }

private:
    static constexpr float kMinFactor = std::numeric_limits<float>::denorm_min();

    platform::ObjRef<GameManager> _gameManager;
    float _currentProgress = 0.0f;
    float _targetProgress = 0.0f;
};

}  // namespace Game::UI
