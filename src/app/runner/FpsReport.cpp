/*
 * Turns a log of JSON lines into a fixed-width text table in two passes. The first reads each line
 * once, adding the figures of every usable fps_stats event to a running total for its level and
 * noting level names from level_start events. The second divides the sums by their counts and
 * prints one row per level. Bad lines become warnings and do not stop the reading.
 */
#include "app/runner/FpsReport.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>

namespace runner {
namespace {

using Json = nlohmann::json;

// What the reports of one level add up to.
struct LevelFigures {
    std::string name;
    int reports = 0;
    double averageSum = 0.0;
    double min10Sum = 0.0;
    // Counted apart from reports, because an event may lack this figure and still be accepted.
    int min10Count = 0;
    // Minimums start at infinity so that the first report's value replaces them.
    double minShort = std::numeric_limits<double>::infinity();
    double minLong = std::numeric_limits<double>::infinity();
    double qualityMin = std::numeric_limits<double>::infinity();
    double qualityAverageSum = 0.0;
};

// Clears ok on a missing or non-numeric value but never sets it, so one flag can gather several
// calls and be tested once after the last.
double Number(const Json& parameters, const char* key, bool& ok) {
    const auto it = parameters.find(key);
    if (it == parameters.end() || !it->is_number()) {
        ok = false;
        return 0.0;
    }
    return it->get<double>();
}

// A minimum that no report set (the watcher's "no value yet" is the largest float) shows as "-".
std::string ShownFigure(double value) {
    // Written as a negated comparison so that NaN shows as "-" too, along with infinity and the
    // largest float, about 3.4e38.
    if (!(value < 1e30)) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

}  // namespace

FpsReport BuildFpsReport(std::istream& log, const std::string& source) {
    FpsReport report;
    std::map<int, LevelFigures> levels;
    std::vector<int> order;
    std::map<int, std::string> names;  // from "level_start"
    std::string line;
    for (int number = 1; std::getline(log, line); ++number) {
        if (line.empty()) continue;
        // With exceptions turned off, a malformed line gives a discarded value, which fails the
        // is_object test below instead of ending the whole report.
        const Json event = Json::parse(line, nullptr, false);
        const auto where = source + ":" + std::to_string(number) + ": ";
        if (!event.is_object() || !event.contains("name") || !event["name"].is_string() ||
            !event.contains("parameters") || !event["parameters"].is_object()) {
            report.warnings.push_back(where + "not an analytics event, skipped");
            continue;
        }
        const Json& parameters = event["parameters"];
        const auto level = parameters.find("level_number");
        // Events without a whole level number are passed over without a warning, since they are
        // valid events that this report has no use for.
        if (level == parameters.end() || !level->is_number_integer()) continue;
        const int levelNumber = level->get<int>();
        const std::string name = event["name"].get<std::string>();
        // Names are kept apart from the figures, so a level that was started but sent no fps_stats
        // gets no row. If a level starts twice, the later name wins.
        if (name == "level_start" && parameters.contains("level_name") && parameters["level_name"].is_string())
            names[levelNumber] = parameters["level_name"].get<std::string>();
        if (name != "fps_stats") continue;
        bool ok = true;
        const double average = Number(parameters, "fps_current_average", ok);
        const double minShort = Number(parameters, "fps_min_short", ok);
        const double minLong = Number(parameters, "fps_min_long", ok);
        const double qualityMin = Number(parameters, "quality_min", ok);
        const double qualityAverage = Number(parameters, "quality_average", ok);
        if (!ok) {
            report.warnings.push_back(where + "an fps_stats event without its figures, skipped");
            continue;
        }
        // Must come before the lookup below, which inserts the level and would make it look
        // already seen.
        if (!levels.count(levelNumber)) order.push_back(levelNumber);
        LevelFigures& figures = levels[levelNumber];
        ++figures.reports;
        ++report.reports;
        figures.averageSum += average;
        // Has its own flag, so a report without this figure still counts for the others.
        bool hasMin10 = true;
        const double min10 = Number(parameters, "fps_min10_average", hasMin10);
        if (hasMin10) {
            figures.min10Sum += min10;
            ++figures.min10Count;
        }
        figures.minShort = std::min(figures.minShort, minShort);
        figures.minLong = std::min(figures.minLong, minLong);
        figures.qualityMin = std::min(figures.qualityMin, qualityMin);
        figures.qualityAverageSum += qualityAverage;
    }
    char row[256];
    std::snprintf(row, sizeof row, "%-6s %-16s %7s %8s %8s %9s %8s %11s %11s\n", "level", "name", "reports",
                  "fps avg", "slowest", "min short", "min long", "quality min", "quality avg");
    report.table = row;
    for (const int number : order) {
        const LevelFigures& f = levels[number];
        const std::string name = names.count(number) ? names[number] : "?";
        // Averages just the reports that had the figure: with three reports, two of them giving 50
        // and 40, this is 90 / 2 = 45. With none, infinity makes the cell "-".
        const double min10 = f.min10Count ? f.min10Sum / f.min10Count : std::numeric_limits<double>::infinity();
        // Dividing by reports cannot hit zero, because a level enters the order list only with its
        // first accepted report.
        std::snprintf(row, sizeof row, "%-6d %-16s %7d %8s %8s %9s %8s %11s %11s\n", number, name.c_str(),
                      f.reports, ShownFigure(f.averageSum / f.reports).c_str(), ShownFigure(min10).c_str(),
                      ShownFigure(f.minShort).c_str(), ShownFigure(f.minLong).c_str(),
                      ShownFigure(f.qualityMin).c_str(),
                      ShownFigure(f.qualityAverageSum / f.reports).c_str());
        report.table += row;
    }
    return report;
}

}  // namespace runner
