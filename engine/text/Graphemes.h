#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace engine {

/// Where each character as a reader sees it begins in the UTF-8 text (a letter with its accents, a flag,
/// a family of emoji joined into one), then the text's end. A cut at any of these offsets leaves whole
/// characters on both sides. A byte that belongs to no well-formed character stands alone. Offsets are
/// bytes, in rising order; an empty text gives only its end, 0. Safe on any thread.
std::vector<std::size_t> graphemeStarts(std::string_view text);

}  // namespace engine
