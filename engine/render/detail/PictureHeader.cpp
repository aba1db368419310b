#include "engine/render/detail/PictureHeader.h"

#include <cstdint>
#include <limits>

#include "engine/render/detail/CompressedTexture.h"

namespace engine {
namespace {

using namespace std::string_view_literals;

enum class ByteOrder { Little, Big };

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
constexpr std::string_view kJpegStart = "\xff\xd8";
constexpr std::string_view kBmpStart = "BM";
constexpr std::string_view kTiffLittleStart = "II\x2a\0"sv;
constexpr std::string_view kTiffBigStart = "MM\0\x2a"sv;

/// An unsigned number of `size` bytes at `at`; nothing when it runs past the end.
std::optional<std::uint32_t> number(std::string_view bytes, std::size_t at, std::size_t size,
                                    ByteOrder order) {
    if (at > bytes.size() || bytes.size() - at < size) return std::nullopt;
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < size; ++i) {
        const std::size_t place = order == ByteOrder::Big ? at + i : at + size - 1 - i;
        value = value << 8 | static_cast<std::uint8_t>(bytes[place]);
    }
    return value;
}

std::optional<PictureHeader> sized(PictureFormat format, std::optional<std::int64_t> width,
                                   std::optional<std::int64_t> height) {
    constexpr std::int64_t kLongest = std::numeric_limits<int>::max();
    if (!width || !height || *width < 1 || *height < 1 || *width > kLongest || *height > kLongest) {
        return std::nullopt;
    }
    return PictureHeader{format, static_cast<int>(*width), static_cast<int>(*height)};
}

/// IHDR must be the first chunk.
std::optional<PictureHeader> pngHeader(std::string_view bytes) {
    constexpr std::size_t kChunkStart = kPngSignature.size();
    constexpr std::uint32_t kHeaderLength = 13;
    const std::size_t type = kChunkStart + 4;
    if (number(bytes, kChunkStart, 4, ByteOrder::Big) != kHeaderLength || bytes.substr(type, 4) != "IHDR") {
        return std::nullopt;
    }
    return sized(PictureFormat::Png, number(bytes, type + 4, 4, ByteOrder::Big),
                 number(bytes, type + 8, 4, ByteOrder::Big));
}

/// Markers that stand alone, without a length: RST0 to RST7, and TEM.
bool standsAlone(std::uint8_t marker) {
    return (marker >= 0xd0 && marker <= 0xd7) || marker == 0x01;
}

/// SOF0 to SOF15, except DHT, JPG and DAC, which share the range.
bool startsFrame(std::uint8_t marker) {
    return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

/// A second start of the image, a scan or the image's end: before a frame header, the decoder stops there.
bool endsHeader(std::uint8_t marker) {
    constexpr std::uint8_t kStartOfImage = 0xd8;
    constexpr std::uint8_t kEndOfImage = 0xd9;
    constexpr std::uint8_t kStartOfScan = 0xda;
    return marker == kStartOfImage || marker == kEndOfImage || marker == kStartOfScan;
}

/// The next marker at or after `at`, as the decoder finds it: bytes before a 0xFF are skipped, so are fill
/// bytes of 0xFF, and 0xFF 0x00 is a stuffed zero, not a marker. `at` ends past the marker.
std::optional<std::uint8_t> nextMarker(std::string_view bytes, std::size_t& at) {
    constexpr std::uint8_t kFill = 0xff;
    constexpr std::uint8_t kStuffedZero = 0x00;
    for (;;) {
        while (at < bytes.size() && static_cast<std::uint8_t>(bytes[at]) != kFill) ++at;
        while (at < bytes.size() && static_cast<std::uint8_t>(bytes[at]) == kFill) ++at;
        if (at >= bytes.size()) return std::nullopt;
        const auto marker = static_cast<std::uint8_t>(bytes[at++]);
        if (marker != kStuffedZero) return marker;
    }
}

/// Walks the segments after the start of the image, each a marker and a length that counts itself, to the
/// first frame header, as the decoder does. Scan data and the image's end come only after it.
std::optional<PictureHeader> jpegHeader(std::string_view bytes) {
    constexpr std::size_t kLengthSize = 2;
    constexpr std::uint32_t kLeastFrameLength = 8;
    std::size_t at = kJpegStart.size();
    while (const std::optional<std::uint8_t> marker = nextMarker(bytes, at)) {
        if (endsHeader(*marker)) break;
        if (standsAlone(*marker)) continue;
        const std::optional<std::uint32_t> length = number(bytes, at, kLengthSize, ByteOrder::Big);
        if (!length || *length < kLengthSize) break;
        // The frame header: length, sample precision, lines, samples per line.
        if (startsFrame(*marker)) {
            if (*length < kLeastFrameLength) break;
            return sized(PictureFormat::Jpeg, number(bytes, at + 5, 2, ByteOrder::Big),
                         number(bytes, at + 3, 2, ByteOrder::Big));
        }
        at += *length;
    }
    return std::nullopt;
}

/// The info header follows the 14 bytes of the file header. The oldest kind has 16-bit sides; the others
/// have signed 32-bit ones, where a negative height stores the rows from the top.
std::optional<PictureHeader> bmpHeader(std::string_view bytes) {
    constexpr std::size_t kInfo = 14;
    constexpr std::uint32_t kCoreInfoSize = 12;
    constexpr std::uint32_t kLeastInfoSize = 40;
    const std::optional<std::uint32_t> infoSize = number(bytes, kInfo, 4, ByteOrder::Little);
    if (infoSize == kCoreInfoSize) {
        return sized(PictureFormat::Bmp, number(bytes, kInfo + 4, 2, ByteOrder::Little),
                     number(bytes, kInfo + 6, 2, ByteOrder::Little));
    }
    if (!infoSize || *infoSize < kLeastInfoSize) return std::nullopt;
    const std::optional<std::uint32_t> width = number(bytes, kInfo + 4, 4, ByteOrder::Little);
    const std::optional<std::uint32_t> height = number(bytes, kInfo + 8, 4, ByteOrder::Little);
    if (!width || !height) return std::nullopt;
    const std::int64_t rows = static_cast<std::int32_t>(*height);
    return sized(PictureFormat::Bmp, static_cast<std::int32_t>(*width), rows < 0 ? -rows : rows);
}

/// The width and length tags of the first directory. Each must come once, as one SHORT or LONG.
std::optional<PictureHeader> tiffHeader(std::string_view bytes, ByteOrder order) {
    constexpr std::size_t kEntrySize = 12;
    constexpr std::uint32_t kWidthTag = 256;
    constexpr std::uint32_t kLengthTag = 257;
    constexpr std::uint32_t kShort = 3;
    constexpr std::uint32_t kLong = 4;
    const std::optional<std::uint32_t> directory = number(bytes, 4, 4, order);
    const std::optional<std::uint32_t> entries =
        directory ? number(bytes, *directory, 2, order) : std::nullopt;
    if (!entries) return std::nullopt;
    std::optional<std::int64_t> sides[2];
    for (std::size_t entry = std::size_t{*directory} + 2, i = 0; i < *entries; ++i, entry += kEntrySize) {
        const std::optional<std::uint32_t> tag = number(bytes, entry, 2, order);
        const std::optional<std::uint32_t> type = number(bytes, entry + 2, 2, order);
        if (!tag || !type) return std::nullopt;
        if (*tag != kWidthTag && *tag != kLengthTag) continue;
        std::optional<std::int64_t>& side = sides[*tag - kWidthTag];
        const bool single = number(bytes, entry + 4, 4, order) == 1u;
        if (side || !single || (*type != kShort && *type != kLong)) return std::nullopt;
        side = number(bytes, entry + 8, *type == kShort ? 2 : 4, order);
        if (!side) return std::nullopt;
    }
    return sized(PictureFormat::Tiff, sides[0], sides[1]);
}

std::optional<PictureHeader> compressedTextureHeader(std::string_view bytes) {
    return sized(PictureFormat::CompressedTexture, number(bytes, 4, 2, ByteOrder::Little),
                 number(bytes, 6, 2, ByteOrder::Little));
}

}  // namespace

std::optional<PictureHeader> readPictureHeader(std::string_view bytes) {
    if (bytes.starts_with(kPngSignature)) return pngHeader(bytes);
    if (bytes.starts_with(kJpegStart)) return jpegHeader(bytes);
    if (bytes.starts_with(kBmpStart)) return bmpHeader(bytes);
    if (bytes.starts_with(kTiffLittleStart)) return tiffHeader(bytes, ByteOrder::Little);
    if (bytes.starts_with(kTiffBigStart)) return tiffHeader(bytes, ByteOrder::Big);
    if (isCompressedTexture(bytes)) return compressedTextureHeader(bytes);
    return std::nullopt;
}

bool isPicture(std::string_view bytes) {
    return bytes.starts_with(kPngSignature) || bytes.starts_with(kJpegStart) ||
           bytes.starts_with(kBmpStart) || bytes.starts_with(kTiffLittleStart) ||
           bytes.starts_with(kTiffBigStart) || isCompressedTexture(bytes);
}

}  // namespace engine
