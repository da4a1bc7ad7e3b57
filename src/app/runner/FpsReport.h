#pragma once
// Reads an analytics log (analytics.jsonl, one JSON event a line) and sums up its "fps_stats" reports
// per level, so that a tester can read a phone's session at a glance.

#include <istream>
#include <string>
#include <vector>

namespace runner {

struct FpsReport {
    std::string table;                  // one row per level, in the order the levels were first seen
    std::vector<std::string> warnings;  // lines that are not events, by line number
    int reports = 0;                    // "fps_stats" events read
};

// `source` names the log in warnings ("analytics.jsonl:12: ...").
FpsReport BuildFpsReport(std::istream& log, const std::string& source);

}  // namespace runner
