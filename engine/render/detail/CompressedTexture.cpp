/*
 * Unpacks a texture file made of a four-byte mark, two 16-bit sides and an enciphered gzip stream.
 * Callers ask isCompressedTexture() first, since unpacking reads the header without checking the
 * length. The sides are checked before the payload is deciphered and inflated.
 */
#include "engine/render/detail/CompressedTexture.h"

#include <cstring>

#include "engine/io/Gzip.h"

namespace engine {
namespace {

constexpr std::string_view kMagic = "VZTX";
constexpr std::size_t kHeaderSize = 8;

int littleEndian16(std::string_view bytes, std::size_t at) {
    // The casts stop bytes from 0x80 up from turning negative. Bytes 0x00 0x02 give 2 << 8 = 512.
    return static_cast<std::uint8_t>(bytes[at]) | static_cast<std::uint8_t>(bytes[at + 1]) << 8;
}

/// The XTEA encipherment of a counter.
std::uint64_t keystreamBlock(std::uint32_t counter, const std::array<std::uint32_t, 4>& key) {
    constexpr std::uint32_t kDelta = 0x9E3779B9;
    constexpr int kCycles = 32;
    std::uint32_t low = counter;
    std::uint32_t high = 0;
    std::uint32_t sum = 0;
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        low += (((high << 4) ^ (high >> 5)) + high) ^ (sum + key[sum & 3]);
        sum += kDelta;
        high += (((low << 4) ^ (low >> 5)) + low) ^ (sum + key[(sum >> 11) & 3]);
    }
    return std::uint64_t{high} << 32 | low;
}

std::string decipher(std::string_view bytes, const std::array<std::uint32_t, 4>& key) {
    std::string plain(bytes);
    std::uint64_t keystream = 0;
    for (std::size_t i = 0; i < plain.size(); ++i, keystream >>= 8) {
        // A new block is made every eight bytes, so byte 8 starts counter 1. The shift in the loop
        // spends each block from its lowest byte.
        if (i % sizeof keystream == 0) keystream = keystreamBlock(i / sizeof keystream, key);
        plain[i] = static_cast<char>(plain[i] ^ keystream);
    }
    return plain;
}

}  // namespace

bool isCompressedTexture(std::string_view bytes) {
    return bytes.size() > kHeaderSize && bytes.starts_with(kMagic);
}

std::optional<Image> unpackCompressedTexture(std::string_view bytes,
                                             const std::array<std::uint32_t, 4>& key) {
    const int width = littleEndian16(bytes, 4);
    const int height = littleEndian16(bytes, 6);
    if (width < 1 || height < 1 || width > Image::kMaxSide || height > Image::kMaxSide) return std::nullopt;

    const std::size_t size = sizeof(Color) * width * height;
    const std::optional<std::string> pixels = gunzip(decipher(bytes.substr(kHeaderSize), key), size);
    // The copy below reads exactly `size` bytes, so a shorter or longer stream is rejected.
    if (!pixels || pixels->size() != size) return std::nullopt;
    Image image = Image::filled(width, height, colors::kClear);
    std::memcpy(static_cast<void*>(image.pixels.data()), pixels->data(), size);
    return image;
}

}  // namespace engine
