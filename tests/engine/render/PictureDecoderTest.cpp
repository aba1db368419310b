/*
 * Checks decodePng, decodeJpeg and decodeTiff pixel for pixel against reference readers: libpng's
 * simplified reader for PNG, SDL_image for JPEG and TIFF. One test walks the packaged PNG files;
 * the other re-encodes a single packaged picture in many layouts with the helpers here. In both,
 * the same encoded bytes go to the decoder and to the reference, and expectSame compares the
 * results. The source picture is never the expected value, so lossy or reinterpreted encodings can
 * still be compared exactly.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <png.h>
#include <tiffio.h>

#include <cstring>
#include <filesystem>

#include "engine/io/Files.h"
#include "engine/render/detail/PictureDecoders.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/Screen.h"

namespace engine {
namespace {

/// The pixels as the general picture loader gives them, turned to RGBA, with straight alpha.
std::optional<Image> loadedBySdl(std::string_view bytes) {
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 hands the stream to IMG_Load_RW, which closes it on failure too, so neither path below
    // closes it.
    SDL_Surface* loaded = IMG_Load_RW(stream, 1);
    if (!loaded) return std::nullopt;
    // RGBA32 names a byte order, not a packed integer layout: R, G, B, A in memory on hosts of
    // either endianness, which lets the pixels be read as Color.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    const auto* first = static_cast<const Color*>(surface->pixels);
    // The pixels are copied as one run, which holds because rows of four-byte pixels need no
    // padding. The copy must come before the surface is freed.
    Image image{surface->w, surface->h, 1, {first, first + surface->w * surface->h}};
    SDL_FreeSurface(surface);
    return image;
}

/// The pixels as libpng's simplified reader gives them in 8-bit RGBA.
std::optional<Image> loadedBySimpleReader(std::string_view bytes) {
    png_image png{.version = PNG_IMAGE_VERSION};
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) return std::nullopt;
    png.format = PNG_FORMAT_RGBA;
    // Has 16-bit files without gamma information taken as sRGB rather than linear. It is set after
    // the begin call because that call resets the structure.
    png.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    Image image = Image::filled(static_cast<int>(png.width), static_cast<int>(png.height), colors::kClear);
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) return std::nullopt;
    return image;
}

Image packaged(const std::string& name) {
    return loadedBySimpleReader(files().read(name).value()).value();
}

// Encodes in two passes: the first only measures, the second writes into a buffer of that size.
// The colormap may be null for formats without a palette.
std::string written(png_image png, const void* pixels, const void* colormap) {
    png_alloc_size_t size = 0;
    png_image_write_get_memory_size(png, size, 0, pixels, 0, colormap);
    std::string file(size, '\0');
    EXPECT_TRUE(png_image_write_to_memory(&png, file.data(), &size, 0, pixels, 0, colormap));
    file.resize(size);
    return file;
}

/// The picture in `format`, into which the simplified reader turns it first.
std::string pngOf(const Image& image, png_uint_32 format) {
    png_image png{.version = PNG_IMAGE_VERSION};
    png.width = image.width;
    png.height = image.height;
    png.format = PNG_FORMAT_RGBA;
    const std::string rgba = written(png, image.pixels.data(), nullptr);
    png_image reader{.version = PNG_IMAGE_VERSION};
    png_image_begin_read_from_memory(&reader, rgba.data(), rgba.size());
    // Setting the format after the header is read asks for a conversion. The two buffer sizes
    // below depend on it, so it must come first.
    reader.format = format;
    // The size is in bytes, so a 16-bit linear RGBA pixel takes 8. The zeroed buffer also matters:
    // with no background given, formats that drop alpha are composited onto black.
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(reader));
    std::vector<png_byte> colormap(PNG_IMAGE_COLORMAP_SIZE(reader));
    EXPECT_TRUE(png_image_finish_read(&reader, nullptr, pixels.data(), 0, colormap.data()));
    // The reader is reused as the description for writing, since it now holds the size, the format
    // and the number of palette entries.
    return written(reader, pixels.data(), colormap.data());
}

/// Interlaced, with a gamma of 1.8.
std::string interlacedPngOf(const Image& image) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::string file;
    const auto append = [](png_structp png, png_bytep data, std::size_t size) {
        static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), size);
    };
    png_set_write_fn(png, &file, append, nullptr);
    png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_ADAM7,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // The file stores the encoding exponent, about 0.556. It must be set before png_write_info,
    // which writes the chunk out.
    png_set_gAMA(png, info, 1 / 1.8);
    png_write_info(png, info);
    std::vector<png_bytep> rows(image.height);
    for (int y = 0; y < image.height; ++y) {
        // libpng wants mutable row pointers but only reads through them when writing.
        rows[y] = reinterpret_cast<png_bytep>(const_cast<Color*>(&image.pixels[y * image.width]));
    }
    // Interlacing goes over the picture in seven passes, so all the rows have to be at hand at
    // once.
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return file;
}

// Inks stores the RGBA bytes unchanged as CMYK, so its colours don't resemble the picture; only
// the agreement of the two readers counts. The numeric values appear in the failure messages.
enum class JpegKind { Colour, Progressive, Grey, Inks };

std::string jpegOf(const Image& image, JpegKind kind) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* output = nullptr;
    unsigned long size = 0;
    // With a null output pointer the library allocates the buffer and grows it as needed; the
    // caller releases it with free. The pointer and size are final only after
    // jpeg_finish_compress.
    jpeg_mem_dest(&info, &output, &size);
    info.image_width = image.width;
    info.image_height = image.height;
    info.input_components = kind == JpegKind::Grey ? 1 : 4;
    info.in_color_space = kind == JpegKind::Grey   ? JCS_GRAYSCALE
                          : kind == JpegKind::Inks ? JCS_CMYK
                                                   : JCS_EXT_RGBA;
    // Derives the stored colour space from in_color_space, so that is set before. It also clears
    // any scan script, so the progressive setup has to follow.
    jpeg_set_defaults(&info);
    if (kind == JpegKind::Progressive) jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    // Sized for four components; grey fills only the first quarter and takes the green channel as
    // its brightness.
    std::vector<unsigned char> row(4 * image.width);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const Color pixel = image.at(x, y);
            if (kind == JpegKind::Grey) {
                row[x] = pixel.g;
            } else {
                std::memcpy(&row[4 * x], &pixel, 4);
            }
        }
        JSAMPROW rows = row.data();
        jpeg_write_scanlines(&info, &rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string file(reinterpret_cast<const char*>(output), size);
    std::free(output);
    return file;
}

enum class TiffKind { AlphaInStrips, AssociatedAlphaInTiles, Colour16FromTheBottom, Grey };

// Writes the picture to `path`, replacing what was there, and returns the file's bytes. The kind
// picks the sample count, depth, compression, row order and strips or tiles.
std::string tiffOf(const Image& image, TiffKind kind, const std::string& path) {
    TIFF* tiff = TIFFOpen(path.c_str(), "w");
    const bool grey = kind == TiffKind::Grey;
    const bool alpha = kind == TiffKind::AlphaInStrips || kind == TiffKind::AssociatedAlphaInTiles;
    const bool wide = kind == TiffKind::Colour16FromTheBottom;
    const std::uint16_t samples = grey ? 1 : alpha ? 4 : 3;
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, image.width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, image.height);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, samples);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, wide ? 16 : 8);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, grey ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, wide ? COMPRESSION_LZW : COMPRESSION_ADOBE_DEFLATE);
    TIFFSetField(tiff, TIFFTAG_ORIENTATION, wide ? ORIENTATION_BOTLEFT : ORIENTATION_TOPLEFT);
    if (alpha) {
        // Only this tag tells the two alpha kinds' samples apart: the values written are the same,
        // so the difference lies in how a reader treats alpha.
        const std::uint16_t extra =
            kind == TiffKind::AlphaInStrips ? EXTRASAMPLE_UNASSALPHA : EXTRASAMPLE_ASSOCALPHA;
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &extra);
    }
    const auto sample = [&](int x, int y, int channel) -> std::uint16_t {
        const Color pixel = image.at(x, y);
        // Indexing from r relies on Color holding r, g, b and a as consecutive bytes.
        const std::uint8_t value = grey ? pixel.g : (&pixel.r)[channel];
        // Multiplying by 257 repeats the byte: 128 becomes 0x8080. Adding the column, as in 0x8085
        // at x = 5, makes the low byte differ from the high one, so the way 16 bits are reduced to
        // 8 shows in the result.
        return wide ? static_cast<std::uint16_t>(value * 257 + (x & 0xff)) : value;
    };
    const int bytes = wide ? 2 : 1;
    // Fills a block of interleaved samples whose top left corner is at x0, y0 in the picture. Both
    // a whole tile and a single row go through it.
    const auto fill = [&](std::vector<std::uint8_t>& into, int x0, int y0, int width, int rows) {
        for (int y = 0; y < rows; ++y) {
            for (int x = 0; x < width; ++x) {
                for (int channel = 0; channel < samples; ++channel) {
                    // Tiles at the right and bottom edges are still full size. For a picture 40
                    // wide, the tile at x0 = 32 takes 8 columns from it and pads the other 24 with
                    // zeros.
                    const bool inside = x0 + x < image.width && y0 + y < image.height;
                    const std::uint16_t value = inside ? sample(x0 + x, y0 + y, channel) : 0;
                    // For 8-bit samples this copies the first byte of `value`, which is the low
                    // one on little-endian hosts. In a 32-wide tile of 4 channels, row 1, column
                    // 2, channel 3 lands at (34 * 4 + 3) * 1 = 139.
                    std::memcpy(&into[((y * width + x) * samples + channel) * bytes], &value, bytes);
                }
            }
        }
    };
    if (kind == TiffKind::AssociatedAlphaInTiles) {
        constexpr int kTile = 32;
        TIFFSetField(tiff, TIFFTAG_TILEWIDTH, kTile);
        TIFFSetField(tiff, TIFFTAG_TILELENGTH, kTile);
        std::vector<std::uint8_t> tile(kTile * kTile * samples * bytes);
        for (int y = 0; y < image.height; y += kTile) {
            for (int x = 0; x < image.width; x += kTile) {
                fill(tile, x, y, kTile, kTile);
                TIFFWriteTile(tiff, tile.data(), x, y, 0, 0);
            }
        }
    } else {
        // A picture taller than 16 rows is split over several strips.
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 16);
        std::vector<std::uint8_t> row(image.width * samples * bytes);
        for (int y = 0; y < image.height; ++y) {
            // From the bottom, the first row written is the last one shown.
            fill(row, 0, wide ? image.height - 1 - y : y, image.width, 1);
            TIFFWriteScanline(tiff, row.data(), y, 0);
        }
    }
    // Closing flushes the pending data and the directory, so the file can be read back only after
    // this.
    TIFFClose(tiff);
    return files().read(path).value();
}

void expectSame(const std::optional<Image>& ours, const std::optional<Image>& theirs,
                const std::string& what) {
    // A picture that both readers reject fails here instead of passing as equal. ASSERT leaves
    // only this helper, so the calling test goes on to its next picture.
    ASSERT_TRUE(theirs) << what;
    ASSERT_TRUE(ours) << what;
    EXPECT_EQ(ours->width, theirs->width) << what;
    EXPECT_EQ(ours->height, theirs->height) << what;
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing both pixel arrays.
    EXPECT_TRUE(ours->pixels == theirs->pixels) << what;
}

TEST(PictureDecoders, GiveThePixelsOfTheLoadersBeforeThemForEveryPackagedPicture) {
    test::useAssets();
    // The known icon serves to locate the directory that the walk starts from.
    const std::filesystem::path assets = std::filesystem::path(files().find("icon.png")).parent_path();
    int pictures = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(assets)) {
        if (entry.path().extension() != ".png") continue;
        const std::string bytes = files().read(entry.path().string()).value();
        expectSame(decodePng(bytes, Image::kMaxSide).image, loadedBySimpleReader(bytes), entry.path());
        ++pictures;
    }
    // Guards against passing without having compared anything, should the walk find few or no
    // pictures.
    EXPECT_GT(pictures, 10);
}

TEST(PictureDecoders, GiveThePixelsOfTheLoadersBeforeThemInEveryLayout) {
    test::useAssets();
    const test::ScratchDirectory scratch;
    const Image picture = packaged("icon.png");
    const std::pair<const char*, png_uint_32> pngs[] = {
        {"colour", PNG_FORMAT_RGB},
        {"grey", PNG_FORMAT_GRAY},
        {"grey and alpha", PNG_FORMAT_GA},
        {"16-bit linear colour and alpha", PNG_FORMAT_LINEAR_RGB_ALPHA},
        {"16-bit linear grey", PNG_FORMAT_LINEAR_Y},
        {"a palette with alpha", PNG_FORMAT_RGBA_COLORMAP},
    };
    for (const auto& [what, format] : pngs) {
        const std::string file = pngOf(picture, format);
        expectSame(decodePng(file, 256).image, loadedBySimpleReader(file), std::string("PNG in ") + what);
    }
    const std::string interlaced = interlacedPngOf(picture);
    expectSame(decodePng(interlaced, 256).image, loadedBySimpleReader(interlaced), "PNG interlaced");
    for (const JpegKind kind : {JpegKind::Colour, JpegKind::Progressive, JpegKind::Grey, JpegKind::Inks}) {
        const std::string file = jpegOf(picture, kind);
        // The number is the enum's position: "JPEG 2" is Grey.
        expectSame(decodeJpeg(file, 256).image, loadedBySdl(file), "JPEG " + std::to_string(int(kind)));
    }
    for (const TiffKind kind : {TiffKind::AlphaInStrips, TiffKind::AssociatedAlphaInTiles,
                                TiffKind::Colour16FromTheBottom, TiffKind::Grey}) {
        // Each kind overwrites the same scratch file; the bytes are already in memory when the
        // next one is written.
        const std::string file = tiffOf(picture, kind, scratch.path("picture.tiff"));
        expectSame(decodeTiff(file, 256).image, loadedBySdl(file), "TIFF " + std::to_string(int(kind)));
    }
}

}  // namespace
}  // namespace engine
