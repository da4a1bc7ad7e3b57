#pragma once
// Frame-rate statistics of the current level: a smoothed frame rate, short- and long-window minimums and
// averages, and the render quality; reported as "fps_stats" every sending interval of game time and reset
// at every level start.

#include <limits>
#include <vector>

#include "platform/packages/analytics/Analytics.h"
#include "platform/packages/dynres/DynamicResolution.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjRef.h"

namespace Game::SaveLoad {
class GameProgressManager;
}

namespace Game::Analytics {

class FramerateWatcher : public platform::Behaviour {
public:
    void Update() override;

    // Empties the windows and minimums; the next report falls due a full interval from now.
    void ResetStats();

    float GetAverageFramerate() const;
    float GetAverageQuality() const;
    // The dynamic-resolution package's render scale in percent; 100 without one.
    float GetQuality() const;

    template <class V>
    void Fields(V& v) {
        v("_dynamicResolution", _dynamicResolution);
        v("_progressManager", _progressManager);
        v("_frameSize", _frameSize);
        v("_fpsAveragingInterval", _fpsAveragingInterval);
        v("_analyticsSendingInterval", _analyticsSendingInterval);
        v("_smoothedFps", _smoothedFps);
        v("_smoothingAlpha", _smoothingAlpha);
    }

private:
    static constexpr float kNoValue = std::numeric_limits<float>::max();

    float GetCurrentFramerate();
    void UpdateFpsData();
    void UpdateQualityData();
    float GetFpsAverageMin10();
    void ReportFpsAnalytics();
    void PrepareReports();

    platform::ObjRef<platform::DynamicResolution> _dynamicResolution;
    platform::ObjRef<SaveLoad::GameProgressManager> _progressManager;
    int _frameSize = 30;
    int _fpsAveragingInterval = 4;
    float _analyticsSendingInterval = 30.0f;
    std::vector<float> _fpsValues;  // sliding windows: a vector keeps its storage, a deque does not
    std::vector<float> _qualityValues;
    std::vector<float> _fpsAverages;
    float _lastSendingTime = 0.0f;
    float _lastFpsAveragingTime = 0.0f;
    float _smoothedFps = 60.0f;
    float _smoothingAlpha = 0.3f;
    float _averageFps = 0.0f;
    float _minFpsShort = kNoValue;
    float _minFpsLong = kNoValue;
    float _minQuality = kNoValue;
    // The report's parameters, named once and kept for their storage: with the slowest tenth of the
    // averages, and without it (before the first average of a level).
    platform::AnalyticsParameters _report;
    platform::AnalyticsParameters _earlyReport;
};

}  // namespace Game::Analytics
