#include "Classes/state/CryptoNum.h"

#include <algorithm>
#include <limits>

// The masked value's even bits go to the first word and its odd bits to the second. Each 24-bit word has
// room for its 16 bits in two of every three places; the third places hold filler.
namespace {

constexpr std::uint32_t kMask = 0x6B3D'A5C7;
constexpr std::array<std::uint32_t, 2> kFiller = {0x82'0824, 0x10'4904};
constexpr int kValueBits = 32;

constexpr int placeOf(int bit) {
    const int index = bit / 2;
    return index + index / 2;
}

}  // namespace

CryptoNum& CryptoNum::set(std::int32_t value) {
    const std::uint32_t masked = static_cast<std::uint32_t>(value) ^ kMask;
    words_ = kFiller;
    for (int bit = 0; bit < kValueBits; ++bit) words_[bit % 2] |= (masked >> bit & 1) << placeOf(bit);
    return *this;
}

std::int32_t CryptoNum::get() const {
    std::uint32_t masked = 0;
    for (int bit = 0; bit < kValueBits; ++bit) masked |= (words_[bit % 2] >> placeOf(bit) & 1) << bit;
    return static_cast<std::int32_t>(masked ^ kMask);
}

CryptoNum& CryptoNum::operator+=(std::int32_t amount) {
    using Range = std::numeric_limits<std::int32_t>;
    const std::int64_t sum = std::int64_t{get()} + amount;
    return set(static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, Range::min(), Range::max())));
}
