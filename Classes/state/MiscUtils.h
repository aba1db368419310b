#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// Keeps a text out of the program's plain strings, as positions in a private alphabet, and packs the two
/// numbers of a region choice into one.
class MiscUtils {
public:
    /// A position beyond the alphabet is skipped.
    static std::string getString(const std::vector<std::uint32_t>& indices);
    /// The developer's encoder for `getString`; it also logs the list as source code.
    static std::vector<std::uint32_t> createIndexList(std::string_view text);

    /// The low byte of `first`, and above it the low byte of `second`.
    static int convertLocalRegionsDataToNet(int first, int second);
    /// Returns `second`.
    static int convertNetRegionsDataToLocal(int packed, int& first, int& second);
};
