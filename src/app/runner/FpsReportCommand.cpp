// runner fps-report FILE: the frame-rate and render-quality figures of an analytics log, per level.

#include <cstdio>
#include <fstream>

#include "app/runner/FpsReport.h"
#include "app/runner/RunnerCommands.h"

namespace runner {
namespace {

// Warnings and errors go to standard error, so standard output carries just the table and can be
// redirected cleanly.
int RunFpsReport(const Arguments& args) {
    const std::string path = args.Text("file");
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "runner fps-report: cannot read \"%s\"\n", path.c_str());
        return 1;
    }
    const FpsReport report = BuildFpsReport(in, path);
    for (const std::string& warning : report.warnings)
        std::fprintf(stderr, "warning: %s\n", warning.c_str());
    // A readable log without a single usable report also exits with 1, after its warnings are
    // printed, so a script can tell it from a real result.
    if (report.reports == 0) {
        std::fprintf(stderr, "runner fps-report: \"%s\" holds no fps_stats reports\n", path.c_str());
        return 1;
    }
    std::printf("%s: %d fps_stats reports (frames per second; quality is the render scale in %%)\n%s",
                path.c_str(), report.reports, report.table.c_str());
    return 0;
}

}  // namespace

// The positional's name "file" is the key RunFpsReport looks up, so the two must stay the same.
Command FpsReportCommand() {
    return {"fps-report",
            "frame-rate and render-quality figures per level, read from an analytics.jsonl",
            {Option::Positional("file", "FILE")},
            RunFpsReport,
            {}};
}

}  // namespace runner
