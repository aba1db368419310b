/*
 * Holds the process's single game and feeds it commands.
 */
#include "bench/Game.h"

#include "tests/support/ScratchDirectory.h"

namespace bench {

drive::Driver& game() {
    // Declared before the driver so that it is destroyed after it.
    static const test::ScratchDirectory data;
    static drive::Driver driver({.dataDirectory = data.path()});
    return driver;
}

void play(std::initializer_list<std::string_view> commands) {
    for (const std::string_view command : commands) game().execute(command);
}

}  // namespace bench
