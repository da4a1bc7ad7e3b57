/*
 * Eases the shown level progress towards the target that the game manager announces, starting from
 * an empty bar.
 */
#include "Game/UI/LevelProgressIndicator.h"

#include <algorithm>

#include "gameplay/GameManager.h"
#include "platform/core/Time.h"
#include "platform/scene/Engine.h"

namespace Game::UI {

void LevelProgressIndicator::Start() {
    _gameManager = platform::Engine::Current().scene().FindObjectOfType<GameManager>();
    if (GameManager* manager = _gameManager.get())
        manager->LevelProgressChanged += [this](float target) { SetTargetProgress(target); };
    SetProgress(0.0f);
}

void LevelProgressIndicator::SetProgress(float value) {
    UiProgressBar::SetProgress(value);
    _currentProgress = value;
}

void LevelProgressIndicator::Update() {
    // Authored factors below the smallest positive float count as that float, so the division is safe.
    const float factor = std::max(
        _targetProgress > _currentProgress ? positiveSmoothingFactor : negativeSmoothingFactor, kMinFactor);
    // The share of the gap closed this frame. With a frame of 0.02 s and a factor of 0.1 it is
    // 0.2, so 0 moves towards 1 as 0.2, then 0.36; the clamp prevents overshooting.
    const float t = std::clamp(platform::Time::deltaTime() / factor, 0.0f, 1.0f);
    SetProgress(_targetProgress * t + _currentProgress * (1.0f - t));
}

}  // namespace Game::UI
