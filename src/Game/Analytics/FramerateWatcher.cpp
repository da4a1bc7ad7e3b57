/*
 * Gathers one frame-rate and one quality sample per frame into sliding windows of at most
 * _frameSize values and sends their summary at intervals. Update takes both samples before it
 * tests the sending interval, so a report includes the current frame. The frame-rate window feeds
 * a second, slower list of averages, from which the long minimum and the slowest tenth come. Two
 * parameter lists are built once and then overwritten in place, so their order and the order of
 * the writes must agree.
 */
#include "Game/Analytics/FramerateWatcher.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string_view>

#include "Game/SaveLoad/GameProgressManager.h"
#include "platform/core/Time.h"
#include "platform/packages/analytics/Analytics.h"
#include "platform/packages/dynres/DynamicResolution.h"

namespace Game::Analytics {
namespace {

template <class List>
float Mean(const List& values) {
    // Without samples the mean is 0, which avoids a division by zero.
    if (values.empty()) return 0.0f;
    return std::accumulate(values.begin(), values.end(), 0.0f) / static_cast<float>(values.size());
}

}  // namespace

void FramerateWatcher::Update() {
    UpdateFpsData();
    UpdateQualityData();
    if (platform::Time::time() - _lastSendingTime > _analyticsSendingInterval) ReportFpsAnalytics();
}

void FramerateWatcher::ResetStats() {
    // The smoothed rate is not reset, so the first sample after a reset still blends with the
    // frames before it. Clearing the vectors keeps their storage for the next run.
    PrepareReports();
    _fpsValues.clear();
    _qualityValues.clear();
    _fpsAverages.clear();
    _minFpsShort = kNoValue;
    _minFpsLong = kNoValue;
    _minQuality = kNoValue;
    _lastSendingTime = platform::Time::time();
    _lastFpsAveragingTime = platform::Time::time();
}

float FramerateWatcher::GetCurrentFramerate() {
    const float frameTime = platform::Time::unscaledDeltaTime();
    // A zero frame time would divide by zero, so the last smoothed value stands. Each accepted
    // call advances the smoothing, so call this once per frame. With an alpha of 0.3 and 60 so
    // far, a frame at 30 fps gives 30 * 0.3 + 60 * 0.7 = 51.
    if (frameTime <= 0.0f) return _smoothedFps;
    const float fps = 1.0f / frameTime;
    if (fps < 0.5f) return _smoothedFps;  // a frame longer than 2 s says nothing about the frame rate
    _smoothedFps = fps * _smoothingAlpha + _smoothedFps * (1.0f - _smoothingAlpha);
    return _smoothedFps;
}

void FramerateWatcher::UpdateFpsData() {
    const float value = GetCurrentFramerate();
    _fpsValues.push_back(value);
    // Minimums and averages wait for a full window: with _frameSize 30, the first 29 samples after
    // a reset touch neither.
    if (static_cast<int>(_fpsValues.size()) < _frameSize) return;
    _minFpsShort = std::min(_minFpsShort, value);
    while (static_cast<int>(_fpsValues.size()) > _frameSize)
        _fpsValues.erase(_fpsValues.begin());
    const float now = platform::Time::time();
    if (now - _lastFpsAveragingTime < static_cast<float>(_fpsAveragingInterval)) return;
    _lastFpsAveragingTime = now;
    _averageFps = Mean(_fpsValues);
    // One average every few seconds for the whole level: room for an hour of them at once, so that
    // the list does not grow (and allocate) during play.
    if (_fpsAverages.size() == _fpsAverages.capacity())
        _fpsAverages.reserve(std::max<std::size_t>(1024, 2 * _fpsAverages.size()));
    _fpsAverages.push_back(_averageFps);
    _minFpsLong = std::min(_minFpsLong, _averageFps);
}

void FramerateWatcher::UpdateQualityData() {
    const float quality = GetQuality();
    // Unlike the frame-rate minimum, this one counts from the very first sample, without waiting
    // for a full window.
    _minQuality = std::min(_minQuality, quality);
    _qualityValues.push_back(quality);
    while (static_cast<int>(_qualityValues.size()) > _frameSize)
        _qualityValues.erase(_qualityValues.begin());
}

float FramerateWatcher::GetFpsAverageMin10() {
    // Sorting in place loses the order in time, which nothing else here relies on. The list must
    // not be empty, since at least one entry is read; the caller checks that. With 25 averages the
    // lowest 2 are averaged, with fewer than 20 just the lowest.
    std::sort(_fpsAverages.begin(), _fpsAverages.end());
    const std::size_t count = std::max<std::size_t>(1, _fpsAverages.size() / 10);
    return std::accumulate(_fpsAverages.begin(), _fpsAverages.begin() + static_cast<std::ptrdiff_t>(count),
                           0.0f) /
           static_cast<float>(count);
}

void FramerateWatcher::PrepareReports() {
    // Built once; later calls from a reset or a report find the lists filled and return.
    if (!_report.empty()) return;
    constexpr std::string_view kNames[] = {"fps_current_average", "fps_min10_average", "fps_min_short",
                                           "fps_min_long",        "quality_min",       "quality_average",
                                           "level_number",        "wave_number",       "time"};
    for (std::string_view name : kNames) {
        // The kinds of value the reports carry: counts for the level and the wave, figures for the rest.
        const bool count = name == "level_number" || name == "wave_number";
        const platform::AnalyticsValue value = count ? platform::AnalyticsValue{std::int32_t{0}} : 0.0f;
        _report.emplace_back(std::string(name), value);
        if (name != "fps_min10_average") _earlyReport.emplace_back(std::string(name), value);
    }
    // The first full report comes after early ones, minutes into a level: its storage is kept from now.
    platform::Analytics::MakeRoomFor("fps_stats", _earlyReport);
    platform::Analytics::MakeRoomFor("fps_stats", _report);
}

void FramerateWatcher::ReportFpsAnalytics() {
    PrepareReports();
    // Without any long-window sample yet there is no slowest tenth to report.
    const bool withMin10 = !_fpsAverages.empty();
    // Both lists follow the order of kNames, and the early one merely lacks the slowest tenth. The
    // running index absorbs that gap: fps_min_short lands in slot 2 of the full list and slot 1 of
    // the early one. A new parameter needs its name and its write at the same position.
    platform::AnalyticsParameters& parameters = withMin10 ? _report : _earlyReport;
    std::size_t at = 0;
    parameters[at++].second = _averageFps;
    if (withMin10) parameters[at++].second = GetFpsAverageMin10();
    parameters[at++].second = _minFpsShort;
    parameters[at++].second = _minFpsLong;
    parameters[at++].second = _minQuality;
    parameters[at++].second = Mean(_qualityValues);
    parameters[at++].second = std::int32_t{_progressManager ? _progressManager->CumulativeLevel() : 0};
    parameters[at++].second = std::int32_t{_progressManager ? _progressManager->LastWaveId() : 0};
    parameters[at++].second = platform::Time::time();
    _lastSendingTime = platform::Time::time();
    platform::Analytics::ReportEvent("fps_stats", parameters);
    platform::Analytics::SendBuffered();
}

float FramerateWatcher::GetAverageFramerate() const {
    return Mean(_fpsValues);
}

float FramerateWatcher::GetAverageQuality() const {
    return Mean(_qualityValues);
}

float FramerateWatcher::GetQuality() const {
    return _dynamicResolution ? _dynamicResolution->CurrentScale() * 100.0f : 100.0f;
}

}  // namespace Game::Analytics
