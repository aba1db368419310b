/*
 * Answers a command-line option without starting the game; otherwise it takes hold of the folder
 * of saves and plays until the game ends.
 */
#include <fmt/core.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/app/Window.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/FolderHold.h"
#include "hosts/desktop/DesktopGame.h"

namespace {

// Differs from EXIT_FAILURE, so a script can tell a mistyped option from a game that did not
// start.
constexpr int kUsageError = 2;
constexpr char kAlreadyRunning[] = "Voroziz is already running.";

constexpr std::string_view kHelp = R"(Usage: voroziz [--help | --version]

A pool game. The mouse aims and shoots, the wheel scrolls lists, and Escape goes back.

Environment:
  XDG_DATA_HOME       saves are kept in its folder voroziz/ (default ~/.local/share)
  VOROZIZ_DEPLOYMENT  a JSON file of deployment settings, read over the packaged ones
)";

int answerOption(std::string_view option) {
    if (option == "--help") {
        fmt::print("{}", kHelp);
    } else if (option == "--version") {
        fmt::print("Voroziz {}\n", VOROZIZ_VERSION);
    } else {
        engine::log("voroziz: unknown option {}; try --help", option);
        return kUsageError;
    }
    return EXIT_SUCCESS;
}

// The window reaches a player who started the game without a terminal.
int refuseSecondCopy() {
    fmt::print(stderr, "{}\n", kAlreadyRunning);
    engine::Window::alert("Voroziz", kAlreadyRunning);
    return EXIT_FAILURE;
}

}  // namespace

int main(int argc, char** argv) {
    // Only the first argument is looked at.
    if (argc > 1) return answerOption(argv[1]);
    // Before anything reads the store: of two copies on the same saves, the later save would win.
    const engine::FolderHold saves(engine::files().writableDirectory());
    if (saves.isHeldElsewhere()) return refuseSecondCopy();
    // saves is destroyed after play returns, so the folder stays held through the save at
    // shutdown.
    return DesktopGame().play();
}
