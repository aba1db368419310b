#pragma once

#include <cstddef>
#include <string_view>

namespace engine::utf8 {

constexpr bool startsCharacter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

/// As many whole characters from the start of the text as fit into that many bytes.
constexpr std::string_view prefix(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    while (maxBytes > 0 && !startsCharacter(text[maxBytes])) --maxBytes;
    return text.substr(0, maxBytes);
}

}  // namespace engine::utf8
