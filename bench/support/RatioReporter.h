#pragma once

// The usual console table, then for every benchmark "BM_XRaw…" (the same
// work sent straight to the library) the ratio of "BM_X…" to it: the
// median real time per iteration of each over its repetitions. Include it
// from exactly one file of a benchmark program and end that file with
// ZPOST_BENCHMARK_MAIN_WITH_RATIOS() instead of BENCHMARK_MAIN().

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace zp::bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            const std::string name = run.benchmark_name();
            if (times_.find(name) == times_.end()) order_.push_back(name);
            times_[name].push_back(run.GetAdjustedRealTime());
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        bool first = true;
        for (const std::string& raw : order_) {
            const std::size_t slash = raw.find('/');
            const std::string base = raw.substr(0, slash);
            if (base.size() < 3 || base.compare(base.size() - 3, 3, "Raw") != 0) continue;
            const std::string ours = base.substr(0, base.size() - 3) + (slash == std::string::npos ? "" : raw.substr(slash));
            auto found = times_.find(ours);
            if (found == times_.end()) continue;
            if (first) {
                GetOutputStream() << "\nours / raw, median real time per iteration over the repetitions:\n";
                first = false;
            }
            const double ratio = Median(found->second) / Median(times_[raw]);
            GetOutputStream() << "  " << ours << "  " << std::to_string(ratio).substr(0, 5) << "x  ("
                              << found->second.size() << " runs each)\n";
        }
    }

private:
    static double Median(std::vector<double> values) {
        std::sort(values.begin(), values.end());
        const std::size_t n = values.size();
        return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
    }

    std::map<std::string, std::vector<double>> times_;
    std::vector<std::string> order_;
};

}  // namespace zp::bench

#define ZPOST_BENCHMARK_MAIN_WITH_RATIOS()                        \
    int main(int argc, char** argv) {                             \
        benchmark::Initialize(&argc, argv);                       \
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) { \
            return 1;                                             \
        }                                                         \
        zp::bench::RatioReporter reporter;                        \
        benchmark::RunSpecifiedBenchmarks(&reporter);             \
        benchmark::Shutdown();                                    \
        return 0;                                                 \
    }
