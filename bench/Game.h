#pragma once

#include <initializer_list>
#include <string_view>

#include "tools/drive/Driver.h"

namespace bench {

/// The one game of this process, launched on first use with empty saves.
drive::Driver& game();

/// Runs driver commands on it.
void play(std::initializer_list<std::string_view> commands);

}  // namespace bench
