/*
 * Turns the CSV files of finished runs into an HTML page and a text summary. Each file is loaded
 * whole into a table that insists on the expected column line, so later code can look fields up by
 * name without further checks. A run's samples become chart series and a table row straight away,
 * while figures per level and per weapon gather in ordered maps until all runs are read, because
 * their means need the whole set. The drawing helpers return SVG text and share one set of plot
 * dimensions and colours. A run without readable files still gets a row, but adds nothing to the
 * totals and makes the result not ok.
 */
#include "app/runner/BalanceReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "app/runner/BalanceRun.h"

namespace runner {
namespace {

// ---- reading the runs' files ----

using Row = std::vector<std::string>;

// One CSV line into fields (fields may be quoted, with "" for a quote inside).
Row SplitCsvLine(const std::string& line) {
    Row fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            // The doubled quote has to be tested before the single one, otherwise its first half
            // would end the quoted part.
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                fields.back() += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                fields.back() += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            fields.emplace_back();
        } else if (c != '\r') {
            fields.back() += c;
        }
    }
    return fields;
}

// A table whose header must be exactly `columns`; rows are looked up by column name.
class Table {
public:
    // Call it once per table, since rows are appended. On failure `problem` says why and rows read
    // so far stay behind, so the caller must not use the table.
    bool Read(const std::string& path, const std::string& columns, std::string& problem) {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            problem = "cannot read " + path;
            return false;
        }
        std::string line;
        // The whole line is compared, so a file with renamed, added or reordered columns is
        // refused instead of being read under the wrong names.
        if (!std::getline(in, line) || line != columns) {
            problem = path + ": the first line is not the columns \"" + columns + "\"";
            return false;
        }
        _names = SplitCsvLine(columns);
        for (int number = 2; std::getline(in, line); ++number) {
            if (line.empty()) continue;
            Row row = SplitCsvLine(line);
            // Every stored row has as many fields as the header, so an index found in the names is
            // valid in each row.
            if (row.size() != _names.size()) {
                problem = path + ": line " + std::to_string(number) + " has " + std::to_string(row.size()) +
                          " fields, not " + std::to_string(_names.size());
                return false;
            }
            _rows.push_back(std::move(row));
        }
        return true;
    }
    std::size_t size() const { return _rows.size(); }
    const std::string& Text(std::size_t row, const std::string& column) const {
        return _rows[row][Index(column)];
    }
    // Text that does not begin with a number reads as 0, without an error.
    double Value(std::size_t row, const std::string& column) const {
        return std::strtod(Text(row, column).c_str(), nullptr);
    }

private:
    // A name that is not in the header gives an index one past the end of the row, so callers must
    // pass a column of the table they read.
    std::size_t Index(const std::string& column) const {
        return static_cast<std::size_t>(std::find(_names.begin(), _names.end(), column) - _names.begin());
    }
    Row _names;
    std::vector<Row> _rows;
};

struct Run {
    BalanceRunOutcome outcome;
    Table samples, levels, weapons;
    // True only when all three tables were loaded; until then none of them may be used.
    bool read = false;
};

// ---- drawing ----

const char* const kPalette[] = {"#3b6ea5", "#e07b39", "#4f9d69", "#c44e52", "#8172b2",
                                "#937860", "#da8bc3", "#8c8c8c", "#ccb974", "#64b5cd"};
// Colours are picked by index modulo this count, so the eleventh series has the colour of the
// first.
constexpr int kPaletteSize = sizeof kPalette / sizeof kPalette[0];

// Quotes are replaced as well as angle brackets and ampersands, so the result fits inside an
// attribute and not just between tags.
std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '&':
                out += "&amp;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// `format` must hold exactly one conversion, for a double. A result longer than 63 characters is
// cut off.
std::string Format(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// A round upper end for an axis that must show `value`.
double NiceMax(double value) {
    // Written as a negation so that NaN is caught along with zero and negative values. The result
    // is above zero in each case, which lets the charts divide by it.
    if (!(value > 0.0)) return 1.0;
    const double magnitude = std::pow(10.0, std::floor(std::log10(value)));
    // Takes the first step that reaches the value: 230 has magnitude 100 and gives 250, while 730
    // passes 500 and gives 1000.
    for (double step : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (value <= step * magnitude) return step * magnitude;
    // The magnitude is the power of ten at or below the value, so the step of 10 normally
    // suffices; this line covers rounding in log10 or pow.
    return 10.0 * magnitude;
}

struct Series {
    std::string label;
    std::vector<std::pair<double, double>> points;
};

// Sizes in pixels. The margins leave a plot area of 648 by 176, and the axes, curves and bars must
// all derive it from these same constants to line up.
constexpr int kWidth = 720, kHeight = 240, kLeft = 56, kRight = 16, kTop = 28, kBottom = 36;

// Opens the svg element and leaves it open: the caller appends its shapes and then the closing
// tag.
std::string Axes(const std::string& title, double xMax, double yMax, const std::string& xLabel,
                 const std::string& yLabel) {
    std::ostringstream svg;
    const int plotW = kWidth - kLeft - kRight, plotH = kHeight - kTop - kBottom;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kWidth << "\" height=\"" << kHeight
        << "\" viewBox=\"0 0 " << kWidth << ' ' << kHeight << "\" role=\"img\"><title>" << Escaped(title)
        << "</title>\n<text x=\"" << kLeft << "\" y=\"18\" class=\"t\">" << Escaped(title) << "</text>\n";
    for (int i = 0; i <= 5; ++i) {
        // SVG's y grows downwards, so 0 sits at the bottom of the plot (28 + 176 = 204) and the
        // maximum at the top (28).
        const double y = kTop + plotH - plotH * i / 5.0;
        svg << "<line x1=\"" << kLeft << "\" x2=\"" << kLeft + plotW << "\" y1=\"" << y << "\" y2=\"" << y
            << "\" class=\"g\"/><text x=\"" << kLeft - 6 << "\" y=\"" << y + 4 << "\" class=\"yl\">"
            << Format("%.4g", yMax * i / 5.0) << "</text>\n";
    }
    // A bar chart passes 0 here, as it writes category names where the numbers would stand.
    if (xMax > 0.0) {
        for (int i = 0; i <= 5; ++i) {
            const double x = kLeft + plotW * i / 5.0;
            svg << "<text x=\"" << x << "\" y=\"" << kTop + plotH + 16 << "\" class=\"xl\">"
                << Format("%.4g", xMax * i / 5.0) << "</text>\n";
        }
    }
    svg << "<text x=\"" << kLeft + plotW << "\" y=\"" << kHeight - 4 << "\" class=\"xa\">" << Escaped(xLabel)
        << "</text><text x=\"12\" y=\"" << kTop + plotH / 2 << "\" class=\"ya\" transform=\"rotate(-90 12 "
        << kTop + plotH / 2 << ")\">" << Escaped(yLabel) << "</text>\n";
    return svg.str();
}

std::string LineChart(const std::string& title, const std::vector<Series>& series, const std::string& xLabel,
                      const std::string& yLabel, double yMaxAtLeast = 0.0) {
    // `yMaxAtLeast` keeps the scale from shrinking to the data: health passes 100, so its axis
    // reaches 100 even if no run was ever at full health.
    double xMax = 0.0, yMax = yMaxAtLeast;
    for (const Series& s : series)
        for (const auto& [x, y] : s.points) {
            xMax = std::max(xMax, x);
            yMax = std::max(yMax, y);
        }
    xMax = NiceMax(xMax);
    yMax = NiceMax(yMax);
    const double plotW = kWidth - kLeft - kRight, plotH = kHeight - kTop - kBottom;
    std::ostringstream svg;
    svg << Axes(title, xMax, yMax, xLabel, yLabel);
    for (std::size_t i = 0; i < series.size(); ++i) {
        // The colour depends only on the position in `series`, as it does in Legend, so both need
        // the runs in the same order.
        svg << "<polyline fill=\"none\" stroke-width=\"1.5\" stroke=\"" << kPalette[i % kPaletteSize]
            << "\" points=\"";
        for (const auto& [x, y] : series[i].points)
            svg << Format("%.1f", kLeft + plotW * x / xMax) << ','
                << Format("%.1f", kTop + plotH - plotH * y / yMax) << ' ';
        svg << "\"><title>" << Escaped(series[i].label) << "</title></polyline>\n";
    }
    svg << "</svg>\n";
    return svg.str();
}

// Bars of `values` (one per category), with the single runs' values as dots where given.
std::string BarChart(const std::string& title, const std::vector<std::string>& categories,
                     const std::vector<double>& values, const std::vector<std::vector<double>>& dots,
                     const std::string& xLabel, const std::string& yLabel) {
    double yMax = 0.0;
    // The scale covers the dots as well as the bars, since a single slow run can lie well above
    // the mean.
    for (double v : values)
        yMax = std::max(yMax, v);
    for (const auto& d : dots)
        for (double v : d)
            yMax = std::max(yMax, v);
    yMax = NiceMax(yMax);
    const double plotW = kWidth - kLeft - kRight, plotH = kHeight - kTop - kBottom;
    std::ostringstream svg;
    svg << Axes(title, 0.0, yMax, xLabel, yLabel);
    // Each category gets an equal share of the width, and its bar the middle 70 percent. Five
    // levels give slots of 129.6 pixels with bars of about 90.7. `values` needs an entry for each
    // category.
    const double slot = categories.empty() ? plotW : plotW / static_cast<double>(categories.size());
    for (std::size_t i = 0; i < categories.size(); ++i) {
        const double h = plotH * values[i] / yMax, x = kLeft + slot * static_cast<double>(i);
        svg << "<rect x=\"" << Format("%.1f", x + slot * 0.15) << "\" y=\""
            << Format("%.1f", kTop + plotH - h) << "\" width=\"" << Format("%.1f", slot * 0.7)
            << "\" height=\"" << Format("%.1f", h) << "\" fill=\"" << kPalette[0] << "\"><title>"
            << Escaped(categories[i]) << ": " << Format("%.4g", values[i]) << "</title></rect>\n<text x=\""
            << Format("%.1f", x + slot / 2) << "\" y=\"" << kTop + plotH + 16 << "\" class=\"xl\">"
            << Escaped(categories[i]) << "</text>\n";
        // `dots` may be shorter than the categories or empty, as it is for the charts of deaths,
        // kills and damage.
        if (i < dots.size())
            for (double v : dots[i])
                svg << "<circle cx=\"" << Format("%.1f", x + slot / 2) << "\" cy=\""
                    << Format("%.1f", kTop + plotH - plotH * v / yMax) << "\" r=\"3\" fill=\"" << kPalette[1]
                    << "\"/>\n";
    }
    svg << "</svg>\n";
    return svg.str();
}

// The page prints this once, above the health chart. It holds for the other line charts too,
// because each run adds its series to all of them in the same step.
std::string Legend(const std::vector<Series>& series) {
    std::ostringstream html;
    html << "<p class=\"legend\">";
    for (std::size_t i = 0; i < series.size(); ++i)
        html << "<span style=\"color:" << kPalette[i % kPaletteSize] << "\">&#9632;</span> "
             << Escaped(series[i].label) << " &nbsp; ";
    html << "</p>\n";
    return html.str();
}

// ---- figures over all runs ----

struct LevelFigures {
    std::vector<double> clearSeconds;  // one per clear
    // Counts every row for the level, including a try that was left unfinished, so it can be more
    // than clears and deaths together.
    int tries = 0;
    int deaths = 0;
    std::string name;
};

struct WeaponFigures {
    double damage = 0.0;
    long long kills = 0, hits = 0;
};

std::string ExitText(int code) {
    switch (code) {
        case 0:
            return "clean";
        case 1:
            return "errors logged";
        case 3:
            return "could not start";
        default:
            return "crashed (status " + std::to_string(code) + ")";
    }
}

}  // namespace

BalanceReport WriteBalanceReport(const std::string& outDir, const std::vector<BalanceRunOutcome>& runs,
                                 int levels) {
    BalanceReport report;
    std::vector<Run> data(runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        Run& run = data[i];
        run.outcome = runs[i];
        // Leaves `read` false without adding a problem; the count of read runs is what makes the
        // report not ok in this case.
        if (run.outcome.exitCode == 3) continue;  // nothing was played
        const std::string base = outDir + "/";
        std::string problem;
        // Stops at the first file that fails, so `problem` names that one. Runs that logged errors
        // or crashed are tried as well, since their files may still be complete.
        run.read =
            run.samples.Read(base + BalanceFileName(run.outcome.seed, ""), kBalanceSampleColumns, problem) &&
            run.levels.Read(base + BalanceFileName(run.outcome.seed, "-levels"), kBalanceLevelColumns,
                            problem) &&
            run.weapons.Read(base + BalanceFileName(run.outcome.seed, "-weapons"), kBalanceWeaponColumns,
                             problem);
        if (!run.read) report.problems.push_back(problem);
    }

    // The ordered map puts the levels in ascending order in the charts, the table and the summary,
    // whatever order the runs reached them in.
    std::map<int, LevelFigures> perLevel;
    std::map<std::string, WeaponFigures> perWeapon;
    std::vector<Series> health, heroLevel, level, frameCost;
    std::vector<double> levelUpWaits;  // seconds of game time, over all runs
    double frameMsSum = 0.0, frameMsMax = 0.0, playedSeconds = 0.0;
    long long sampleCount = 0, kills = 0;
    int completed = 0, deaths = 0, errors = 0, warnings = 0, readRuns = 0;
    std::ostringstream runTable;
    for (const Run& run : data) {
        const std::string label = "seed " + std::to_string(run.outcome.seed);
        // The spanning cell fills the six columns after the seed, so the row still matches the
        // seven headings.
        if (!run.read) {
            runTable << "<tr><td>" << run.outcome.seed << "</td><td colspan=\"6\">"
                     << ExitText(run.outcome.exitCode) << ", no files</td></tr>\n";
            continue;
        }
        ++readRuns;
        Series h{label, {}}, hl{label, {}}, l{label, {}}, f{label, {}};
        // The wait for each level-up: from the previous one, or from the hero's reset at a level's start.
        double heroLevelBefore = 1.0, since = 0.0;
        for (std::size_t r = 0; r < run.samples.size(); ++r) {
            const double t = run.samples.Value(r, "time"), maxHp = run.samples.Value(r, "max_hp");
            const double heroLevelNow = run.samples.Value(r, "hero_level");
            if (heroLevelNow > heroLevelBefore) {
                levelUpWaits.push_back(t - since);
                since = t;
            } else if (heroLevelNow < heroLevelBefore) {
                since = t;
            }
            heroLevelBefore = heroLevelNow;
            // The maximum is written as 0 when the run had no player to sample, and the curve then
            // shows 0 instead of dividing by it.
            h.points.emplace_back(t, maxHp > 0.0 ? 100.0 * run.samples.Value(r, "hp") / maxHp : 0.0);
            hl.points.emplace_back(t, run.samples.Value(r, "hero_level"));
            l.points.emplace_back(t, run.samples.Value(r, "level"));
            if (r > 0) {  // the first row is before any frame
                f.points.emplace_back(t, run.samples.Value(r, "frame_ms"));
                // A row holds the mean over its own frames, so the final figure is a mean of rows,
                // not weighted by how many frames each one covers.
                frameMsSum += run.samples.Value(r, "frame_ms");
                frameMsMax = std::max(frameMsMax, run.samples.Value(r, "frame_ms_max"));
                ++sampleCount;
            }
        }
        health.push_back(std::move(h));
        heroLevel.push_back(std::move(hl));
        level.push_back(std::move(l));
        frameCost.push_back(std::move(f));

        int cleared = 0, runDeaths = 0;
        for (std::size_t r = 0; r < run.levels.size(); ++r) {
            LevelFigures& figures = perLevel[static_cast<int>(run.levels.Value(r, "level"))];
            // The name is overwritten by each row, so the last one read is shown.
            figures.name = run.levels.Text(r, "level_name");
            ++figures.tries;
            const std::string& outcome = run.levels.Text(r, "outcome");
            if (outcome == "cleared") {
                figures.clearSeconds.push_back(run.levels.Value(r, "seconds"));
                ++cleared;
            } else if (outcome == "died") {
                ++figures.deaths;
                ++runDeaths;
            }
        }
        for (std::size_t r = 0; r < run.weapons.size(); ++r) {
            // Keyed by name, so the same weapon adds up over all runs.
            WeaponFigures& figures = perWeapon[run.weapons.Text(r, "weapon")];
            figures.damage += run.weapons.Value(r, "damage");
            figures.kills += static_cast<long long>(run.weapons.Value(r, "kills"));
            figures.hits += static_cast<long long>(run.weapons.Value(r, "hits"));
        }
        // Wraps round to a huge index when there are no rows, which is why each use below tests
        // the size first.
        const std::size_t last = run.samples.size() - 1;
        const double seconds = run.samples.size() ? run.samples.Value(last, "time") : 0.0;
        // Kills, errors and warnings are written as running totals, so the last row alone has the
        // run's figure; adding up the rows would count them many times over.
        const long long runKills =
            run.samples.size() ? static_cast<long long>(run.samples.Value(last, "kills")) : 0;
        const int runErrors = run.samples.size() ? static_cast<int>(run.samples.Value(last, "errors")) : 0;
        const int runWarnings =
            run.samples.size() ? static_cast<int>(run.samples.Value(last, "warnings")) : 0;
        playedSeconds += seconds;
        kills += runKills;
        deaths += runDeaths;
        errors += runErrors;
        warnings += runWarnings;
        if (cleared >= levels) ++completed;
        runTable << "<tr><td>" << run.outcome.seed << "</td><td>" << cleared << " of " << levels
                 << "</td><td>" << runDeaths << "</td><td>" << Format("%.0f", seconds) << "</td><td>"
                 << runKills << "</td><td>" << runErrors << " / " << runWarnings << "</td><td>"
                 << ExitText(run.outcome.exitCode) << "</td></tr>\n";
    }

    // These lists are filled in step, one entry per level or per weapon, because BarChart matches
    // them by index.
    std::vector<std::string> levelNames, weaponNames;
    std::vector<double> meanClear, deathCounts, weaponKills, weaponDamage;
    std::vector<std::vector<double>> clearDots;
    std::ostringstream levelTable, weaponTable;
    for (const auto& [number, figures] : perLevel) {
        levelNames.push_back(std::to_string(number));
        double sum = 0.0;
        for (double s : figures.clearSeconds)
            sum += s;
        // A level nobody cleared gets a bar of height 0, while its table cell shows a dash so that
        // it is not taken for a clear in no time.
        const double mean =
            figures.clearSeconds.empty() ? 0.0 : sum / static_cast<double>(figures.clearSeconds.size());
        meanClear.push_back(mean);
        clearDots.push_back(figures.clearSeconds);
        deathCounts.push_back(figures.deaths);
        levelTable << "<tr><td>" << number << "</td><td>" << Escaped(figures.name) << "</td><td>"
                   << figures.tries << "</td><td>" << figures.clearSeconds.size() << "</td><td>"
                   << figures.deaths << "</td><td>"
                   << (figures.clearSeconds.empty() ? std::string("-") : Format("%.1f", mean))
                   << "</td></tr>\n";
    }
    for (const auto& [name, figures] : perWeapon) {
        weaponNames.push_back(name);
        weaponKills.push_back(static_cast<double>(figures.kills));
        weaponDamage.push_back(figures.damage);
        weaponTable << "<tr><td>" << Escaped(name) << "</td><td>" << figures.kills << "</td><td>"
                    << Format("%.0f", figures.damage) << "</td><td>" << figures.hits << "</td></tr>\n";
    }
    // Used in both the page and the summary. Waits of 20, 30 and 40 s read "3, one every 30 s (20
    // to 40)" followed by what they are measured from; without any level-up it is just "0".
    std::string levelUps = std::to_string(levelUpWaits.size());
    if (!levelUpWaits.empty()) {
        const auto [lo, hi] = std::minmax_element(levelUpWaits.begin(), levelUpWaits.end());
        double sum = 0.0;
        for (double w : levelUpWaits)
            sum += w;
        levelUps += ", one every " + Format("%.0f", sum / static_cast<double>(levelUpWaits.size())) + " s (" +
                    Format("%.0f", *lo) + " to " + Format("%.0f", *hi) + ") from a level's start or the last";
    }
    const double frameMsMean = sampleCount ? frameMsSum / static_cast<double>(sampleCount) : 0.0;

    std::ostringstream html;
    // The short class names in the style block are the ones Axes and BarChart put on their text
    // and lines, so the two must change together. The tables inserted further down are finished
    // markup and must not be escaped again.
    html << "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Balance report</title>\n"
            "<style>body{font:14px sans-serif;margin:24px;color:#222;background:#fafafa}"
            "h1{font-size:20px}h2{font-size:16px;margin-top:28px}svg{background:#fff;border:1px solid #ddd;"
            "display:block;margin:8px 0}.t{font-weight:bold;font-size:13px}.g{stroke:#e4e4e4}"
            ".yl{font-size:11px;text-anchor:end;fill:#555}.xl{font-size:11px;text-anchor:middle;fill:#555}"
            ".xa{font-size:11px;text-anchor:end;fill:#555}.ya{font-size:11px;text-anchor:middle;fill:#555}"
            "table{border-collapse:collapse}td,th{border:1px solid #ddd;padding:3px 8px;text-align:right}"
            "th{background:#eee}.legend{font-size:12px}</style></head><body>\n"
         << "<h1>Balance report</h1>\n<p>" << runs.size() << " runs of the bots, each asked to clear "
         << levels << (levels == 1 ? " level" : " levels") << "; " << completed << " did. " << deaths
         << " deaths, " << kills << " kills, " << Format("%.0f", playedSeconds)
         << " s of game time played. Hero level-ups: " << Escaped(levelUps) << ". Frame cost: mean "
         << Format("%.3f", frameMsMean) << " ms, slowest " << Format("%.3f", frameMsMax) << " ms.</p>\n"
         << "<h2>Runs</h2>\n<table><tr><th>seed</th><th>levels cleared</th><th>deaths</th><th>game time "
            "(s)</th>"
            "<th>kills</th><th>errors / warnings</th><th>ended</th></tr>\n"
         << runTable.str() << "</table>\n<h2>Hero over time</h2>\n"
         << Legend(health)
         << LineChart("Hero health (% of the maximum)", health, "game time (s)", "health %", 100.0)
         << LineChart("Hero level (experience)", heroLevel, "game time (s)", "hero level")
         << LineChart("Level reached", level, "game time (s)", "level") << "<h2>Levels</h2>\n"
         << BarChart("Time to clear each level (bar: mean, dots: single runs)", levelNames, meanClear,
                     clearDots, "level", "seconds")
         << BarChart("Deaths per level", levelNames, deathCounts, {}, "level", "deaths")
         << "<table><tr><th>level</th><th>name</th><th>tries</th><th>cleared</th><th>deaths</th>"
            "<th>mean time to clear (s)</th></tr>\n"
         << levelTable.str() << "</table>\n<h2>Weapons</h2>\n"
         << BarChart("Kills per weapon", weaponNames, weaponKills, {}, "weapon", "kills")
         << BarChart("Damage per weapon", weaponNames, weaponDamage, {}, "weapon", "damage")
         << "<table><tr><th>weapon</th><th>kills</th><th>damage</th><th>hits</th></tr>\n"
         << weaponTable.str() << "</table>\n<h2>Frame cost</h2>\n"
         << LineChart("Mean frame cost per second of game time", frameCost, "game time (s)", "ms")
         << "</body></html>\n";
    const std::string page = outDir + "/report.html";
    std::ofstream out(page, std::ios::binary | std::ios::trunc);
    out << html.str();
    // Closing comes before the test because it flushes: a disk that fills up on the last block
    // shows only then. A file that could not be opened is caught by the same test.
    out.close();
    if (!out) report.problems.push_back("cannot write " + page);

    std::ostringstream summary;
    summary << "balance: " << runs.size() << " runs, " << completed << " cleared " << levels
            << (levels == 1 ? " level" : " levels") << ", " << deaths << " deaths, " << kills << " kills, "
            << Format("%.0f", playedSeconds) << " s of game time\n";
    // Names go in unescaped from here on, as this text is for the terminal and not for the page.
    for (const auto& [number, figures] : perLevel) {
        summary << "  level " << number << " (" << figures.name << "): cleared "
                << figures.clearSeconds.size() << " of " << figures.tries << " tries";
        if (!figures.clearSeconds.empty()) {
            const auto [lo, hi] =
                std::minmax_element(figures.clearSeconds.begin(), figures.clearSeconds.end());
            double sum = 0.0;
            for (double s : figures.clearSeconds)
                sum += s;
            summary << " in " << Format("%.1f", sum / static_cast<double>(figures.clearSeconds.size()))
                    << " s (" << Format("%.1f", *lo) << " to " << Format("%.1f", *hi) << ")";
        }
        summary << ", " << figures.deaths << " deaths\n";
    }
    if (!perWeapon.empty()) {
        summary << "  weapons (kills, damage):";
        bool first = true;
        for (const auto& [name, figures] : perWeapon) {
            summary << (first ? " " : "; ") << name << " " << figures.kills << ", "
                    << Format("%.0f", figures.damage);
            first = false;
        }
        summary << "\n";
    }
    summary << "  hero level-ups: " << levelUps << "\n";
    summary << "  frame cost: mean " << Format("%.3f", frameMsMean) << " ms, slowest "
            << Format("%.3f", frameMsMax) << " ms\n  errors " << errors << ", warnings " << warnings;
    // Goes over all runs, including those without files, so a run that could not start is named
    // here too.
    for (const Run& run : data)
        if (run.outcome.exitCode != 0)
            summary << "; seed " << run.outcome.seed << " " << ExitText(run.outcome.exitCode);
    summary << "\n  report: " << page << "\n";
    report.summary = summary.str();
    // An empty problem list is not enough, since a run that could not start adds none. Exit codes
    // other than that do not count here; the caller checks them itself.
    report.ok = report.problems.empty() && readRuns == static_cast<int>(runs.size());
    return report;
}

}  // namespace runner
