#include "tests/support/PictureFiles.h"

#include <zlib.h>

#include <cstdint>

namespace test {
namespace {

constexpr char kGrey = '\x80';

enum class Order { Little, Big };

void put(std::string& bytes, std::uint32_t value, int size, Order order = Order::Big) {
    for (int i = 0; i < size; ++i) {
        const int shift = 8 * (order == Order::Big ? size - 1 - i : i);
        bytes += static_cast<char>(value >> shift & 0xff);
    }
}

bool isWhole(int width, int height) {
    return static_cast<long long>(width) * height <= kWholeArea;
}

std::string pngChunk(std::string_view type, std::string_view data) {
    std::string chunk;
    put(chunk, static_cast<std::uint32_t>(data.size()), 4);
    const std::string body = std::string(type) + std::string(data);
    chunk += body;
    put(chunk, crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size())), 4);
    return chunk;
}

/// Eight-bit grey, rows unfiltered.
std::string png(int width, int height) {
    std::string header;
    put(header, width, 4);
    put(header, height, 4);
    header += std::string("\x08\0\0\0\0", 5);
    const std::string row = '\0' + std::string(width, kGrey);
    std::string rows;
    for (int y = 0; y < (isWhole(width, height) ? height : 1); ++y) rows += row;
    std::string packed(compressBound(rows.size()), '\0');
    uLongf packedSize = packed.size();
    compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
             reinterpret_cast<const Bytef*>(rows.data()), rows.size());
    packed.resize(packedSize);
    return "\x89PNG\r\n\x1a\n" + pngChunk("IHDR", header) + pngChunk("IDAT", packed) + pngChunk("IEND", "");
}

std::string jpegSegment(std::uint8_t marker, std::string_view data) {
    std::string segment{'\xff', static_cast<char>(marker)};
    put(segment, static_cast<std::uint32_t>(data.size() + 2), 2);
    return segment + std::string(data);
}

/// Baseline, one grey component. Each block of 8 by 8 is two bits: no change of the mean, and the end of
/// the block, with the Huffman tables that give both a code of one bit.
std::string jpeg(int width, int height) {
    std::string frame("\x08", 1);
    put(frame, height, 2);
    put(frame, width, 2);
    frame += std::string("\x01\x01\x11\x00", 4);
    const std::string oneCode = std::string("\x01", 1) + std::string(16, '\0');
    const long long blocks = isWhole(width, height) ? ((width + 7) / 8) * ((height + 7) / 8) : 1;
    std::string scan((2 * blocks + 7) / 8, '\0');
    if (const int used = static_cast<int>(2 * blocks % 8); used > 0)
        scan.back() = static_cast<char>(0xff >> used);
    return "\xff\xd8" + jpegSegment(0xfe, "made by hand") +
           jpegSegment(0xdb, '\0' + std::string(64, '\x01')) + jpegSegment(0xc0, frame) +
           jpegSegment(0xc4, '\x00' + oneCode) + jpegSegment(0xc4, '\x10' + oneCode) +
           jpegSegment(0xda, std::string("\x01\x01\x00\x00\x3f\x00", 6)) + scan + "\xff\xd9";
}

/// 24 bits a pixel; rows from the bottom, or from the top when the height is negative.
std::string bmp(int width, int height, bool topDown) {
    constexpr std::uint32_t kHeaders = 14 + 40;
    const std::uint32_t rowBytes = (3 * width + 3) & ~3u;
    const std::uint32_t rows = isWhole(width, height) ? height : 0;
    std::string file = "BM";
    put(file, kHeaders + rowBytes * rows, 4, Order::Little);
    put(file, 0, 4, Order::Little);
    put(file, kHeaders, 4, Order::Little);
    put(file, 40, 4, Order::Little);
    put(file, width, 4, Order::Little);
    put(file, static_cast<std::uint32_t>(topDown ? -height : height), 4, Order::Little);
    put(file, 1, 2, Order::Little);
    put(file, 24, 2, Order::Little);
    for (int field = 0; field < 6; ++field) put(file, 0, 4, Order::Little);
    return file + std::string(rowBytes * rows, kGrey);
}

/// Eight-bit grey in one uncompressed strip. The little-endian file gives its sides as LONG, the big-endian
/// one as SHORT.
std::string tiff(int width, int height, Order order) {
    constexpr std::uint32_t kShort = 3;
    constexpr std::uint32_t kLong = 4;
    constexpr std::uint32_t kEntries = 9;
    constexpr std::uint32_t kPixels = 8 + 2 + 12 * kEntries + 4;
    const std::uint32_t sideType = order == Order::Big ? kShort : kLong;
    const std::uint32_t entries[kEntries][3] = {
        {256, sideType, static_cast<std::uint32_t>(width)},
        {257, sideType, static_cast<std::uint32_t>(height)},
        {258, kShort, 8},
        {259, kShort, 1},
        {262, kShort, 1},
        {273, kLong, kPixels},
        {277, kShort, 1},
        {278, kLong, static_cast<std::uint32_t>(height)},
        {279, kLong, static_cast<std::uint32_t>(width) * static_cast<std::uint32_t>(height)},
    };
    std::string file = order == Order::Big ? "MM" : "II";
    put(file, 42, 2, order);
    put(file, 8, 4, order);
    put(file, kEntries, 2, order);
    for (const auto& [tag, type, value] : entries) {
        put(file, tag, 2, order);
        put(file, type, 2, order);
        put(file, 1, 4, order);
        // A SHORT fills the first half of the field.
        if (type == kShort) {
            put(file, value, 2, order);
            put(file, 0, 2, order);
        } else {
            put(file, value, 4, order);
        }
    }
    put(file, 0, 4, order);
    return file + std::string(isWhole(width, height) ? width * height : 0, kGrey);
}

}  // namespace

std::string pictureFile(PictureFile kind, int width, int height) {
    switch (kind) {
        case PictureFile::Png: return png(width, height);
        case PictureFile::Jpeg: return jpeg(width, height);
        case PictureFile::Bmp: return bmp(width, height, false);
        case PictureFile::BmpTopDown: return bmp(width, height, true);
        case PictureFile::TiffLittleEndian: return tiff(width, height, Order::Little);
        case PictureFile::TiffBigEndian: return tiff(width, height, Order::Big);
    }
    return {};
}

std::string_view nameOf(PictureFile kind) {
    constexpr std::string_view kNames[] = {
        "PNG", "JPEG", "BMP", "top-down BMP", "little-endian TIFF", "big-endian TIFF"};
    return kNames[static_cast<int>(kind)];
}

}  // namespace test
