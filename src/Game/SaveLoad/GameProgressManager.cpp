#include "Game/SaveLoad/GameProgressManager.h"

#include <cstdint>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/packages/analytics/Analytics.h"

namespace Game::SaveLoad {
namespace {

// The parameters both level events start with.
platform::AnalyticsParameters LevelParameters(const GameProgress& progress, const std::string& levelName) {
    return {
        {"level_number", std::int32_t{progress.currentCumulativeLevel}},
        {"level_name", levelName},
        {"level_count", std::int32_t{progress.totalPlayedLevelCount}},
        {"level_loop", std::int32_t{progress.currentLoopNumber}},
        {"level_random", false},
        {"level_type", std::string("normal")},
    };
}

}  // namespace

void GameProgressManager::Init() {
    if (_progressSerializer) _progressSerializer->Init();
}

void GameProgressManager::LoadProgress() {
    _gameProgress = _progressSerializer ? _progressSerializer->Load() : GameProgress{};
}

void GameProgressManager::SaveProgress() {
    if (!_progressSerializer) {
        platform::Log::Error("Progress not saved: the progress manager has no progress serializer", this);
        return;
    }
    _progressSerializer->Save(_gameProgress);
}

void GameProgressManager::ResetProgressCompletely() {
    _gameProgress = GameProgress{};
    SaveProgress();
}

void GameProgressManager::OnLevelStarted(const std::string& levelName) {
    _levelStartedTime = platform::Time::time();
    _gameProgress.lastLevelName = levelName;
    platform::Analytics::ReportEvent("level_start", LevelParameters(_gameProgress, levelName));
    platform::Analytics::SendBuffered();
    platform::Log::Info("Level " + levelName + " started", this);
}

void GameProgressManager::OnLevelSuccess() {
    ReportLevelFinish("win", 100);
    OnLevelFinished(true);
}

void GameProgressManager::OnLevelFailed() {
    ReportLevelFinish("lose", static_cast<int>(_gameProgress.lastLevelProgress * 100.0f));
    OnLevelFinished(false);
}

void GameProgressManager::ReportLevelFinish(const char* result, int progress) {
    platform::AnalyticsParameters parameters = LevelParameters(_gameProgress, _gameProgress.lastLevelName);
    parameters.emplace_back("result", std::string(result));
    parameters.emplace_back("time", static_cast<std::int32_t>(platform::Time::time() - _levelStartedTime));
    parameters.emplace_back("progress", std::int32_t{progress});
    parameters.emplace_back("wave_number", std::int32_t{_gameProgress.lastWaveId});
    platform::Analytics::ReportEvent("level_finish", std::move(parameters));
    platform::Analytics::SendBuffered();
}

void GameProgressManager::OnLevelFinished(bool success) {
    ++_gameProgress.totalPlayedLevelCount;
    if (success) ++_gameProgress.currentCumulativeLevel;
    SaveProgress();
}

void GameProgressManager::IncreaseLoopNumber() {
    ++_gameProgress.currentLoopNumber;
    SaveProgress();
}

}  // namespace Game::SaveLoad
