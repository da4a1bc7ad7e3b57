#include "Game/Analytics/FramerateWatcher.h"

#include "platform/core/Time.h"

namespace Game::Analytics {

void FramerateWatcher::ResetStats() {
    _fpsValues.clear();
    _qualityValues.clear();
    _fpsAverages.clear();
    _minFpsShort = kNoValue;
    _minFpsLong = kNoValue;
    _minQuality = kNoValue;
    _lastSendingTime = platform::Time::time();
    _lastFpsAveragingTime = platform::Time::time();
}

}  // namespace Game::Analytics
