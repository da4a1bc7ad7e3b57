#pragma once
// Google Benchmark's usual console table, then a few closing lines of a benchmark's own (this against
// that, 600 against 300, ...). The reporter keeps each run's time by its full name, in the
// benchmark's unit; with --benchmark_repetitions, Time() gives the median of the runs.
//
//   int main(int argc, char** argv) {
//       SummaryReporter reporter(SummaryReporter::Clock::Cpu, [](const SummaryReporter& times) {
//           std::printf("... %.2f\n", times.Time("Big", 10) / times.Time("Small", 10));
//       });
//       return RunBenchmarks(argc, argv, reporter);
//   }

#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

class SummaryReporter : public benchmark::ConsoleReporter {
public:
    // Cpu where the machine may be shared and the benchmark runs on one thread; Real otherwise.
    enum class Clock { Real, Cpu };
    using Summary = std::function<void(const SummaryReporter&)>;

    SummaryReporter(Clock clock, Summary summary) : clock_(clock), summary_(std::move(summary)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            times_[run.benchmark_name()] =
                clock_ == Clock::Cpu ? run.GetAdjustedCPUTime() : run.GetAdjustedRealTime();
            for (const auto& [counter, value] : run.counters)
                counters_[run.benchmark_name() + ":" + counter] = value;
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        if (summary_) summary_(*this);
    }

    // The time of the run called `name` ("Step/1"); 0 where it did not run (filtered out).
    double Time(const std::string& name) const {
        auto it = times_.find(name + "_median");
        if (it == times_.end()) it = times_.find(name);
        return it == times_.end() ? 0.0 : it->second;
    }
    double Time(const std::string& name, const std::string& argument) const {
        return Time(name + "/" + argument);
    }
    double Time(const std::string& name, int argument) const { return Time(name, std::to_string(argument)); }
    // A user counter of that run (its median with repetitions); 0 where there is none.
    double Counter(const std::string& name, int argument, const std::string& counter) const {
        const std::string run = name + "/" + std::to_string(argument);
        auto it = counters_.find(run + "_median:" + counter);
        if (it == counters_.end()) it = counters_.find(run + ":" + counter);
        return it == counters_.end() ? 0.0 : static_cast<double>(it->second);
    }

private:
    Clock clock_;
    Summary summary_;
    std::map<std::string, double> times_;
    std::map<std::string, double> counters_;
};

// The body of a benchmark program's main with its own reporter.
inline int RunBenchmarks(int argc, char** argv, benchmark::BenchmarkReporter& reporter) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
