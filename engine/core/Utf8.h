#pragma once

#include <cstddef>
#include <string>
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

/// The bytes of the well-formed character at the start of the text; 0 when it starts with none.
constexpr std::size_t characterLength(std::string_view text) {
    // The well-formed sequences by their first byte. The bounds of the second byte rule out overlong
    // forms, surrogates and code points above U+10FFFF; any later byte is 0x80 to 0xBF.
    struct Lead {
        unsigned char first, last;
        std::size_t length;
        unsigned char secondLow, secondHigh;
    };
    constexpr Lead kLeads[] = {
        {0x00, 0x7F, 1, 0, 0},       {0xC2, 0xDF, 2, 0x80, 0xBF}, {0xE0, 0xE0, 3, 0xA0, 0xBF},
        {0xE1, 0xEC, 3, 0x80, 0xBF}, {0xED, 0xED, 3, 0x80, 0x9F}, {0xEE, 0xEF, 3, 0x80, 0xBF},
        {0xF0, 0xF0, 4, 0x90, 0xBF}, {0xF1, 0xF3, 4, 0x80, 0xBF}, {0xF4, 0xF4, 4, 0x80, 0x8F},
    };
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    if (text.empty()) return 0;
    for (const Lead& lead : kLeads) {
        if (byte(0) < lead.first || byte(0) > lead.last) continue;
        if (text.size() < lead.length) return 0;
        if (lead.length > 1 && (byte(1) < lead.secondLow || byte(1) > lead.secondHigh)) return 0;
        for (std::size_t at = 2; at < lead.length; ++at) {
            if (startsCharacter(text[at])) return 0;
        }
        return lead.length;
    }
    return 0;
}

/// The text without the bytes that belong to no well-formed character.
inline std::string wellFormed(std::string_view text) {
    std::string kept;
    while (!text.empty()) {
        const std::size_t length = characterLength(text);
        kept.append(text.substr(0, length));
        text.remove_prefix(length > 0 ? length : 1);
    }
    return kept;
}

}  // namespace engine::utf8
