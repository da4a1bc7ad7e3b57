/*
 * Chooses a render scale from measured frame times, in discrete levels where 0 is the largest
 * scale and each further level is one step smaller. AddFrame averages frames over a window and
 * adds its length to a slow or an on-time run; CloseWindow then moves at most one level. Raises
 * that soon had to be undone make later raises to that level wait longer.
 */
#include "platform/packages/dynres/ResolutionController.h"

#include <algorithm>
#include <cmath>

namespace platform {

ResolutionController::ResolutionController(ResolutionSettings settings) : _settings(settings) {
    // The minimum is settled first because it is the lower bound for clamping the maximum. The
    // floor on step keeps LevelOf from dividing by zero.
    _settings.minScale = std::clamp(_settings.minScale, 0.05f, 1.0f);
    _settings.maxScale = std::clamp(_settings.maxScale, _settings.minScale, 1.0f);
    _settings.step = std::max(_settings.step, 0.01f);
    _scale = _settings.maxScale;
}

int ResolutionController::LevelOf(float scale) const {
    // The small addition keeps a quotient rounded to just under a whole number from losing a
    // level. Between 1.0 and 0.55 with step 0.1, the deepest level is 4, so the scale stops at
    // 0.6.
    const int deepest =
        std::min(kMaxLevels - 1,
                 static_cast<int>(std::floor((_settings.maxScale - _settings.minScale) / _settings.step + 1e-4f)));
    const int level = static_cast<int>(std::lround((_settings.maxScale - scale) / _settings.step));
    return std::clamp(level, 0, deepest);
}

float ResolutionController::ScaleOf(int level) const {
    return std::max(_settings.minScale, _settings.maxScale - _settings.step * static_cast<float>(level));
}

void ResolutionController::SetScale(float scale) {
    _level = LevelOf(std::clamp(scale, _settings.minScale, _settings.maxScale));
    _scale = ScaleOf(_level);
    _windowTime = 0.0f;
    _windowFrames = 0;
    _slowTime = 0.0f;
    _onTimeTime = 0.0f;
    // A negative value means no raise is being watched. Failure counts survive a manual change.
    _sinceRaise = -1.0f;
}

bool ResolutionController::AddFrame(float realFrameTime) {
    // The negated comparison also rejects NaN, which would otherwise spoil the running sums.
    if (!(realFrameTime > 0.0f) || !std::isfinite(realFrameTime)) return false;
    const float before = _scale;
    _windowTime += realFrameTime;
    ++_windowFrames;
    if (_sinceRaise >= 0.0f) _sinceRaise += realFrameTime;
    if (_windowTime >= _settings.window) {
        const float mean = _windowTime / static_cast<float>(_windowFrames);
        const float length = _windowTime;
        _windowTime = 0.0f;
        _windowFrames = 0;
        if (mean > _targetFrameTime * _settings.slowFactor) {
            _slowTime += length;
            _onTimeTime = 0.0f;
        } else if (mean <= _targetFrameTime * _settings.onTimeFactor) {
            _onTimeTime += length;
            _slowTime = 0.0f;
        } else {
            // A mean between the two thresholds breaks both runs, so only consecutive windows add
            // up to a change.
            _slowTime = 0.0f;
            _onTimeTime = 0.0f;
        }
        CloseWindow(mean);
    }
    return _scale != before;
}

void ResolutionController::CloseWindow(float /*meanFrameTime*/) {
    const int deepest = LevelOf(_settings.minScale);
    if (_slowTime >= _settings.lowerAfter && _level < deepest) {
        // A raise taken back soon after it was made: that scale is too much for this load.
        const float soon = _settings.lowerAfter + 2.0f * _settings.window;
        if (_sinceRaise >= 0.0f && _sinceRaise <= soon) ++_failedRaises[static_cast<std::size_t>(_level)];
        ChangeTo(_level + 1);
        _sinceRaise = -1.0f;
        return;
    }
    if (_level == 0) return;
    const int above = _level - 1;
    const int failures = _failedRaises[static_cast<std::size_t>(above)];
    if (failures >= _settings.maxRetries) return;
    // Each failure doubles the wait: after two, the on-time run must last four times raiseAfter.
    const float wait = _settings.raiseAfter * static_cast<float>(1 << failures);
    if (_onTimeTime >= wait) {
        ChangeTo(above);
        _sinceRaise = 0.0f;
    }
}

void ResolutionController::ChangeTo(int level) {
    _level = level;
    _scale = ScaleOf(level);
    // Both runs restart, so the next change has to earn its full time at the new scale.
    _slowTime = 0.0f;
    _onTimeTime = 0.0f;
    ++_changes;
}

}  // namespace platform
