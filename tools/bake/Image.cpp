/*
 * Composes RGBA pixels in memory and serialises them in two forms, both compressed by zlib at its
 * fastest level. PNG is for output, while pack() writes a bare size header and the raw pixels,
 * which unpack() reads back. Pasting and overlaying go through at(), which checks no bounds, so
 * the target area, margin included, must lie inside this image.
 */
#include "tools/bake/Image.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "tools/bake/Expression.h"
#include "tools/bake/Files.h"

namespace bake {
namespace {

using namespace std::string_literals;

constexpr size_t kAlpha = 3;

std::string deflated(const void* data, size_t size) {
    uLongf length = compressBound(size);
    std::string out(length, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &length, static_cast<const Bytef*>(data), size,
                  Z_BEST_SPEED) != Z_OK) {
        throw Error("cannot compress a picture");
    }
    // The buffer was sized for the worst case; compress2 has since set the length to the bytes
    // really used.
    out.resize(length);
    return out;
}

std::string bigEndian(size_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

std::string chunk(const char* type, const std::string& data) {
    const std::string body = type + data;
    // In a PNG chunk the length counts the data alone, while the checksum covers the type and the
    // data.
    return bigEndian(data.size()) + body +
           bigEndian(crc32_z(0, reinterpret_cast<const Bytef*>(body.data()), body.size()));
}

}  // namespace

Image::Image(int width, int height, Pixel fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, fill) {}

void Image::paste(const Image& other, int left, int top, int margin) {
    for (int y = -margin; y < other.height_ + margin; ++y) {
        const int row = std::clamp(y, 0, other.height_ - 1);
        for (int x = -margin; x < other.width_ + margin; ++x) {
            // Clamping sends each coordinate outside the other image to its nearest edge: with a
            // margin of 2, x = -2, -1 and 0 all read column 0.
            at(left + x, top + y) = other.at(std::clamp(x, 0, other.width_ - 1), row);
        }
    }
}

void Image::overlay(const Image& other, int left, int top) {
    for (int y = 0; y < other.height_; ++y) {
        for (int x = 0; x < other.width_; ++x) {
            const Pixel& over = other.at(x, y);
            Pixel& under = at(left + x, top + y);
            for (size_t c = 0; c < kAlpha; ++c) {
                // Integer division rounds down: 200 with alpha 128 over 100 gives (25600 + 12700)
                // / 255 = 150. The alpha underneath is left alone.
                under[c] =
                    static_cast<uint8_t>((over[c] * over[kAlpha] + under[c] * (255 - over[kAlpha])) / 255);
            }
        }
    }
}

void Image::cut(const Image& stencil) {
    for (size_t i = 0; i < pixels_.size(); ++i) {
        // The checked at() throws if the stencil has fewer pixels than this image.
        pixels_[i][kAlpha] = static_cast<uint8_t>(pixels_[i][kAlpha] * stencil.pixels_.at(i)[kAlpha] / 255);
    }
}

std::string Image::png(double density) const {
    constexpr uint8_t kDifferenceFromLeft = 1;
    std::vector<uint8_t> rows((sizeof(Pixel) * width_ + 1) * height_);
    uint8_t* out = rows.data();
    for (int y = 0; y < height_; ++y) {
        *out++ = kDifferenceFromLeft;
        Pixel left{};
        for (int x = 0; x < width_; ++x) {
            // Each byte is stored as the difference from the same channel one pixel to the left,
            // modulo 256: reds of 10, 12 and 5 become 10, 2 and 249. Even areas turn into runs of
            // zeros, which compress well.
            for (size_t c = 0; c < left.size(); ++c) *out++ = static_cast<uint8_t>(at(x, y)[c] - left[c]);
            left = at(x, y);
        }
    }
    // The s suffix keeps the zero bytes, at which a plain C string would end.
    const std::string eightBitRgba = "\x08\x06\0\0\0"s;
    return "\x89PNG\r\n\x1a\n" + chunk("IHDR", bigEndian(width_) + bigEndian(height_) + eightBitRgba) +
           chunk("tEXt", "density\0"s + toText(density)) + chunk("IDAT", deflated(rows.data(), rows.size())) +
           chunk("IEND", {});
}

std::string Image::pack() const {
    const std::array size{width_, height_};
    return std::string(reinterpret_cast<const char*>(size.data()), sizeof size) +
           deflated(pixels_.data(), pixels_.size() * sizeof(Pixel));
}

Image Image::unpack(std::string_view bytes) {
    std::array<int, 2> size{};
    if (bytes.size() > sizeof size) {
        std::memcpy(size.data(), bytes.data(), sizeof size);
        bytes.remove_prefix(sizeof size);
        // Clamping bounds the allocation to 4096 x 4096 pixels whatever the header says. Data that
        // unpacks to more than the clamped size makes uncompress fail, and so ends in the error
        // below.
        Image image(std::clamp(size[0], 1, kMaxSide), std::clamp(size[1], 1, kMaxSide));
        uLongf length = image.pixels_.size() * sizeof(Pixel);
        if (uncompress(reinterpret_cast<Bytef*>(image.pixels_.data()), &length,
                       reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()) == Z_OK) {
            return image;
        }
    }
    throw Error("the baking cache is damaged; delete it");
}

}  // namespace bake
