#pragma once
// Keeps the live progress record, updates it as levels start and end, reports the level analytics events
// and saves the record at every level end, loop rise and reset. Its counters stop at the largest 32-bit
// value instead of wrapping.

#include <string>

#include "Game/SaveLoad/GameProgress.h"
#include "Game/SaveLoad/GameProgressSerializer.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjRef.h"

namespace Game::SaveLoad {

class GameProgressManager : public platform::Behaviour {
public:
    int CumulativeLevel() const { return _gameProgress.currentCumulativeLevel; }
    int PlayedLevelCount() const { return _gameProgress.totalPlayedLevelCount; }
    int PlayedLoopCount() const { return _gameProgress.currentLoopNumber; }
    int LastWaveId() const { return _gameProgress.lastWaveId; }
    float CurrentLevelProgress() const { return _gameProgress.lastLevelProgress; }
    void SetCurrentLevelProgress(float progress) { _gameProgress.lastLevelProgress = progress; }
    const std::string& CurrentLevelName() const { return _gameProgress.lastLevelName; }
    void SetCurrentLevelName(std::string name) { _gameProgress.lastLevelName = std::move(name); }

    void Init();
    void LoadProgress();
    void SaveProgress();
    // A new record (1, 1, 1, 0, 0, none), saved at once.
    void ResetProgressCompletely();

    void OnLevelStarted(const std::string& levelName);
    void OnWaveStarted(int waveId) { _gameProgress.lastWaveId = waveId; }
    // `finishesLoop`: the level was the list's last, so the loop number rises too, in the same save (the
    // "level_finish" report still carries the loop the level was played in).
    void OnLevelSuccess(bool finishesLoop = false);
    void OnLevelFailed();
    void IncreaseLoopNumber();

    template <class V>
    void Fields(V& v) {
        v("_progressSerializer", _progressSerializer);
    }

private:
    void OnLevelFinished(bool success);
    void ReportLevelFinish(const char* result, int progress);

    platform::ObjRef<GameProgressSerializer> _progressSerializer;
    GameProgress _gameProgress;
    float _levelStartedTime = 0.0f;
};

}  // namespace Game::SaveLoad
