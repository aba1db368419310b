#include <fmt/core.h>
#include <jpeglib.h>

#include <csetjmp>
#include <utility>

#include "engine/render/detail/PictureDecoders.h"

namespace engine {
namespace {

/// Grey, colour, or four inks.
constexpr int kMostComponents = 4;
constexpr int kFourInks = 4;
/// A progressive or multi-scan picture keeps every coefficient, two bytes a sample, of every component.
constexpr long kCoefficientBytesAPixel = 2 * kMostComponents;
/// Huffman and quantisation tables, rows of samples and the decoder's own state.
constexpr long kWorkingBytes = 4 << 20;
/// Ten times the scans that a progressive picture is usually written in. Each scan passes over every block
/// of the picture, so a small file of thousands of them takes minutes to decode.
constexpr int kMostScans = 100;

/// The decoder's state and where it returns on an error. A plain C struct, as the decoder jumps out of its
/// calls: nothing that the jump skips may need destroying.
struct Reader {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    jpeg_progress_mgr progress{};
    std::jmp_buf failed{};
    char message[JMSG_LENGTH_MAX]{};
};

[[noreturn]] void fail(j_common_ptr info) {
    auto* reader = static_cast<Reader*>(info->client_data);
    (*info->err->format_message)(info, reader->message);
    std::longjmp(reader->failed, 1);
}

/// Called as the decoder reads, so that it stops at the first scan too many.
void countScans(j_common_ptr common) {
    const auto* info = reinterpret_cast<j_decompress_ptr>(common);
    if (info->input_scan_number <= kMostScans) return;
    auto* reader = static_cast<Reader*>(common->client_data);
    *fmt::format_to_n(reader->message, sizeof reader->message - 1, "it has more than {} scans", kMostScans)
         .out = '\0';
    std::longjmp(reader->failed, 1);
}

/// Warnings (a damaged stretch, missing rows that are left grey) do not stop the picture.
void ignore(j_common_ptr) {}

/// The frame header as the decoder reads it. False when it fails.
bool readHeader(Reader& reader, std::string_view bytes) {
    if (setjmp(reader.failed)) return false;
    jpeg_create_decompress(&reader.info);
    // Set after the creation, which clears it.
    reader.progress.progress_monitor = countScans;
    reader.info.progress = &reader.progress;
    jpeg_mem_src(&reader.info, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    jpeg_read_header(&reader.info, TRUE);
    return true;
}

/// Four bytes a pixel, rows from the top.
bool readPixels(Reader& reader, unsigned char* pixels, long memory) {
    if (setjmp(reader.failed)) return false;
    jpeg_decompress_struct& info = reader.info;
    info.out_color_space = info.num_components == kFourInks ? JCS_CMYK : JCS_EXT_RGBA;
    info.mem->max_memory_to_use = memory;
    jpeg_start_decompress(&info);
    const std::size_t rowBytes = std::size_t{4} * info.output_width;
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels + rowBytes * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    return true;
}

DecodedPicture stopped(std::string_view message) {
    return DecodedPicture::refused(fmt::format("the JPEG decoder stopped: {}", message));
}

}  // namespace

DecodedPicture decodeJpeg(std::string_view bytes, int maxSide) {
    Reader reader;
    reader.info.err = jpeg_std_error(&reader.errors);
    reader.info.client_data = &reader;
    reader.errors.error_exit = fail;
    reader.errors.output_message = ignore;
    DecodedPicture decoded = [&]() -> DecodedPicture {
        if (!readHeader(reader, bytes)) return stopped(reader.message);
        const jpeg_decompress_struct& info = reader.info;
        const long width = info.image_width;
        const long height = info.image_height;
        if (width > maxSide || height > maxSide) {
            return DecodedPicture::refused(
                fmt::format("its frame is {} by {} pixels, more than {} a side", width, height, maxSide));
        }
        if (info.num_components > kMostComponents) {
            return DecodedPicture::refused(fmt::format("its frame has {} components", info.num_components));
        }
        Image image = Image::filled(static_cast<int>(width), static_cast<int>(height), colors::kClear);
        const long memory = kCoefficientBytesAPixel * maxSide * maxSide + kWorkingBytes;
        if (!readPixels(reader, reinterpret_cast<unsigned char*>(image.pixels.data()), memory)) {
            return stopped(reader.message);
        }
        // Four inks are taken as they are stored, the last as alpha, as the pictures were always shown.
        if (info.out_color_space == JCS_CMYK) {
            for (Color& pixel : image.pixels) std::swap(pixel.r, pixel.b);
        }
        return {std::move(image), {}};
    }();
    jpeg_destroy_decompress(&reader.info);
    return decoded;
}

}  // namespace engine
