/*
 * Plays a script, one line at a time, through a Driver until the input ends, a command fails or a
 * line says restart. A named script replaces standard input, so one loop reads both, and the open
 * descriptor keeps its position across a restart. run() holds the data directory around
 * playScript(), and restart() replaces the process, handing its progress over through --resume.
 * Bad options exit with a status of their own, apart from that of a failed run.
 */
#include <fcntl.h>
#include <fmt/core.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/FolderHold.h"
#include "tools/drive/Commands.h"
#include "tools/drive/Driver.h"
#include "tools/drive/Sight.h"

using namespace drive;
namespace fs = std::filesystem;

namespace {

constexpr int kUsageError = 2;

// The process after a restart builds this anew, so whatever must survive has to travel in the
// arguments that restart() writes and parseOptions() reads.
struct Options {
    Driver::Settings settings;
    /// The data directory is the driver's own, and goes at the end.
    bool scratch = false;
    /// Of the script, in this process and those before it.
    int linesRead = 0;
    bool help = false;
};

void printHelp() {
    fmt::print(
        "Usage: voroziz-drive [--data DIR] [--seed N] [--window] [SCRIPT]\n\n"
        "Plays the game on a simulated clock, one command a line from SCRIPT or standard input.\n"
        "With --window it runs at its natural pace, and the mouse plays too while a command waits.\n\n");
    const auto printCommand = [](std::string_view name, std::string_view arguments, std::string_view effect) {
        fmt::print("  {:<37}{}\n", fmt::format("{} {}", name, arguments), effect);
    };
    for (const Command& command : commands()) printCommand(command.name, command.arguments, command.effect);
    // Listed by hand because playScript() handles it before the driver sees the line.
    printCommand("restart", "", "exits and launches again, with the same saves and clock");
}

void readFromScript(const std::string& path) {
    const int file = open(path.c_str(), O_RDONLY);
    // Opening a directory for reading succeeds and only read() fails, which readLine() would take
    // for the end of the script.
    if (file < 0 || fs::is_directory(path) || dup2(file, STDIN_FILENO) < 0)
        throw Failure("cannot read " + path);
    // If standard input was closed at launch, open() may return that very descriptor, which must
    // then stay open.
    if (file != STDIN_FILENO) close(file);
}

std::string makeScratchDirectory() {
    std::string path = fs::temp_directory_path() / "voroziz-drive-XXXXXX";
    // mkdtemp() replaces the X's in place, so path then holds the real name.
    if (!mkdtemp(path.data())) throw Failure("cannot create " + path);
    return path;
}

Options parseOptions(const std::vector<std::string>& arguments) {
    Options options;
    for (auto next = arguments.begin(); next != arguments.end();) {
        const std::string& argument = *next++;
        // Takes the argument after the option and moves next past it, so the loop does not see it
        // again.
        const auto value = [&]() -> const std::string& {
            if (next == arguments.end()) throw Failure(argument + " needs a value");
            return *next++;
        };
        if (argument == "--help") {
            options.help = true;
        } else if (argument == "--window") {
            options.settings.window = true;
        } else if (argument == "--data") {
            options.settings.dataDirectory = fs::absolute(value());
        } else if (argument == "--seed") {
            options.settings.seed = Words(value()).integer(0, INT_MAX);
        } else if (argument == "--resume") {
            // One argument with three numbers, in the order restart() writes them: "12 340 1"
            // means 12 lines read, 340 seconds to add to the clock and a scratch directory.
            Words earlier(value());
            options.linesRead = earlier.integer(0, INT_MAX);
            options.settings.wallSeconds += earlier.integer(0, INT_MAX);
            options.scratch = earlier.integer(0, 1);
        } else if (argument.starts_with("--")) {
            throw Failure("unknown option " + argument + "; try --help");
        } else {
            readFromScript(argument);
        }
    }
    // After a restart --data is always given, so this is skipped and the scratch flag comes from
    // --resume instead.
    if (options.settings.dataDirectory.empty() && !options.help) {
        options.settings.dataDirectory = makeScratchDirectory();
        options.scratch = true;
    }
    return options;
}

/// Without a buffer, so that the process after a restart finds the next line where this one stopped.
std::optional<std::string> readLine() {
    std::string line;
    for (char byte = 0; read(STDIN_FILENO, &byte, 1) == 1; line += byte) {
        if (byte == '\n') return line;
    }
    // A last line without a newline still counts. Blank lines were returned above as empty
    // strings, so nullopt means that the input has ended or cannot be read.
    return line.empty() ? std::nullopt : std::optional(line);
}

/// The game's state is global, so only a new process is a true restart. Returns only on failure.
void restart(const Options& options) {
    const Driver::Settings& settings = options.settings;
    // --resume carries whole seconds, and rounding the clock down would hand over an earlier time
    // than this process had reached.
    const double elapsed = std::ceil(engine::clock::wallSeconds()) - engine::clock::kSimulationEpoch;
    const std::string seed = std::to_string(settings.seed);
    const std::string resume = fmt::format("{} {:.0f} {:d}", options.linesRead, elapsed, options.scratch);
    const std::string program = fs::read_symlink("/proc/self/exe");
    // exec discards whatever is still in the stdio buffers.
    std::fflush(nullptr);
    // Without --window, the null in its place ends the argument list. The script is not named
    // again, since standard input already stands at its next line.
    execl(program.c_str(), program.c_str(), "--data", settings.dataDirectory.c_str(), "--seed", seed.c_str(),
          "--resume", resume.c_str(), settings.window ? "--window" : nullptr, nullptr);
}

enum class Outcome { Finished, Failed, Restart };

Outcome playScript(Options& options) {
    // Local to this function, so it is destroyed before run() restarts or removes the data
    // directory.
    Driver driver(options.settings);
    while (const auto line = readLine()) {
        // Counted before it is played, so failures name the right line, starting from 1, and a
        // restart line is included in the count handed over.
        ++options.linesRead;
        // Only a bare "restart" counts; with anything after it, the whole line goes to the driver.
        if (Words words(*line); words.take("restart") && words.empty()) return Outcome::Restart;
        try {
            driver.execute(*line);
        } catch (const Failure& failure) {
            engine::log("line {}: {}: {}\n{}", options.linesRead, *line, failure.what(), stateJson());
            return Outcome::Failed;
        }
    }
    return Outcome::Finished;
}

int run(Options& options) {
    // Dropped by the restart's exec, and taken again by the program that follows.
    engine::files().createDirectory(options.settings.dataDirectory);
    const engine::FolderHold saves(options.settings.dataDirectory);
    if (saves.isHeldElsewhere()) {
        engine::log("Voroziz is already running.");
        // Returns before the clean-up below, so a directory in use by another process is not
        // removed.
        return EXIT_FAILURE;
    }
    Outcome outcome = Outcome::Failed;
    try {
        outcome = playScript(options);
    } catch (const Failure& failure) {
        engine::log("voroziz-drive: {}", failure.what());
    }
    if (outcome == Outcome::Restart) {
        restart(options);
        // Reached only if exec failed. The outcome is still Restart, so the clean-up runs and the
        // exit status reports failure.
        engine::log("line {}: cannot restart", options.linesRead);
    }
    std::error_code ignored;
    // With the error code, a failed removal neither throws nor changes the exit status.
    if (options.scratch) fs::remove_all(options.settings.dataDirectory, ignored);
    return outcome == Outcome::Finished ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    try {
        options = parseOptions({argv + 1, argv + argc});
    } catch (const Failure& failure) {
        engine::log("voroziz-drive: {}", failure.what());
        return kUsageError;
    }
    // Help waits until all options are parsed, so a bad option beside --help is still an error.
    if (!options.help) return run(options);
    printHelp();
    return EXIT_SUCCESS;
}
