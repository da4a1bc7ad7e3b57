#pragma once
// The saved progress through the looping level list.

#include <string>

namespace Game::SaveLoad {

struct GameProgress {
    // Number of the level to play, counted from 1 over all loops; +1 per level won.
    int currentCumulativeLevel = 1;
    // How many times the level list has been started.
    int currentLoopNumber = 1;
    // 1 + the number of levels finished, won or lost: the ordinal of the level being played.
    int totalPlayedLevelCount = 1;
    int lastWaveId = 0;
    // Completed wave runs ÷ all runs of the level, written after every completed run.
    float lastLevelProgress = 0.0f;
    // Empty when there is none.
    std::string lastLevelName;

    friend bool operator==(const GameProgress&, const GameProgress&) = default;
};

}  // namespace Game::SaveLoad
