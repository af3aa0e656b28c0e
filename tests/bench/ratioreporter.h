#pragma once

// Console output of Google Benchmark, plus the ratio of each measured
// benchmark to a baseline run in the same process, so that the goals hold
// on any machine.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <unistd.h>
#include <utility>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal, so that a saved log stays readable.
    explicit RatioReporter(std::string baseline)
        : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular),
          baseline_(std::move(baseline))
    {
    }

    // Keeps the fastest time per iteration of each benchmark.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0)
                continue;
            const double seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
            auto [entry, inserted] = fastest_.try_emplace(run.run_name.function_name, seconds);
            if (!inserted && seconds < entry->second)
                entry->second = seconds;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Prints "<what> / <baseline>: ratio (goal <= goal) met".
    void printRatio(const char* what, const std::string& measured, double goal) const
    {
        const auto baseline = fastest_.find(baseline_);
        const auto found = fastest_.find(measured);
        if (baseline == fastest_.end() || found == fastest_.end() || baseline->second <= 0) {
            std::printf("%s: not measured (goal <= %g)\n", what, goal);
            return;
        }
        const double ratio = found->second / baseline->second;
        std::printf("%s: %.2f (goal <= %g) %s\n", what, ratio, goal, ratio <= goal ? "met" : "NOT MET");
    }

private:
    std::string baseline_;
    std::map<std::string, double> fastest_;
};
