// runner balance: N seeded bot runs side by side in processes of their own, then one report of them all.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "app/runner/BalanceReport.h"
#include "app/runner/BalanceRun.h"
#include "app/runner/RunnerCommands.h"
#include "platform/core/Application.h"

namespace runner {
namespace {

namespace fs = std::filesystem;

constexpr double kDefaultSecondsPerLevel = 600.0;

// The run of `seed` in this process, with its own saved-data folder (each game claims its folder).
int PlayOne(BalanceRunSettings settings, const std::string& dataRoot) {
    // Each seed gets a folder of its own because runs may be going on at the same time. The path
    // is set before PlayBalanceRun starts the game, so the game finds this folder and not the
    // shared root.
    const std::string data = dataRoot + "/seed-" + std::to_string(settings.seed);
    std::error_code ec;
    fs::create_directories(data, ec);
    platform::Application::SetPersistentDataPath(data);
    return PlayBalanceRun(settings);
}

#if !defined(__EMSCRIPTEN__)
// A child process for one run; what it logs goes to seed-N.log in the report folder.
pid_t StartRun(const BalanceRunSettings& settings, const std::string& dataRoot) {
    // Both streams are emptied before the fork. Text still buffered here would be copied into the
    // child and written a second time by the child's own flush.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = fork();
    // The parent leaves here with the child's pid, or with -1 when fork failed. Everything below
    // runs in the child alone.
    if (pid != 0) return pid;
    const std::string log = settings.outDir + "/seed-" + std::to_string(settings.seed) + ".log";
    const int logFd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int nullFd = open("/dev/null", O_WRONLY);
    // Standard error becomes the log and standard output is dropped, so the children do not mix
    // their output into the parent's terminal. If a file could not be opened, that stream stays as
    // inherited and the run goes on.
    if (logFd >= 0) dup2(logFd, 2);
    if (nullFd >= 0) dup2(nullFd, 1);
    const int code = PlayOne(settings, dataRoot);
    std::fflush(stdout);
    std::fflush(stderr);
    // The child must end here: returning would let it carry on with the parent's loop in PlayAll
    // and start runs itself. _exit skips the exit handlers copied from the parent and does not
    // flush stdio, hence the two flushes above.
    _exit(code);
}

int ExitCodeOf(int status) {
    // A normal exit keeps its code. Death by a signal becomes 128 plus the signal number, so
    // signal 11 gives 139, which cannot be mistaken for the codes 0, 1 and 3 that have a meaning
    // in the report.
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return 255;
}
#endif

// Returns one outcome per seed, in seed order, whatever order the runs finish in. `jobs` must be
// at least 1: with 0 the process loop would start nothing and never end.
std::vector<BalanceRunOutcome> PlayAll(const BalanceRunSettings& common, int seeds, int jobs,
                                       const std::string& dataRoot) {
    std::vector<BalanceRunOutcome> outcomes(static_cast<std::size_t>(seeds));
    for (int i = 0; i < seeds; ++i)
        outcomes[static_cast<std::size_t>(i)].seed = static_cast<std::uint32_t>(i + 1);
#if defined(__EMSCRIPTEN__)
    (void)jobs;  // no processes here: one run after the other
    for (BalanceRunOutcome& outcome : outcomes) {
        BalanceRunSettings settings = common;
        settings.seed = outcome.seed;
        outcome.exitCode = PlayOne(settings, dataRoot);
    }
#else
    // Maps each live child to the index of its outcome, since waitpid only tells which pid has
    // ended.
    std::map<pid_t, std::size_t> running;
    std::size_t next = 0;
    while (next < outcomes.size() || !running.empty()) {
        // Fills the free places, then waits below for one child to end. With 6 seeds and 4 jobs,
        // seeds 1 to 4 start at once and seed 5 starts when the first of them is done.
        while (next < outcomes.size() && static_cast<int>(running.size()) < jobs) {
            BalanceRunSettings settings = common;
            settings.seed = outcomes[next].seed;
            const pid_t pid = StartRun(settings, dataRoot);
            if (pid < 0) {
                outcomes[next].exitCode = 3;
                std::fprintf(stderr, "runner balance: seed %u: cannot start a process for the run\n",
                             settings.seed);
            } else {
                running[pid] = next;
            }
            // Moves on after a failed fork too, so that seed keeps status 3 and is not tried
            // again.
            ++next;
        }
        // Reached with nothing running when each fork of this round failed; waiting would then
        // have no child to wait for.
        if (running.empty()) continue;
        int status = 0;
        const pid_t done = waitpid(-1, &status, 0);
        const auto it = running.find(done);
        if (it == running.end()) {
            if (done < 0) break;  // no children left to wait for
            continue;
        }
        BalanceRunOutcome& outcome = outcomes[it->second];
        outcome.exitCode = ExitCodeOf(status);
        running.erase(it);
        std::fprintf(
            stderr, "runner balance: seed %u finished (%s)\n", outcome.seed,
            outcome.exitCode == 0 ? "clean" : ("status " + std::to_string(outcome.exitCode)).c_str());
    }
#endif
    return outcomes;
}

int RunBalance(const Arguments& args) {
    const int seeds = static_cast<int>(args.Number("seeds", 4));
    BalanceRunSettings settings;
    settings.levels = static_cast<int>(args.Number("levels", 5));
    // The default limit grows with the levels asked for: 5 levels give 5 * 600 = 3000 seconds of
    // game time.
    settings.maxSeconds = args.Number("max-seconds", kDefaultSecondsPerLevel * settings.levels);
    settings.frameTime = args.Number("frame-time", 1.0 / 30.0);
    settings.contentDir = ContentDirectory(args);
    settings.scene = args.Text("scene");
    settings.outDir = args.Text("out", "balance");
    // hardware_concurrency may return 0 when the count is unknown, so at least one core is
    // assumed.
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const int jobs = std::min(seeds, static_cast<int>(args.Number("jobs", cores)));

    std::error_code ec;
    fs::create_directories(settings.outDir, ec);
    // The folder itself is tested rather than the result of creating it, because a folder that
    // already exists is just as good.
    if (!fs::is_directory(settings.outDir, ec)) {
        std::fprintf(stderr, "runner balance: option --out: cannot make the folder \"%s\"\n",
                     settings.outDir.c_str());
        return 1;
    }
    std::fprintf(stderr, "runner balance: %d runs of up to %d levels, %d at a time, into %s\n", seeds,
                 settings.levels, jobs, settings.outDir.c_str());
    const std::vector<BalanceRunOutcome> outcomes =
        PlayAll(settings, seeds, jobs, platform::Application::persistentDataPath());

    for (const BalanceRunOutcome& outcome : outcomes) {
        if (outcome.exitCode != 3) continue;
        std::fprintf(stderr, "runner balance: seed %u could not start; its log is %s/seed-%u.log\n",
                     outcome.seed, settings.outDir.c_str(), outcome.seed);
    }
    const BalanceReport report = WriteBalanceReport(settings.outDir, outcomes, settings.levels);
    for (const std::string& problem : report.problems)
        std::fprintf(stderr, "runner balance: %s\n", problem.c_str());
    std::fputs(report.summary.c_str(), stdout);
    // A report can be complete although a run logged errors or crashed, so the exit status needs
    // both a good report and a 0 from every run.
    const bool clean =
        std::all_of(outcomes.begin(), outcomes.end(), [](const auto& o) { return o.exitCode == 0; });
    return report.ok && clean ? 0 : 1;
}

}  // namespace

Command BalanceCommand() {
    return {
        "balance",
        "plays N seeded runs with the bots (in parallel processes) and writes a CSV per run and an HTML "
        "report "
        "with charts into DIR (default balance/); a run ends after L levels (default 5) or S seconds of game "
        "time (default 600 a level)",
        {Option::WholeNumber("seeds", "N", 1, 256), Option::WholeNumber("levels", "L", 1, 1000),
         Option::Text("out", "DIR"), Option::WholeNumber("jobs", "J", 1, 64),
         Option::Number("max-seconds", "S", 1, 86400), Option::Number("frame-time", "T", 0.001, 0.25),
         Option::Text("scene", "PATH")},
        RunBalance,
        [](const Arguments&) { return true; }};
}

}  // namespace runner
