#pragma once

#include <array>
#include <cstdint>

/// An int that never lies in memory in plain form, so that a memory scanner does not find the coins.
///
/// The two words are saved as they are in the local server's table: the encoding must never change.
class CryptoNum {
public:
    CryptoNum() : CryptoNum(0) {}
    explicit CryptoNum(std::int32_t value) { set(value); }

    CryptoNum& set(std::int32_t value);
    std::int32_t get() const;
    /// A sum beyond the range of the type stops at its end.
    CryptoNum& operator+=(std::int32_t amount);

private:
    std::array<std::uint32_t, 2> words_;
};

static_assert(sizeof(CryptoNum) == 8);
