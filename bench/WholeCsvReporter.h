#pragma once

#include <benchmark/benchmark.h>

#include <vector>

/// The benchmark library's CSV table, printed once every benchmark has run. The library's own table takes
/// its columns from the first benchmark, and stops at the first later one with a counter of its own; this
/// one hands it every run at once, so its columns are all the counters of all the benchmarks, and a row
/// leaves the cells of the others empty.
class WholeCsvReporter : public benchmark::BenchmarkReporter {
public:
    WholeCsvReporter();
    ~WholeCsvReporter() override;

    bool ReportContext(const Context& context) override;
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    std::vector<Run> runs_;
};
