// The ending of the benchmark programs that measure one cost at several sizes
// (friends in a list, entries checked): the usual table, then for each named
// benchmark one line per size with the median of its repetitions beside the
// fastest, by main-thread CPU time, and how much the median grew from the
// smallest size to each larger one, beside how much the size grew.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace zbrbench {

class SizedRunReporter : public benchmark::ConsoleReporter {
public:
    struct Figure {
        std::string function;  // the benchmark's function name, e.g. "BM_GiftCenterFrame"
        std::string what;      // e.g. "one frame of the send tab"
        std::string unit;      // the benchmark's unit as printed, e.g. "us"
        std::string sizeName;  // e.g. "friends"
        std::string aim;       // e.g. "under 200 us at 4000 friends"
    };

    explicit SizedRunReporter(std::vector<Figure> figures) : m_figures(std::move(figures)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const long size = std::strtol(run.run_name.args.c_str(), nullptr, 10);
            Times& times = m_times[run.run_name.function_name][size];
            const double time = run.GetAdjustedCPUTime();
            if (run.run_type == Run::RT_Iteration) {
                if (times.best < 0 || time < times.best) times.best = time;
            } else if (run.aggregate_name == "median") {
                times.median = time;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const Figure& figure : m_figures) {
            auto found = m_times.find(figure.function);
            if (found == m_times.end()) continue;
            printf("%s (aim: %s):\n", figure.what.c_str(), figure.aim.c_str());
            const std::pair<const long, Times>* smallest = nullptr;
            for (const auto& entry : found->second) {
                const Times& t = entry.second;
                printf("  %ld %s: median %.3f %s, best %.3f %s", entry.first, figure.sizeName.c_str(),
                       t.median, figure.unit.c_str(), t.best, figure.unit.c_str());
                if (!smallest) {
                    smallest = &entry;
                } else if (smallest->second.median > 0 && smallest->first > 0) {
                    printf("; growth from %ld: x%.2f for x%.2f the %s", smallest->first,
                           t.median / smallest->second.median,
                           static_cast<double>(entry.first) / static_cast<double>(smallest->first),
                           figure.sizeName.c_str());
                }
                printf("\n");
            }
        }
    }

private:
    struct Times {
        double median = -1;
        double best = -1;
    };
    std::vector<Figure> m_figures;
    std::map<std::string, std::map<long, Times>> m_times;
};

// A sized benchmark program's main: runs what the command line selects.
inline int RunSizedBenchmarks(int argc, char** argv, SizedRunReporter& reporter) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace zbrbench
