/*
 * Holds one progress record in memory and turns level events into record changes, analytics events
 * and saves. OnLevelStarted stamps the start time and the level name, which ReportLevelFinish
 * reads back later, so it has to run before either end-of-level call. Both ends report first and
 * then go through OnLevelFinished, which moves the counters and saves. Reading and writing the
 * stored record is left to the serializer.
 */
#include "Game/SaveLoad/GameProgressManager.h"

#include <cmath>
#include <cstdint>
#include <limits>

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

// Truncated towards zero; values beyond the integer range (a level whose repeat counts add up to 0 has an
// infinite progress) stay at its ends, and a value that is no number counts as 0.
std::int32_t TruncatedPercent(float progress) {
    // For example, 0.375 gives 37.5 and so 37. The bounds are tested before the cast because
    // converting an out-of-range float to an integer is undefined. 2147483648 is exact as a float,
    // while the largest 32-bit integer, one less, is not.
    const float percent = progress * 100.0f;
    if (std::isnan(percent)) return 0;
    if (percent >= 2147483648.0f) return std::numeric_limits<std::int32_t>::max();
    if (percent <= -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(percent);
}

// Counters stop at the largest value instead of wrapping round to negative numbers.
void Advance(int& counter) {
    if (counter < std::numeric_limits<int>::max()) ++counter;
}

}  // namespace

void GameProgressManager::Init() {
    if (_progressSerializer) _progressSerializer->Init();
}

void GameProgressManager::LoadProgress() {
    // Without a serializer play starts from a new record, and SaveProgress then only logs an
    // error.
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

void GameProgressManager::OnLevelSuccess(bool finishesLoop) {
    // The report goes out before a counter moves, so it carries the numbers the level was played
    // under. Winning the list's last level at level 10, loop 1, count 12 reports those and then
    // saves 11, 2 and 13.
    ReportLevelFinish("win", 100);
    if (finishesLoop) Advance(_gameProgress.currentLoopNumber);
    OnLevelFinished(true);
}

void GameProgressManager::OnLevelFailed() {
    ReportLevelFinish("lose", TruncatedPercent(_gameProgress.lastLevelProgress));
    // A loss raises the played count but not the cumulative level, so the same level number comes
    // up again.
    OnLevelFinished(false);
}

void GameProgressManager::ReportLevelFinish(const char* result, int progress) {
    platform::AnalyticsParameters parameters = LevelParameters(_gameProgress, _gameProgress.lastLevelName);
    parameters.emplace_back("result", std::string(result));
    // Whole seconds since OnLevelStarted with the fraction dropped: 42.9 is sent as 42.
    parameters.emplace_back("time", static_cast<std::int32_t>(platform::Time::time() - _levelStartedTime));
    parameters.emplace_back("progress", std::int32_t{progress});
    parameters.emplace_back("wave_number", std::int32_t{_gameProgress.lastWaveId});
    platform::Analytics::ReportEvent("level_finish", std::move(parameters));
    platform::Analytics::SendBuffered();
}

void GameProgressManager::OnLevelFinished(bool success) {
    Advance(_gameProgress.totalPlayedLevelCount);
    if (success) Advance(_gameProgress.currentCumulativeLevel);
    SaveProgress();
}

void GameProgressManager::IncreaseLoopNumber() {
    Advance(_gameProgress.currentLoopNumber);
    SaveProgress();
}

}  // namespace Game::SaveLoad
