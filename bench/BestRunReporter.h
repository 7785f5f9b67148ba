// The shared ending of the benchmark programs: the usual table (with Google
// Benchmark's mean, median and deviation rows for a repeated benchmark), then
// one line per benchmark with the median over its repetitions beside the
// fastest one, by real time or, for the aims set on the main thread's work,
// by CPU time. A program that states an aim adds its own line with both.
#pragma once

#include "engine/AutoreleasePool.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace zbrbench {

// Collects the adjusted time (in the benchmark's unit) of every repetition of
// every benchmark, by its name: the function's name, followed by "/" and the
// arguments for a benchmark that has any ("BM_Record/1000").
class RepetitionReporter : public benchmark::ConsoleReporter {
public:
    enum class Time { kReal, kCpu };

    struct Times {
        double best = 0;
        double median = 0;
        size_t runs = 0;  // none ran (or all failed) when 0
        std::string unit;
    };

    explicit RepetitionReporter(Time time = Time::kReal) : m_time(time) {}

    Times TimesOf(const std::string& name) const {
        Times times;
        auto found = m_runs.find(name);
        if (found == m_runs.end() || found->second.times.empty()) return times;
        std::vector<double> sorted = found->second.times;
        std::sort(sorted.begin(), sorted.end());
        const size_t n = sorted.size();
        times.best = sorted.front();
        times.median = n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
        times.runs = n;
        times.unit = found->second.unit;
        return times;
    }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
            Repetitions& repetitions = m_runs[name];
            if (repetitions.times.empty()) m_order.push_back(name);
            repetitions.times.push_back(m_time == Time::kCpu ? run.GetAdjustedCPUTime()
                                                             : run.GetAdjustedRealTime());
            repetitions.unit = benchmark::GetTimeUnitString(run.time_unit);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const std::string& name : m_order) {
            const Times times = TimesOf(name);
            printf("%s: median %.4g %s, best %.4g %s, over %zu repetition%s (%s time)\n", name.c_str(),
                   times.median, times.unit.c_str(), times.best, times.unit.c_str(), times.runs,
                   times.runs == 1 ? "" : "s", m_time == Time::kCpu ? "CPU" : "real");
        }
    }

private:
    struct Repetitions {
        std::vector<double> times;
        std::string unit;
    };

    Time m_time;
    std::map<std::string, Repetitions> m_runs;
    std::vector<std::string> m_order;  // the names in the order they first ran
};

// A program with one aim: after the median lines, `print` gets the median and
// the fastest time of the named benchmark's repetitions (in its unit); it is
// not called when none ran (or all failed).
class BestRunReporter : public RepetitionReporter {
public:
    BestRunReporter(std::string name, std::function<void(double median, double best)> print,
                    Time time = Time::kReal)
        : RepetitionReporter(time), m_name(std::move(name)), m_print(std::move(print)) {}
    // With the fastest time alone (the median line above gives the median).
    BestRunReporter(std::string name, std::function<void(double best)> print, Time time = Time::kReal)
        : RepetitionReporter(time), m_name(std::move(name)) {
        if (print) m_print = [print](double, double best) { print(best); };
    }

    void Finalize() override {
        RepetitionReporter::Finalize();
        const Times times = TimesOf(m_name);
        if (times.runs > 0 && m_print) m_print(times.median, times.best);
    }

private:
    std::string m_name;
    std::function<void(double, double)> m_print;
};

// A benchmark program's main: runs what the command line selects.
inline int RunBenchmarks(int argc, char** argv, benchmark::BenchmarkReporter& reporter) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    engine::AutoreleasePool::shared().drain();
    return 0;
}

// The main of a program without an aim line of its own.
inline int RunBenchmarks(int argc, char** argv,
                         RepetitionReporter::Time time = RepetitionReporter::Time::kReal) {
    RepetitionReporter reporter(time);
    return RunBenchmarks(argc, argv, reporter);
}

}  // namespace zbrbench
