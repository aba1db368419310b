#include "bench/WholeCsvReporter.h"

#include <memory>

namespace {

// The library marks its CSV table as one that may go one day; until then it is the table that its users
// know, and the one that it prints for a flag of its own.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
using LibraryCsvReporter = benchmark::CSVReporter;
#pragma GCC diagnostic pop

}  // namespace

WholeCsvReporter::WholeCsvReporter() = default;
WholeCsvReporter::~WholeCsvReporter() = default;

bool WholeCsvReporter::ReportContext(const Context& context) {
    PrintBasicContext(&GetErrorStream(), context);
    return true;
}

void WholeCsvReporter::ReportRuns(const std::vector<Run>& runs) {
    runs_.insert(runs_.end(), runs.begin(), runs.end());
}

void WholeCsvReporter::Finalize() {
    LibraryCsvReporter table;
    table.SetOutputStream(&GetOutputStream());
    table.SetErrorStream(&GetErrorStream());
    if (!runs_.empty()) table.ReportRuns(runs_);
    table.Finalize();
}
