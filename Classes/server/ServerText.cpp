/*
 * Converts between numbers, separated lists and the fixed character arrays of the saved tables.
 */
#include "Classes/server/ServerText.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "engine/core/Utf8.h"

std::string intToString(int value) {
    return std::to_string(value);
}

// The array needs at least one element, since a size of 0 would wrap around. The text must not lie
// in the array, which is cleared first.
void stringToCharArray(std::string_view text, std::span<char> array) {
    std::ranges::fill(array, '\0');
    std::ranges::copy(engine::utf8::prefix(text, array.size() - 1), array.begin());
}

std::vector<std::string> stringToStringVector(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    while (!text.empty()) {
        // Without a further separator the rest is one piece. "1,,2," gives "1", "" and "2".
        const std::size_t length = std::min(text.find(separator), text.size());
        pieces.emplace_back(text.substr(0, length));
        text.remove_prefix(std::min(length + 1, text.size()));
    }
    return pieces;
}

std::vector<int> stringToIntVector(std::string_view text, char separator) {
    std::vector<int> numbers;
    for (const std::string& piece : stringToStringVector(text, separator)) {
        const long number = std::strtol(piece.c_str(), nullptr, 10);
        numbers.push_back(static_cast<int>(std::clamp<long>(number, INT_MIN, INT_MAX)));
    }
    return numbers;
}
