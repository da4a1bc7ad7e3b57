#pragma once
// The report of `runner balance`: reads every run's CSV files back, draws one self-contained HTML page
// (charts as inline SVG, no scripts, nothing fetched) and sums the runs up in a few lines of text.

#include <cstdint>
#include <string>
#include <vector>

namespace runner {

struct BalanceRunOutcome {
    std::uint32_t seed = 0;
    int exitCode = 0;  // of the run's process: 0 clean, 1 errors logged, 3 could not start, else it crashed
};

struct BalanceReport {
    bool ok = false;                    // every run's files were read and the page was written
    std::string summary;                // for the terminal
    std::vector<std::string> problems;  // files that could not be read or written, naming them
};

// Reads seed-N.csv, seed-N-levels.csv and seed-N-weapons.csv of each run from `outDir` and writes
// `outDir`/report.html. `levels` is what every run was asked to clear.
BalanceReport WriteBalanceReport(const std::string& outDir, const std::vector<BalanceRunOutcome>& runs,
                                 int levels);

}  // namespace runner
