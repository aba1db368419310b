#include <fmt/core.h>

#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"
#include "hosts/desktop/DesktopGame.h"

namespace {

constexpr int kUsageError = 2;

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

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) return answerOption(argv[1]);
    return DesktopGame().play();
}
