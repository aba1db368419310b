/*
 * Reads the command line, plans the jobs from the source folder, and then either draws them on a
 * contact sheet or bakes them into the output folder. Planning and both kinds of work report to
 * one `Problems`, which turns the exit status to 1 if it holds any; wrong usage gives 2 before any
 * work starts.
 */
#include <fmt/core.h>

#include "tools/bake/Cache.h"
#include "tools/bake/ContactSheet.h"
#include "tools/bake/Expression.h"
#include "tools/bake/Oven.h"
#include "tools/bake/Planner.h"

namespace {

constexpr const char* kUsage = R"(Usage: voroziz-bake SOURCES OUTPUT
       voroziz-bake SOURCES --show FILE.png [--zoom N] [WORD...]

The first form bakes the folder SOURCES into the folder OUTPUT. The second draws a contact sheet of the
pictures whose name or source contains one of the words, or of all pictures.
)";

void show(const std::vector<bake::Job>& jobs, const bake::Path& file, std::vector<std::string> words,
          bake::Problems& problems) {
    double zoom = 1;
    // The option counts only as the first word and with a value after it. Both are then removed,
    // so that only search words remain.
    if (words.size() >= 2 && words[0] == "--zoom") {
        zoom = bake::toNumber(words[1]);
        words.erase(words.begin(), words.begin() + 2);
    }
    bake::writeFile(file, bake::contactSheet(jobs, words, zoom, problems).png(1));
}

void build(const std::vector<bake::Job>& jobs, const bake::Path& folder, bake::Problems& problems) {
    const size_t baked = bake::bakeTree(jobs, folder, problems);
    // When nothing was baked, no count is printed and the cache is left unpruned.
    if (baked == 0) return;
    fmt::print("Baked {} of {} assets.\n", baked, jobs.size());
    bake::pruneCache();
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const bool showing = arguments.size() >= 3 && arguments[1] == "--show";
    // A second argument with a leading dash is refused, so `SOURCES --show` without a file prints
    // the usage and does not bake into a folder called `--show`.
    if (!showing && (arguments.size() != 2 || arguments[1].starts_with('-'))) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    bake::Problems problems;
    problems.attempt("voroziz-bake", [&] {
        const std::vector<bake::Job> jobs = bake::planJobs(arguments[0], problems);
        if (showing) {
            show(jobs, arguments[2], {arguments.begin() + 3, arguments.end()}, problems);
        } else {
            build(jobs, arguments[1], problems);
        }
    });
    return problems.any() ? 1 : 0;
}
