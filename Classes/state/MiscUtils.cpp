/*
 * Converts ASCII text to and from positions in a fixed shuffled alphabet, and two bytes to and
 * from one int. `createIndexList` and `getString` share the alphabet and undo each other for ASCII
 * text.
 */
#include "Classes/state/MiscUtils.h"

#include <algorithm>
#include <array>

#include "engine/core/Log.h"

namespace {

/// All of ASCII: an odd stride visits every code once.
constexpr std::array<char, 128> kAlphabet = [] {
    // Position 0 is code 77, 'M', and position 1 is 122, 'z'. Changing the start or the stride
    // changes the meaning of every list already encoded.
    constexpr std::size_t kStart = 77;
    constexpr std::size_t kStride = 45;
    std::array<char, 128> alphabet{};
    for (std::size_t i = 0; i < alphabet.size(); ++i) {
        alphabet[i] = static_cast<char>((kStart + i * kStride) % alphabet.size());
    }
    return alphabet;
}();

constexpr int kByteBits = 8;
constexpr int kByteMask = 0xFF;

}  // namespace

std::string MiscUtils::getString(const std::vector<std::uint32_t>& indices) {
    std::string text;
    for (const std::uint32_t index : indices) {
        if (index < kAlphabet.size()) text += kAlphabet[index];
    }
    return text;
}

std::vector<std::uint32_t> MiscUtils::createIndexList(std::string_view text) {
    std::vector<std::uint32_t> indices;
    std::string source;
    for (const char character : text) {
        const auto found = std::ranges::find(kAlphabet, character);
        // Bytes beyond ASCII are left out of the list, so a two-byte UTF-8 letter logs two errors.
        if (found == kAlphabet.end()) {
            engine::log("createIndexList error, wrong char: {}", int{static_cast<signed char>(character)});
            continue;
        }
        indices.push_back(static_cast<std::uint32_t>(found - kAlphabet.begin()));
        source += std::to_string(indices.back()) + ',';
    }
    engine::log("str: {}\nMiscUtils::getString({{ {} }});", text, source);
    return indices;
}

int MiscUtils::convertLocalRegionsDataToNet(int first, int second) {
    // 3 and 2 give 2 * 256 + 3 = 515. Only the low bytes survive: -1 comes back as 255.
    return (second & kByteMask) << kByteBits | (first & kByteMask);
}

int MiscUtils::convertNetRegionsDataToLocal(int packed, int& first, int& second) {
    first = packed & kByteMask;
    second = packed >> kByteBits & kByteMask;
    return second;
}
