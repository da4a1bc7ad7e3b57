/*
 * Gathers real frame times and writes them out as frame rates, over a sliding window or in
 * batches.
 */
#include "Utils/DisplayFps.h"

#include <numeric>
#include <string>

#include "platform/core/Time.h"
#include "platform/ui/Text.h"

namespace Utils {
namespace {

// The whole frames per second of a frame time, as a readout shows them.
std::string Rate(double frameTime) {
    return std::to_string(static_cast<long long>(1.0 / frameTime));
}

}  // namespace

void DisplayFps::Update() {
    const float dt = platform::Time::unscaledDeltaTime();
    // Rate divides by the frame time, so zero must not get in; the negated test turns NaN away
    // too.
    if (!(dt > 0.0f)) return;
    fps.push_back(dt);
    if (continuous) {
        if (static_cast<int>(fps.size()) > count) fps.pop_front();
        Display();
        return;
    }
    if (static_cast<int>(fps.size()) >= count) {
        Display();
        fps.clear();
    }
}

void DisplayFps::Display() {
    if (fps.empty()) return;
    std::string entries;
    for (float d : fps)
        entries += Rate(d) + " \t";
    // Averages the times, not the rates: frames of 0.01 s and 0.03 s give 50, not 66.
    const double mean = std::accumulate(fps.begin(), fps.end(), 0.0) / static_cast<double>(fps.size());
    if (text) text->text = "[" + Rate(mean) + "] \t" + entries;
}

}  // namespace Utils
