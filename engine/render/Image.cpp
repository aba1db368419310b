/*
 * Turns picture files into premultiplied RGBA pixels and writes such pixels back as PNG. The
 * centre is `Image::decode`: it reads the header, checks the sides, runs one decoder, compares the
 * result with the header, and only then sets the density and premultiplies. A decoder that fails
 * hands back a reason instead of pixels, and `decode` passes that on. The settings for compressed
 * textures are shared by the whole process and read during decoding without a lock, which is why
 * they are set before the first load.
 */
#include "engine/render/Image.h"

#include <SDL_image.h>
#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <memory>
#include <utility>

#include "engine/io/Files.h"
#include "engine/render/Brush.h"
#include "engine/render/detail/CompressedTexture.h"
#include "engine/render/detail/PictureDecoders.h"
#include "engine/render/detail/PictureHeader.h"

namespace engine {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
constexpr float kMinDensity = 1.0f / 16;
constexpr float kMaxDensity = 16;

CompressedTextureSettings compressedSettings;

// Fewer than four bytes give the value of those present. The cast stops bytes above 127 from being
// sign-extended: 00 00 01 82 gives 386.
std::size_t bigEndian32(std::string_view bytes) {
    std::size_t value = 0;
    for (char byte : bytes.substr(0, 4)) value = value << 8 | static_cast<std::uint8_t>(byte);
    return value;
}

/// The data of the first chunk of a PNG file whose type and data begin with `start`, after that.
std::string_view pngChunk(std::string_view bytes, std::string_view start) {
    constexpr std::size_t kFieldSize = 4;
    if (!bytes.starts_with(kPngSignature)) return {};
    // A chunk is a length, a type, the data and a checksum, so even one without data takes the
    // three fields of 4 bytes that the condition asks for.
    for (std::size_t at = kPngSignature.size(); at + 3 * kFieldSize <= bytes.size();) {
        const std::size_t length = bigEndian32(bytes.substr(at));
        // The length comes from the file and may run past its end; `substr` cuts the view there.
        const std::string_view chunk = bytes.substr(at + kFieldSize, kFieldSize + length);
        if (chunk.starts_with(start)) return chunk.substr(start.size());
        // A header chunk with 13 bytes of data takes 25, so the walk goes from offset 8 to 33.
        at += length + 3 * kFieldSize;
    }
    return {};
}

float densityOf(std::string_view bytes) {
    using namespace std::string_view_literals;
    // The `sv` suffix keeps the zero byte that ends the keyword. Without it the text would start
    // with that byte and no number would be read.
    const std::string_view text = pngChunk(bytes, "tEXtdensity\0"sv);
    float density = 1;
    // Without a readable number `density` keeps its 1. "2" gives 2, while "0.01" is below the
    // least density and gives 1, as does a NaN, which fails both comparisons.
    std::from_chars(text.data(), text.data() + text.size(), density);
    return density >= kMinDensity && density <= kMaxDensity ? density : 1;
}

/// The BMP decoder sets aside no more than the sides and depth of its header ask for, which the header
/// check holds.
DecodedPicture decodeBmp(std::string_view bytes) {
    // The stream reads `bytes` in place, so they must outlive it.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!stream) return DecodedPicture::refused(fmt::format("the BMP decoder stopped: {}", SDL_GetError()));
    Surface surface(IMG_LoadBMP_RW(stream), SDL_FreeSurface);
    SDL_RWclose(stream);
    // This format names the order of the bytes in memory, red first on any machine, which the cast
    // to `Color` below relies on. The conversion runs before `reset` frees the old surface, and a
    // failed one leaves null for the next check.
    if (surface && surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
    }
    if (!surface) return DecodedPicture::refused(fmt::format("the BMP decoder stopped: {}", SDL_GetError()));
    // Four-byte pixels leave no gap between the rows.
    const auto* first = static_cast<const Color*>(surface->pixels);
    return {Image{surface->w, surface->h, 1, {first, first + surface->w * surface->h}}, {}};
}

/// The decoder of the format that the header names, and no other.
DecodedPicture decodeCommonFormat(std::string_view bytes, const PictureHeader& header, int maxSide) {
    // A compressed texture never gets this far from `decode`, which unpacks it with the key
    // instead.
    switch (header.format) {
        case PictureFormat::Png: return decodePng(bytes, maxSide);
        case PictureFormat::Jpeg: return decodeJpeg(bytes, maxSide);
        case PictureFormat::Tiff: return decodeTiff(bytes, maxSide);
        case PictureFormat::Bmp: return decodeBmp(bytes);
        case PictureFormat::CompressedTexture: break;
    }
    return DecodedPicture::refused("it has no decoder");
}

// Works in place and must run just once for each picture: a second pass would darken every
// translucent pixel.
void premultiply(Image& image) {
    Color* const end = image.pixels.data() + image.pixels.size();
    for (Color* pixel = image.pixels.data(); pixel != end; ++pixel) {
        if (pixel->a == 255) continue;
        *pixel = pixel->a == 0 ? colors::kClear : premultiplied(*pixel);
    }
}

// Undoes the premultiplication, up to rounding: red 100 at alpha 128 becomes 100 * 255 / 128 =
// 199. Alpha 0 is left out because it would divide by zero. A channel above its alpha would pass
// 255, hence the `min`.
Color withStraightAlpha(Color color) {
    if (color.a == 0 || color.a == 255) return color;
    const auto restored = [&](int channel) {
        return static_cast<std::uint8_t>(std::min(255, channel * 255 / color.a));
    };
    return {restored(color.r), restored(color.g), restored(color.b), color.a};
}

}  // namespace

// `color` has straight alpha and is premultiplied here, once for all the pixels.
Image Image::filled(int width, int height, Color color) {
    return {width, height, 1,
            std::vector<Color>(static_cast<std::size_t>(width) * height, premultiplied(color))};
}

std::optional<Image> Image::decode(std::string_view bytes, int maxSide, std::string* refusal) {
    // Every failure leaves through here, so `refusal` is untouched on success.
    const auto refused = [&](std::string why) -> std::optional<Image> {
        if (refusal) *refusal = std::move(why);
        return std::nullopt;
    };
    // A caller can lower the limit but not raise it: 10000 still gives 8192.
    const int longest = std::min(maxSide, kMaxSide);
    const std::optional<PictureHeader> header = readPictureHeader(bytes);
    if (!header) {
        return refused(isPicture(bytes) ? "its header is cut short, damaged or names no size"
                                        : "it is no PNG, JPEG, BMP, TIFF or compressed texture");
    }
    if (header->longestSide() > longest) {
        return refused(fmt::format("its header declares {} by {} pixels, more than {} a side", header->width,
                                   header->height, longest));
    }
    const bool compressed = header->format == PictureFormat::CompressedTexture;
    DecodedPicture decoded;
    if (compressed) {
        decoded.image = unpackCompressedTexture(bytes, compressedSettings.key);
        if (!decoded.image) decoded.refusal = "its pixels are damaged or under another key";
    } else {
        decoded = decodeCommonFormat(bytes, *header, longest);
    }
    if (!decoded.image) return refused(std::move(decoded.refusal));
    Image& image = *decoded.image;
    // A header of 64 by 64 over pixels of 64 by 32 is refused, so the size that was checked is the
    // size that callers get.
    if (image.width != header->width || image.height != header->height) {
        return refused(fmt::format("it decodes to {} by {} pixels where its header declares {} by {}",
                                   image.width, image.height, header->width, header->height));
    }
    if (header->format == PictureFormat::Png) image.density = densityOf(bytes);
    // Compressed textures may be stored premultiplied already. Doing it again would take white at
    // alpha 128 from 128 down to about 64.
    if (!(compressed && compressedSettings.premultiplied)) premultiply(image);
    // The result is a member of a local, which a plain return would copy, pixels and all.
    return std::move(decoded.image);
}

// A file that cannot be read and one that is refused look the same here, since no `refusal` is
// passed on.
std::optional<Image> Image::load(const std::string& path, int maxSide) {
    const std::optional<std::string> bytes = files().read(path);
    return bytes ? decode(*bytes, maxSide) : std::nullopt;
}

void Image::setCompressedTextureSettings(const CompressedTextureSettings& settings) {
    compressedSettings = settings;
}

bool Image::savePng(const std::string& fullPath) const {
    // The surface borrows this memory instead of copying it, so the vector is declared first and
    // outlives it.
    std::vector<Color> straight(pixels.size());
    std::ranges::transform(pixels, straight.begin(), withStraightAlpha);
    const Surface surface(
        SDL_CreateRGBSurfaceWithFormatFrom(straight.data(), width, height, 32, width * int{sizeof(Color)},
                                           SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface);
    return surface && IMG_SavePNG(surface.get(), fullPath.c_str()) == 0;
}

// True for a picture without pixels.
bool Image::isOpaque() const {
    return std::ranges::all_of(pixels, [](Color pixel) { return pixel.a == 255; });
}

}  // namespace engine
