#include "engine/render/Image.h"

#include <SDL_image.h>
#include <png.h>

#include <algorithm>
#include <charconv>
#include <memory>
#include <mutex>

#include "engine/io/Files.h"
#include "engine/render/Brush.h"
#include "engine/render/detail/CompressedTexture.h"
#include "engine/render/detail/PictureHeader.h"

namespace engine {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
constexpr float kMinDensity = 1.0f / 16;
constexpr float kMaxDensity = 16;

CompressedTextureSettings compressedSettings;

std::size_t bigEndian32(std::string_view bytes) {
    std::size_t value = 0;
    for (char byte : bytes.substr(0, 4)) value = value << 8 | static_cast<std::uint8_t>(byte);
    return value;
}

/// The data of the first chunk of a PNG file whose type and data begin with `start`, after that.
std::string_view pngChunk(std::string_view bytes, std::string_view start) {
    constexpr std::size_t kFieldSize = 4;
    if (!bytes.starts_with(kPngSignature)) return {};
    for (std::size_t at = kPngSignature.size(); at + 3 * kFieldSize <= bytes.size();) {
        const std::size_t length = bigEndian32(bytes.substr(at));
        const std::string_view chunk = bytes.substr(at + kFieldSize, kFieldSize + length);
        if (chunk.starts_with(start)) return chunk.substr(start.size());
        at += length + 3 * kFieldSize;
    }
    return {};
}

float densityOf(std::string_view bytes) {
    using namespace std::string_view_literals;
    const std::string_view text = pngChunk(bytes, "tEXtdensity\0"sv);
    float density = 1;
    std::from_chars(text.data(), text.data() + text.size(), density);
    return density >= kMinDensity && density <= kMaxDensity ? density : 1;
}

/// Straight into the image: sheets are decoded side by side, and a copy of each would double their memory.
std::optional<Image> decodePng(std::string_view bytes, const PictureHeader& header) {
    png_image png{.version = PNG_IMAGE_VERSION};
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) return std::nullopt;
    if (png.width != static_cast<png_uint_32>(header.width) ||
        png.height != static_cast<png_uint_32>(header.height)) {
        png_image_free(&png);
        return std::nullopt;
    }
    png.format = PNG_FORMAT_RGBA;
    png.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    Image image = Image::filled(header.width, header.height, colors::kClear);
    image.density = densityOf(bytes);
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) return std::nullopt;
    return image;
}

/// The decoder of the format that the header names, and no other.
SDL_Surface* loadSurface(SDL_RWops* stream, PictureFormat format) {
    switch (format) {
        case PictureFormat::Jpeg: return IMG_LoadJPG_RW(stream);
        case PictureFormat::Bmp: return IMG_LoadBMP_RW(stream);
        case PictureFormat::Tiff: return IMG_LoadTIF_RW(stream);
        default: return nullptr;
    }
}

Surface decodeSurface(std::string_view bytes, const PictureHeader& header) {
    // The decoders count their users without a lock unless they are started beforehand.
    static std::once_flag started;
    std::call_once(started, [] { IMG_Init(IMG_INIT_JPG | IMG_INIT_TIF); });

    Surface surface(nullptr, SDL_FreeSurface);
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!stream) return surface;
    surface.reset(loadSurface(stream, header.format));
    SDL_RWclose(stream);
    if (surface && (surface->w != header.width || surface->h != header.height)) surface.reset();
    if (surface && surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
    }
    return surface;
}

std::optional<Image> decodeCommonFormat(std::string_view bytes, const PictureHeader& header) {
    if (header.format == PictureFormat::Png) return decodePng(bytes, header);
    const Surface surface = decodeSurface(bytes, header);
    if (!surface) return std::nullopt;
    // Four-byte pixels leave no gap between the rows.
    const auto* first = static_cast<const Color*>(surface->pixels);
    return Image{surface->w, surface->h, 1, {first, first + surface->w * surface->h}};
}

void premultiply(Image& image) {
    Color* const end = image.pixels.data() + image.pixels.size();
    for (Color* pixel = image.pixels.data(); pixel != end; ++pixel) {
        if (pixel->a == 255) continue;
        *pixel = pixel->a == 0 ? colors::kClear : premultiplied(*pixel);
    }
}

Color withStraightAlpha(Color color) {
    if (color.a == 0 || color.a == 255) return color;
    const auto restored = [&](int channel) {
        return static_cast<std::uint8_t>(std::min(255, channel * 255 / color.a));
    };
    return {restored(color.r), restored(color.g), restored(color.b), color.a};
}

}  // namespace

Image Image::filled(int width, int height, Color color) {
    return {width, height, 1,
            std::vector<Color>(static_cast<std::size_t>(width) * height, premultiplied(color))};
}

std::optional<Image> Image::decode(std::string_view bytes, int maxSide) {
    const std::optional<PictureHeader> header = readPictureHeader(bytes);
    if (!header || header->longestSide() > std::min(maxSide, kMaxSide)) return std::nullopt;
    const bool compressed = header->format == PictureFormat::CompressedTexture;
    std::optional<Image> image = compressed ? unpackCompressedTexture(bytes, compressedSettings.key)
                                            : decodeCommonFormat(bytes, *header);
    if (image && !(compressed && compressedSettings.premultiplied)) premultiply(*image);
    return image;
}

std::optional<Image> Image::load(const std::string& path, int maxSide) {
    const std::optional<std::string> bytes = files().read(path);
    return bytes ? decode(*bytes, maxSide) : std::nullopt;
}

void Image::setCompressedTextureSettings(const CompressedTextureSettings& settings) {
    compressedSettings = settings;
}

bool Image::savePng(const std::string& fullPath) const {
    std::vector<Color> straight(pixels.size());
    std::ranges::transform(pixels, straight.begin(), withStraightAlpha);
    const Surface surface(
        SDL_CreateRGBSurfaceWithFormatFrom(straight.data(), width, height, 32, width * int{sizeof(Color)},
                                           SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface);
    return surface && IMG_SavePNG(surface.get(), fullPath.c_str()) == 0;
}

bool Image::isOpaque() const {
    return std::ranges::all_of(pixels, [](Color pixel) { return pixel.a == 255; });
}

}  // namespace engine
