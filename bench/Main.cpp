#include <benchmark/benchmark.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "bench/WholeCsvReporter.h"

namespace {

constexpr std::string_view kCsv = "csv";

/// The value that the library will take for a flag: the last one given, else its environment variable.
std::optional<std::string> flagValue(int argc, char** argv, std::string_view flag, const char* variable) {
    const std::string prefix = "--" + std::string(flag) + "=";
    std::optional<std::string> value;
    if (const char* fromEnvironment = std::getenv(variable)) value = fromEnvironment;
    for (int at = 1; at < argc; ++at) {
        if (const std::string_view argument = argv[at]; argument.starts_with(prefix))
            value = std::string(argument.substr(prefix.size()));
    }
    return value;
}

}  // namespace

/// The library's own start, but with a CSV table that has room for every benchmark's counters.
int main(int argc, char** argv) {
    // Read before the library takes its flags out of the arguments.
    const bool csvShown = flagValue(argc, argv, "benchmark_format", "BENCHMARK_FORMAT") == kCsv;
    const bool csvWritten = flagValue(argc, argv, "benchmark_out_format", "BENCHMARK_OUT_FORMAT") == kCsv &&
                            !flagValue(argc, argv, "benchmark_out", "BENCHMARK_OUT").value_or("").empty();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return EXIT_FAILURE;
    WholeCsvReporter shown;
    WholeCsvReporter written;
    benchmark::RunSpecifiedBenchmarks(csvShown ? &shown : nullptr, csvWritten ? &written : nullptr);
    benchmark::Shutdown();
    return EXIT_SUCCESS;
}
