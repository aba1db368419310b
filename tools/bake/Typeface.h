#pragma once

#include <string_view>

namespace bake {

/// The family that pictures are lettered in, in bold, unless they ask for another.
inline constexpr const char* kTypeface = "Liberation Sans";

/// How wide `text` is in that face, as a multiple of the font size. An XML entity counts as one letter.
double textWidth(std::string_view text);

}  // namespace bake
