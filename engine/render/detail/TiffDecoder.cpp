#include <fmt/core.h>
#include <tiffio.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

#include "engine/render/detail/PictureDecoders.h"

namespace engine {
namespace {

/// Four samples of 16 bits: the most that a pixel of the pictures that are read needs.
constexpr std::uint64_t kMostBitsAPixel = 4 * 16;
constexpr std::uint64_t kMostBytesAPixel = kMostBitsAPixel / 8;
/// Room for the directory's own tags on a small limit.
constexpr std::uint64_t kLeastAllocation = 1 << 20;

/// How often over the decoder may read the file. Each tag that it keeps was read into memory of its own,
/// so many tags that name one long stretch of the file would otherwise cost that stretch many times.
constexpr std::uint64_t kReadsOfTheFile = 2;

/// The file in memory, and the decoder's first complaint.
struct Source {
    std::string_view bytes;
    std::uint64_t at = 0;
    std::string error;
    /// Bytes that the decoder may still read.
    std::uint64_t budget = 0;
};

tmsize_t readBytes(thandle_t handle, void* into, tmsize_t count) {
    auto* source = static_cast<Source*>(handle);
    if (count < 0 || source->at >= source->bytes.size()) return 0;
    if (static_cast<std::uint64_t>(count) > source->budget) {
        if (source->error.empty()) source->error = "it reads its bytes more than twice over";
        return 0;
    }
    source->budget -= count;
    const std::size_t read = std::min<std::uint64_t>(count, source->bytes.size() - source->at);
    std::memcpy(into, source->bytes.data() + source->at, read);
    source->at += read;
    return static_cast<tmsize_t>(read);
}

tmsize_t writeBytes(thandle_t, void*, tmsize_t) {
    return 0;
}

toff_t seek(thandle_t handle, toff_t offset, int whence) {
    auto* source = static_cast<Source*>(handle);
    const std::uint64_t from = whence == SEEK_CUR   ? source->at
                               : whence == SEEK_END ? source->bytes.size()
                                                    : 0;
    source->at = from + offset;
    return source->at;
}

int close(thandle_t) {
    return 0;
}

toff_t size(thandle_t handle) {
    return static_cast<Source*>(handle)->bytes.size();
}

int map(thandle_t, void**, toff_t*) {
    return 0;
}

void unmap(thandle_t, void*, toff_t) {}

int complain(TIFF*, void* handle, const char*, const char* format, va_list arguments) {
    auto* source = static_cast<Source*>(handle);
    if (source->error.empty()) {
        char message[256];
        std::vsnprintf(message, sizeof message, format, arguments);
        source->error = message;
    }
    return 1;
}

int hush(TIFF*, void*, const char*, const char*, va_list) {
    return 1;
}

/// Why the first directory would take more memory than a picture of `maxSide` a side, or nothing.
std::string excess(TIFF* tiff, std::uint32_t width, std::uint32_t height, int maxSide) {
    if (width < 1 || height < 1 || width > static_cast<std::uint32_t>(maxSide) ||
        height > static_cast<std::uint32_t>(maxSide)) {
        return fmt::format("its directory declares {} by {} pixels, more than {} a side", width, height,
                           maxSide);
    }
    std::uint16_t samples = 1;
    std::uint16_t bits = 1;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
    if (std::uint64_t{samples} * bits > kMostBitsAPixel) {
        return fmt::format("its pixels have {} samples of {} bits", samples, bits);
    }
    const std::uint64_t most = kMostBytesAPixel * maxSide * maxSide;
    const std::uint64_t block = TIFFIsTiled(tiff) ? TIFFTileSize64(tiff) : TIFFStripSize64(tiff);
    if (block == 0 || block > most) {
        return fmt::format("its {} take {} bytes each", TIFFIsTiled(tiff) ? "tiles" : "strips", block);
    }
    return {};
}

DecodedPicture stopped(std::string_view message) {
    if (message.empty()) return DecodedPicture::refused("the TIFF decoder stopped");
    return DecodedPicture::refused(fmt::format("the TIFF decoder stopped: {}", message));
}

}  // namespace

DecodedPicture decodeTiff(std::string_view bytes, int maxSide) {
    Source source{.bytes = bytes, .budget = kReadsOfTheFile * bytes.size() + kLeastAllocation};
    const std::unique_ptr<TIFFOpenOptions, decltype(&TIFFOpenOptionsFree)> options(TIFFOpenOptionsAlloc(),
                                                                                   TIFFOpenOptionsFree);
    if (!options) return DecodedPicture::refused("the decoder could not start");
    const std::uint64_t most = std::max(kLeastAllocation, kMostBytesAPixel * maxSide * maxSide);
    TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), static_cast<tmsize_t>(most));
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), complain, &source);
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), hush, &source);
    // Without mapping, every read goes through the bounds above.
    const std::unique_ptr<TIFF, decltype(&TIFFClose)> tiff(
        TIFFClientOpenExt("picture", "rm", &source, readBytes, writeBytes, seek, close, size, map, unmap,
                          options.get()),
        TIFFClose);
    if (!tiff) return stopped(source.error);

    std::uint32_t width = 0;
    std::uint32_t height = 0;
    TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height);
    if (std::string why = excess(tiff.get(), width, height, maxSide); !why.empty()) {
        return DecodedPicture::refused(std::move(why));
    }
    Image image = Image::filled(static_cast<int>(width), static_cast<int>(height), colors::kClear);
    // Stops at the first damaged strip or tile rather than show what is left of it.
    if (!TIFFReadRGBAImageOriented(tiff.get(), width, height,
                                   reinterpret_cast<std::uint32_t*>(image.pixels.data()), ORIENTATION_TOPLEFT,
                                   1)) {
        return stopped(source.error);
    }
    return {std::move(image), {}};
}

}  // namespace engine
