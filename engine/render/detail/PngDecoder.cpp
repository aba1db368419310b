#include <fmt/core.h>
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <utility>

#include "engine/render/detail/PictureDecoders.h"

namespace engine {
namespace {

constexpr std::size_t kSignatureSize = 8;
constexpr std::size_t kChunkHeaderSize = 8;
constexpr std::size_t kChunkCrcSize = 4;
constexpr std::size_t kChunkTypeSize = 4;
constexpr std::size_t kBytesAPixel = 4;

/// The ancillary chunks that shape the pixels as they are read here: the gamma of the file (gAMA, or sRGB),
/// the chromaticities (cHRM: damaged ones make libpng drop the file's gamma) and the bits that hold meaning
/// (sBIT, which sets the tables that take 16-bit samples to 8). The decoder skips every other one unread,
/// neither inflated nor checked: text, the background, and the colour profile, since pictures are drawn as
/// sRGB.
constexpr png_byte kChunksThatShapePixels[] = "cHRM\0gAMA\0sBIT\0sRGB";
constexpr int kChunksThatShapePixelsCount = 4;
/// A file holds one colour profile at most: a second one is damage, whether or not it is read.
constexpr std::string_view kColourProfileChunk = "iCCP";

/// The file in memory, and why the decoder stopped. A plain struct, as the decoder jumps out of its calls:
/// nothing that the jump skips may need destroying.
struct Source {
    const char* bytes = nullptr;
    std::size_t size = 0;
    std::size_t at = 0;
    /// Where the next chunk begins: its length must fit within the file before it is read.
    std::size_t nextChunk = kSignatureSize;
    int colourProfiles = 0;
    char message[128]{};
};

std::uint32_t bigEndian32(const char* bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value = value << 8 | static_cast<std::uint8_t>(bytes[i]);
    return value;
}

[[noreturn]] void fail(png_structp png, png_const_charp message) {
    auto* source = static_cast<Source*>(png_get_error_ptr(png));
    std::snprintf(source->message, sizeof source->message, "%s", message);
    png_longjmp(png, 1);
}

void ignore(png_structp, png_const_charp) {}

/// Refuses the chunk that begins at `source.at` before the decoder reads it or sets aside room for it: one
/// that runs past the end of the file, or a second colour profile.
void checkChunkHeader(png_structp png, Source& source) {
    const std::size_t length = bigEndian32(source.bytes + source.at);
    const std::size_t rest = source.size - source.at - kChunkHeaderSize;
    if (length > PNG_UINT_31_MAX || rest < kChunkCrcSize || length > rest - kChunkCrcSize) {
        png_error(png, "a chunk runs past the end of the file");
    }
    const std::string_view type(source.bytes + source.at + kChunkHeaderSize - kChunkTypeSize, kChunkTypeSize);
    if (type == kColourProfileChunk && ++source.colourProfiles > 1) {
        png_error(png, "it has more than one colour profile");
    }
    source.nextChunk += kChunkHeaderSize + length + kChunkCrcSize;
}

/// Reads only inside the file, and checks each chunk's header as it comes.
void readBytes(png_structp png, png_bytep into, std::size_t count) {
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    if (count > source->size - source->at) png_error(png, "the file ends inside a chunk");
    if (source->at == source->nextChunk && count >= kChunkHeaderSize) checkChunkHeader(png, *source);
    std::memcpy(into, source->bytes + source->at, count);
    source->at += count;
}

/// The header, and the reading set up for 8-bit RGBA as the simplified reader gives it, with the count of
/// passes. False when it fails.
bool readInfo(png_structp png, png_infop info, int maxSide, int& passes) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_user_limits(png, maxSide, maxSide);
    png_set_chunk_malloc_max(png, kBytesAPixel * maxSide * maxSide);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_AS_DEFAULT, kChunksThatShapePixels,
                                kChunksThatShapePixelsCount);
    png_read_info(png, info);

    const int type = png_get_color_type(png, info);
    const bool alpha = (type & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    png_set_expand(png);
    // 16-bit files are taken as sRGB too, and every one goes out as sRGB.
    png_set_alpha_mode(png, PNG_ALPHA_PNG, PNG_DEFAULT_sRGB);
    if (png_get_bit_depth(png, info) == 16) png_set_scale_16(png);
    if ((type & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
    if (!alpha) png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_alpha_mode(png, PNG_ALPHA_PNG, PNG_DEFAULT_sRGB);
    passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    return true;
}

/// Every pass into the rows from the top. The chunks after the pixels are left unread.
bool readRows(png_structp png, png_infop info, int passes, unsigned char* pixels) {
    if (setjmp(png_jmpbuf(png))) return false;
    const std::size_t rowBytes = kBytesAPixel * png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    for (int pass = 0; pass < passes; ++pass) {
        for (png_uint_32 y = 0; y < height; ++y) png_read_row(png, pixels + rowBytes * y, nullptr);
    }
    return true;
}

DecodedPicture stopped(std::string_view message) {
    return DecodedPicture::refused(fmt::format("the PNG decoder stopped: {}", message));
}

}  // namespace

DecodedPicture decodePng(std::string_view bytes, int maxSide) {
    Source source{.bytes = bytes.data(), .size = bytes.size()};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, fail, ignore);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return DecodedPicture::refused("the decoder could not start");
    }
    png_set_read_fn(png, &source, readBytes);
    DecodedPicture decoded = [&]() -> DecodedPicture {
        int passes = 1;
        if (!readInfo(png, info, maxSide, passes)) return stopped(source.message);
        const png_uint_32 width = png_get_image_width(png, info);
        const png_uint_32 height = png_get_image_height(png, info);
        if (png_get_rowbytes(png, info) != kBytesAPixel * width) {
            return DecodedPicture::refused("its pixels are not read as 8-bit RGBA");
        }
        Image image = Image::filled(static_cast<int>(width), static_cast<int>(height), colors::kClear);
        if (!readRows(png, info, passes, reinterpret_cast<unsigned char*>(image.pixels.data()))) {
            return stopped(source.message);
        }
        return {std::move(image), {}};
    }();
    png_destroy_read_struct(&png, &info, nullptr);
    return decoded;
}

}  // namespace engine
