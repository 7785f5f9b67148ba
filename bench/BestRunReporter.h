// The shared ending of the benchmark programs that state an aim: the usual
// table, then one line with the fastest repetition of the named benchmark,
// by its real time or, for the aims set on the main thread's work, its CPU
// time.
#pragma once

#include "engine/AutoreleasePool.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace zbrbench {

class BestRunReporter : public benchmark::ConsoleReporter {
public:
    enum class Time { kReal, kCpu };

    // `print` gets the fastest adjusted time (in the benchmark's unit) of
    // `name`'s repetitions; it is not called when none ran (or all failed).
    BestRunReporter(std::string name, std::function<void(double best)> print, Time time = Time::kReal)
        : m_name(std::move(name)), m_print(std::move(print)), m_time(time) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.run_name.function_name != m_name) continue;
            if (run.error_occurred) continue;  // a failed run has no time to report
            const double time = m_time == Time::kCpu ? run.GetAdjustedCPUTime() : run.GetAdjustedRealTime();
            if (m_best < 0 || time < m_best) m_best = time;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        if (m_best >= 0) m_print(m_best);
    }

private:
    std::string m_name;
    std::function<void(double)> m_print;
    Time m_time;
    double m_best = -1;
};

// A benchmark program's main: runs what the command line selects.
inline int RunBenchmarks(int argc, char** argv, BestRunReporter& reporter) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    engine::AutoreleasePool::shared().drain();
    return 0;
}

}  // namespace zbrbench
