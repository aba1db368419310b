#include "tests/support/PictureFiles.h"

#include <zlib.h>

#include <cstdint>
#include <vector>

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

/// A zlib stream of `mebibytes` MiB that start with `start` and are zeros after it, made of one flushed
/// block over and over: quicker than deflating them all.
std::string zerosAfter(std::string_view start, int mebibytes) {
    constexpr uInt kMebibyte = 1 << 20;
    std::string first(kMebibyte, '\0');
    first.replace(0, start.size(), start);
    std::string input(kMebibyte, '\0');
    z_stream stream{};
    deflateInit(&stream, Z_BEST_COMPRESSION);
    const auto deflated = [&](std::string& bytes, uInt size, int flush) {
        std::string output(compressBound(size) + 64, '\0');
        stream.next_in = reinterpret_cast<Bytef*>(bytes.data());
        stream.avail_in = size;
        stream.next_out = reinterpret_cast<Bytef*>(output.data());
        stream.avail_out = static_cast<uInt>(output.size());
        deflate(&stream, flush);
        output.resize(output.size() - stream.avail_out);
        return output;
    };
    std::string file = deflated(first, kMebibyte, Z_FULL_FLUSH);
    const std::string block = deflated(input, kMebibyte, Z_FULL_FLUSH);
    for (int i = 1; i < mebibytes; ++i) file += block;
    std::string end = deflated(input, 0, Z_FINISH);
    deflateEnd(&stream);
    // The stream ends with the checksum of all that it holds, not only of what was deflated.
    const auto sumOf = [](const std::string& bytes) {
        return adler32(adler32(0, nullptr, 0), reinterpret_cast<const Bytef*>(bytes.data()), kMebibyte);
    };
    const uLong zeroSum = sumOf(input);
    uLong sum = sumOf(first);
    for (int i = 1; i < mebibytes; ++i) sum = adler32_combine(sum, zeroSum, kMebibyte);
    end.resize(end.size() - 4);
    put(end, static_cast<std::uint32_t>(sum), 4);
    return file + end;
}

std::string zeros(int mebibytes) {
    return zerosAfter({}, mebibytes);
}

/// The header of a grey monitor profile of `size` bytes with no tags, which a reader takes as sound.
std::string greyProfileHeader(std::uint32_t size) {
    constexpr std::uint32_t kVersion = 0x02100000;
    constexpr std::uint32_t kD50[] = {0xf6d6, 0x10000, 0xd32d};
    std::string header;
    put(header, size, 4);
    put(header, 0, 4);
    put(header, kVersion, 4);
    header += "mntrGRAYXYZ ";
    header += std::string(12, '\0');
    header += "acsp";
    header += std::string(64 - header.size(), '\0');
    put(header, 0, 4);  // the perceptual rendering intent
    for (const std::uint32_t value : kD50) put(header, value, 4);
    header += std::string(128 - header.size(), '\0');
    put(header, 0, 4);  // the count of tags
    return header;
}

std::string hostileJpeg() {
    constexpr std::size_t kStart = 2;
    constexpr std::size_t kEnd = 2;
    const std::string vast = jpeg(30000, 30000);
    const std::string hidden = vast.substr(kStart, vast.size() - kStart - kEnd);
    const std::string whole = jpeg(64, 64);
    std::string file = "\xff\xd8";
    file += jpegSegment(0x00, hidden);
    return file + whole.substr(kStart);
}

std::string hostilePng() {
    constexpr std::size_t kAfterHeader = 8 + 25;
    const std::string whole = png(16, 12);
    std::string chunk;
    put(chunk, 0x7f000000, 4);
    chunk += "tEXtdensity";
    return whole.substr(0, kAfterHeader) + chunk + whole.substr(kAfterHeader);
}

/// Grey with 65534 extra samples; the sides as SHORT.
std::string hostileTiff() {
    constexpr std::uint32_t kShort = 3;
    constexpr std::uint32_t kLong = 4;
    constexpr std::uint32_t kEntries = 10;
    constexpr std::uint32_t kStrip = 8 + 2 + 12 * kEntries + 4;
    constexpr int kInflatedMebibytes = 128;
    const std::string strip = zeros(kInflatedMebibytes);
    const std::uint32_t entries[kEntries][3] = {
        {256, kShort, 64},    {257, kShort, 64}, {258, kShort, 16},
        {259, kShort, 8},     {262, kShort, 1},  {273, kLong, kStrip},
        {277, kShort, 65535}, {278, kLong, 64},  {279, kLong, static_cast<std::uint32_t>(strip.size())},
        {284, kShort, 1},
    };
    std::string file = "II";
    put(file, 42, 2, Order::Little);
    put(file, 8, 4, Order::Little);
    put(file, kEntries, 2, Order::Little);
    for (const auto& [tag, type, value] : entries) {
        put(file, tag, 2, Order::Little);
        put(file, type, 2, Order::Little);
        put(file, 1, 4, Order::Little);
        put(file, value, type == kShort ? 2 : 4, Order::Little);
        if (type == kShort) put(file, 0, 2, Order::Little);
    }
    put(file, 0, 4, Order::Little);
    return file + strip;
}

/// Grey, 64 by 64 in one plain strip, with 100 tags of no known meaning that each name the same mebibyte of
/// the file.
std::string tiffOfManyTags() {
    constexpr std::uint32_t kShort = 3;
    constexpr std::uint32_t kLong = 4;
    constexpr std::uint32_t kUndefined = 7;
    constexpr std::uint32_t kSide = 64;
    constexpr std::uint32_t kUnknownTags = 100;
    constexpr std::uint32_t kFirstUnknownTag = 40000;
    constexpr std::uint32_t kStretch = 1 << 20;
    struct Entry {
        std::uint32_t tag, type, count, value;
    };
    std::vector<Entry> entries = {
        {256, kShort, 1, kSide}, {257, kShort, 1, kSide}, {258, kShort, 1, 8},
        {259, kShort, 1, 1},     {262, kShort, 1, 1},     {273, kLong, 1, 0},
        {277, kShort, 1, 1},     {278, kLong, 1, kSide},  {279, kLong, 1, kSide * kSide}};
    const auto count = static_cast<std::uint32_t>(entries.size() + kUnknownTags);
    const std::uint32_t pixelsAt = 8 + 2 + 12 * count + 4;
    entries[5].value = pixelsAt;
    for (std::uint32_t i = 0; i < kUnknownTags; ++i) {
        entries.push_back({kFirstUnknownTag + i, kUndefined, kStretch, pixelsAt + kSide * kSide});
    }
    std::string file = "II";
    put(file, 42, 2, Order::Little);
    put(file, 8, 4, Order::Little);
    put(file, count, 2, Order::Little);
    for (const auto& [tag, type, values, value] : entries) {
        put(file, tag, 2, Order::Little);
        put(file, type, 2, Order::Little);
        put(file, values, 4, Order::Little);
        put(file, value, type == kShort ? 2 : 4, Order::Little);
        if (type == kShort) put(file, 0, 2, Order::Little);
    }
    put(file, 0, 4, Order::Little);
    return file + std::string(kSide * kSide, kGrey) + std::string(kStretch, '\x11');
}

/// A progressive grey JPEG of 1024 by 1024 whose first scan gives every block its mean, followed by 2000
/// refinement scans of 12 bytes, each a single run of empty bands over all of its blocks.
std::string jpegOfManyScans() {
    constexpr std::uint32_t kSide = 1024;
    constexpr int kScans = 2000;
    constexpr std::uint32_t kBlocks = (kSide / 8) * (kSide / 8);
    constexpr std::uint32_t kBlocksARun = 1 << 14;
    std::string frame("\x08", 1);
    put(frame, kSide, 2);
    put(frame, kSide, 2);
    frame += std::string("\x01\x01\x11\x00", 4);
    // One code of one bit in each table: a mean of zero, and a run of 2^14 empty bands.
    const std::string means = std::string("\x00\x01", 2) + std::string(16, '\0');
    const std::string runs = std::string("\x10\x01", 2) + std::string(15, '\0') + "\xe0";
    std::string file = "\xff\xd8" + jpegSegment(0xdb, '\0' + std::string(64, '\x01')) +
                       jpegSegment(0xc2, frame) + jpegSegment(0xc4, means) + jpegSegment(0xc4, runs);
    file += jpegSegment(0xda, std::string("\x01\x01\x00\x00\x00\x00", 6)) + std::string(kBlocks / 8, '\0');
    // Each run: its code bit, then 14 bits of zeros; one run covers every block.
    static_assert(kBlocks <= kBlocksARun);
    const std::string scan =
        jpegSegment(0xda, std::string("\x01\x01\x00\x01\x3f\x10", 6)) + std::string("\x00\x01", 2);
    for (int i = 0; i < kScans; ++i) file += scan;
    return file + "\xff\xd9";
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

std::string pngWithProfiles(int count, int mebibytes) {
    constexpr std::size_t kAfterHeader = 8 + 25;
    const std::uint32_t size = static_cast<std::uint32_t>(mebibytes) << 20;
    const std::string chunk =
        pngChunk("iCCP", std::string("grey\0\0", 6) + zerosAfter(greyProfileHeader(size), mebibytes));
    const std::string whole = png(16, 12);
    std::string file = whole.substr(0, kAfterHeader);
    for (int i = 0; i < count; ++i) file += chunk;
    return file + whole.substr(kAfterHeader);
}

std::string hostileFile(HostileFile kind) {
    switch (kind) {
        case HostileFile::Jpeg: return hostileJpeg();
        case HostileFile::Png: return hostilePng();
        case HostileFile::Tiff: return hostileTiff();
        case HostileFile::TiffOfManyTags: return tiffOfManyTags();
        case HostileFile::JpegOfManyScans: return jpegOfManyScans();
    }
    return {};
}

std::string_view nameOf(HostileFile kind) {
    constexpr std::string_view kNames[] = {"hostile JPEG", "hostile PNG", "hostile TIFF", "TIFF of many tags",
                                           "JPEG of many scans"};
    return kNames[static_cast<int>(kind)];
}

std::string_view nameOf(PictureFile kind) {
    constexpr std::string_view kNames[] = {
        "PNG", "JPEG", "BMP", "top-down BMP", "little-endian TIFF", "big-endian TIFF"};
    return kNames[static_cast<int>(kind)];
}

}  // namespace test
