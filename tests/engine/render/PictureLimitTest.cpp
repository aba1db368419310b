/*
 * Checks that pictures too large or too costly are refused with a reason, and that the refusal
 * itself costs little memory. Small crafted files, some altered by patched(), go to Image::decode
 * with a limit on their sides. The cost is seen in two ways: peakKib() is read before and after,
 * and withRoomFor() bounds the address space so that a large allocation fails. The later tests go
 * through the texture cache, where the limit belongs to a directory, and read the reasons from the
 * log. A watcher put on the log refers to the test's own variables, so it is taken off before they
 * go.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/render/Image.h"
#include "engine/render/ParticleSettings.h"
#include "engine/render/TextureCache.h"
#include "engine/render/detail/PictureDecoders.h"
#include "tests/support/PictureFiles.h"
#include "tests/support/Screen.h"
#include "tests/support/Ticks.h"

namespace engine {
namespace {

using namespace test;

constexpr PictureFile kEveryFile[] = {PictureFile::Png,
                                      PictureFile::Jpeg,
                                      PictureFile::Bmp,
                                      PictureFile::BmpTopDown,
                                      PictureFile::TiffLittleEndian,
                                      PictureFile::TiffBigEndian};
constexpr Color kGrey{128, 128, 128};

/// The most memory that the process has held at once, in KiB.
long peakKib() {
    // The mark never falls while the process lives. The difference of two readings is therefore
    // growth past the highest point so far, and memory that was freed before the second reading
    // still counts.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

/// Runs `work` with room for only `bytes` more of address space, so that a decoder which sets more aside
/// fails. The address sanitizer's shadow takes terabytes of it: there, `work` runs without the bound.
template <typename Work>
void withRoomFor([[maybe_unused]] std::size_t bytes, Work work) {
    rlimit before{};
    getrlimit(RLIMIT_AS, &before);
#ifndef __SANITIZE_ADDRESS__
    // The first number in statm is the size of the address space in pages. The limit covers what
    // is mapped already, so the room is added on top of that size. Only the soft limit is lowered:
    // the hard one stays as it was, which lets the process raise the soft one again afterwards.
    std::size_t pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    rlimit bound = before;
    bound.rlim_cur = pages * sysconf(_SC_PAGESIZE) + bytes;
    // A failed assertion returns from this function, so `work` does not run at all without its
    // bound.
    ASSERT_EQ(setrlimit(RLIMIT_AS, &bound), 0);
#endif
    work();
    setrlimit(RLIMIT_AS, &before);
}

// Overwrites bytes in a copy: the length stays the same and the caller's file is left alone, as
// long as the bytes fit within it. A plain literal ends at its first zero byte, so callers whose
// bytes hold a zero pass a std::string with its length.
std::string patched(std::string file, std::size_t at, std::string_view bytes) {
    return file.replace(at, bytes.size(), bytes);
}

TEST(PictureLimits, EveryFormatIsDecodedUpToItsLimitAndRefusedPastIt) {
    for (const PictureFile kind : kEveryFile) {
        const std::string file = pictureFile(kind, 16, 8);
        // The limit is inclusive and holds for the longer side: 16 by 8 passes at 16 and fails at
        // 15. The pixel at (15, 7) is the last of the last row, so a picture decoded only in part
        // would show there.
        const std::optional<Image> image = Image::decode(file, 16);
        ASSERT_TRUE(image) << nameOf(kind);
        EXPECT_EQ(image->width, 16) << nameOf(kind);
        EXPECT_EQ(image->height, 8) << nameOf(kind);
        EXPECT_EQ(image->at(15, 7), kGrey) << nameOf(kind);
        EXPECT_FALSE(Image::decode(file, 15)) << nameOf(kind);
    }

    // Two pixels, under the key {1, 2, 3, 4}.
    const std::string_view compressed(
        "VZTX\x02\x00\x01\x00"
        "\x39\x37\x6c\x6a\xb2\xbd\x9e\xf7\xbc\x19\xec\x1c\xa7\x6b\x0e\xef",
        24);
    Image::setCompressedTextureSettings({.key = {1, 2, 3, 4}});
    EXPECT_TRUE(Image::decode(compressed, 2));
    EXPECT_FALSE(Image::decode(compressed, 1));
}

// At four bytes a pixel, 30000 by 30000 would take about 3.6 GB, against an allowance of 32 MiB.
// Setting the pixels aside and filling them before the check would go far past it.
TEST(PictureLimits, AVastPictureIsRefusedBeforeItTakesMemory) {
    constexpr long kAllowanceKib = 32 << 10;
    const long before = peakKib();
    for (const PictureFile kind : kEveryFile) {
        // A PNG's header was read already, but only against the largest side there is.
        const int side = kind == PictureFile::Png ? Image::kMaxSide : 30000;
        const std::string file = pictureFile(kind, side, side);
        // The files are made after the first reading of the peak, so they must be tiny or they
        // would use up the allowance themselves.
        EXPECT_LT(file.size(), 200u) << nameOf(kind);
        EXPECT_FALSE(Image::decode(file, 1024)) << nameOf(kind);
    }
    // 65535 is the largest side that a JPEG's 16-bit fields can state. No limit is passed here, so
    // the default one has to refuse it.
    EXPECT_FALSE(Image::decode(pictureFile(PictureFile::Jpeg, 65535, 65535)));
    EXPECT_LT(peakKib() - before, kAllowanceKib);
}

TEST(PictureLimits, AFileThatADecoderReadsOtherwiseThanItsHeaderCostsNoMoreThanAPictureOfTheLimit) {
    // A picture of the limit takes 1024 * 1024 * 4 bytes, or 4 MiB. The room of 40 MiB leaves a
    // decoder space to work in, but none for the sizes that these files claim.
    constexpr std::size_t kRoom = 40 << 20;
    constexpr int kLimit = 1024;
    const std::string jpeg = hostileFile(HostileFile::Jpeg);
    const std::pair<std::string, std::string> refusals[] = {
        {jpeg, "its header declares 30000 by 30000 pixels, more than 1024 a side"},
        {hostileFile(HostileFile::Png), "the PNG decoder stopped: a chunk runs past the end of the file"},
        {hostileFile(HostileFile::Tiff), "its pixels have 65535 samples of 16 bits"},
    };
    // Read after the hostile files are built, so that building them is not counted.
    const long before = peakKib();
    withRoomFor(kRoom, [&] {
        for (const auto& [file, refusal] : refusals) {
            std::string why;
            EXPECT_FALSE(Image::decode(file, kLimit, &why)) << refusal;
            EXPECT_EQ(why, refusal);
        }
        // The decoder holds the limit by itself, whatever the header check found.
        EXPECT_EQ(decodeJpeg(jpeg, kLimit).refusal,
                  "its frame is 30000 by 30000 pixels, more than 1024 a side");
        // The room holds a picture of the limit.
        EXPECT_TRUE(Image::decode(pictureFile(PictureFile::Jpeg, kLimit, kLimit), kLimit));
    });
    // The same 40 MiB, as 40960 KiB. This check still counts where the address sanitizer keeps
    // withRoomFor() from setting its bound.
    EXPECT_LT(peakKib() - before, long{kRoom >> 10});
}

TEST(PictureLimits, ManyTagsOverOneStretchOfATiffCostNoMoreThanTheFileItself) {
    // Each tag would be read into memory of its own: 100 MiB from a file of one.
    constexpr long kAllowanceKib = 40 << 10;
    const std::string file = hostileFile(HostileFile::TiffOfManyTags);
    const long before = peakKib();
    // The result is left unused on purpose: the file may be decoded or refused, and the test is
    // about the cost alone.
    Image::decode(file, 1024);
    EXPECT_LT(peakKib() - before, kAllowanceKib);
}

TEST(PictureLimits, APngIsDecodedWithoutInflatingItsColourProfileAndRefusedWithTwo) {
    // Inflated, the profile would fill 64 MiB, which the largest picture allows.
    constexpr int kProfileMebibytes = 64;
    constexpr long kAllowanceKib = 8 << 10;
    const std::string file = pngWithProfiles(1, kProfileMebibytes);
    const long before = peakKib();
    const std::optional<Image> image = Image::decode(file);
    // Checked before the picture itself, so that the cost is reported even when decoding fails and
    // the assertion below ends the test.
    EXPECT_LT(peakKib() - before, kAllowanceKib);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 16);
    EXPECT_EQ(image->height, 12);
    EXPECT_EQ(image->at(15, 11), kGrey);

    std::string why;
    EXPECT_FALSE(Image::decode(pngWithProfiles(2, 1), 1024, &why));
    EXPECT_EQ(why, "the PNG decoder stopped: it has more than one colour profile");
}

TEST(PictureLimits, AJpegOfMoreScansThanAPictureIsWrittenInIsRefused) {
    std::string why;
    EXPECT_FALSE(Image::decode(hostileFile(HostileFile::JpegOfManyScans), 1024, &why));
    EXPECT_EQ(why, "the JPEG decoder stopped: it has more than 100 scans");
}

// Each file claims more than it holds, in a header field that a decoder might take as a size to
// allocate. It may be decoded or refused, but it must do so within the room.
TEST(PictureLimits, ABmpOrCompressedTextureSetsAsideNoMoreThanItsHeaderAllows) {
    constexpr std::size_t kRoom = 40 << 20;
    constexpr int kLimit = 1024;
    const std::string bmp = pictureFile(PictureFile::Bmp, kLimit, kLimit);
    // A BMP stores its numbers with the low byte first. Offset 28 holds the bits per pixel, 30 the
    // compression, 46 the number of palette colours, 14 the size of the info header, 10 the start
    // of the pixels and 34 the size of the image. A palette count of four 0xff bytes is 2^32 - 1.
    const std::string eightBits = patched(bmp, 28, "\x08");
    const std::string all(4, '\xff');
    const std::pair<const char*, std::string> files[] = {
        {"a palette of 2^32 colours", patched(eightBits, 46, all)},
        {"run-length pixels that run on", patched(eightBits, 30, "\x01") + std::string(64, '\xff')},
        {"masks of 32-bit pixels", patched(patched(bmp, 28, "\x20"), 30, "\x03") + std::string(64, '\xff')},
        {"an info header of 2 GiB", patched(bmp, 14, std::string("\xf0\xff\xff\x7f", 4))},
        {"pixels 4 GiB on", patched(bmp, 10, all)},
        {"an image of 4 GiB", patched(bmp, 34, all)},
        {"a compressed texture of damaged pixels",
         std::string("VZTX\x00\x04\x00\x04", 8) + std::string(4096, '\x5a')},
    };
    withRoomFor(kRoom, [&] {
        for (const auto& [what, file] : files) {
            std::string why;
            const std::optional<Image> image = Image::decode(file, kLimit, &why);
            if (image) {
                EXPECT_EQ(image->pixels.size(), std::size_t{kLimit} * kLimit) << what;
            }
            // A reason that speaks of memory would mean that an allocation ran into the bound
            // instead of being turned down beforehand.
            EXPECT_EQ(why.find("memory"), std::string::npos) << what << ": " << why;
        }
    });
}

TEST(PictureLimits, AHeaderThatIsCutShortOrNamesNoSizeIsRefused) {
    for (const PictureFile kind : kEveryFile) {
        const std::string file = pictureFile(kind, 16, 8);
        // Past the header, a decoder may make do with missing pixels.
        for (std::size_t length = 0; length < file.size(); ++length) {
            const std::optional<Image> image = Image::decode(file.substr(0, length));
            // In a PNG the signature takes 8 bytes, the chunk's length and type 8 more, and the
            // width and height another 8, which makes 24. A file cut to 23 bytes must be refused.
            // From 24 on either answer passes, but each length is still decoded, so a crash would
            // show.
            EXPECT_TRUE(length >= 24 || !image) << nameOf(kind) << " cut to " << length;
        }
    }
    const std::string jpeg = pictureFile(PictureFile::Jpeg, 16, 8);
    const std::string bmp = pictureFile(PictureFile::Bmp, 16, 8);
    const std::string tiff = pictureFile(PictureFile::TiffLittleEndian, 16, 8);
    // The offsets follow from the layouts. In the TIFF the first directory entry starts at 10 and
    // is 12 bytes long, so its type is at 12 and the next entry's tag at 22, where the bytes 0 and
    // 1 spell 256, the tag of the width. In the BMP, offset 22 holds the height: 0x80000000 is
    // -2^31, a negative height means rows from the top, and its positive counterpart does not fit
    // a signed 32-bit number.
    const std::pair<const char*, std::string> damaged[] = {
        {"a PNG that does not start with its header",
         patched(pictureFile(PictureFile::Png, 16, 8), 12, "tEXt")},
        {"a JPEG with no lines, to be given later", patched(jpeg, 92, std::string(2, '\0'))},
        {"a JPEG segment that runs past the end", patched(jpeg, 4, "\xff\xff")},
        {"a JPEG that scans before its frame", patched(jpeg, 87, "\xff\xda")},
        {"a BMP info header of an unknown size", patched(bmp, 14, "\x14")},
        {"a BMP of 2^31 rows from the top", patched(bmp, 22, std::string("\0\0\0\x80", 4))},
        {"a TIFF directory past the end", patched(tiff, 4, "\xff\xff")},
        {"a TIFF that gives its width twice", patched(tiff, 22, std::string("\0\x01", 2))},
        {"a TIFF width of another type", patched(tiff, 12, "\x01")},
    };
    for (const auto& [what, file] : damaged) EXPECT_FALSE(Image::decode(file)) << what;
}

TEST(PictureLimits, AnOutsideDirectoryRefusesLargerPicturesAndSaysWhy) {
    useAssets();
    const std::string outside = files().writableDirectory() + "outside/";
    files().createDirectory(outside);
    textures().limitSides(outside, 16);
    const auto write = [](const std::string& path, PictureFile kind, int width, int height) {
        EXPECT_TRUE(files().write(path, pictureFile(kind, width, height)));
        return path;
    };
    std::vector<std::string> lines;
    watchLog([&](std::string_view line) {
        if (line.starts_with("Refused")) lines.emplace_back(line);
    });

    EXPECT_TRUE(textures().load(write(outside + "fits.jpg", PictureFile::Jpeg, 16, 8)));
    const std::string wide = write(outside + "wide.bmp", PictureFile::Bmp, 17, 8);
    EXPECT_FALSE(textures().load(wide));
    // Empty until the callback runs, then holding what it was given. That tells a refusal, which
    // answers with null, from a callback that never came.
    std::optional<Texture*> vast;
    textures().loadAsync(write(outside + "vast.jpg", PictureFile::Jpeg, 30000, 30000),
                         [&](Texture* texture) { vast = texture; });
    runTicks();
    EXPECT_EQ(vast, std::optional<Texture*>(nullptr));
    // The same 17 by 8 picture loads from the parent directory, because the limit covers only what
    // lies under `outside`.
    EXPECT_TRUE(textures().load(write(files().writableDirectory() + "wide.bmp", PictureFile::Bmp, 17, 8)));
    watchLog({});

    EXPECT_EQ(lines,
              (std::vector<std::string>{
                  "Refused the picture " + wide + ": its header declares 17 by 8 pixels, more than 16 a side",
                  "Refused the picture " + outside +
                      "vast.jpg: its header declares 30000 by 30000 pixels, more than 16 a side",
              }));
}

TEST(PictureLimits, TheLogSaysWhyAnOutsidePictureIsRefused) {
    useAssets();
    const std::string outside = files().writableDirectory() + "outside/";
    files().createDirectory(outside);
    textures().limitSides(outside, 64);
    const std::string jpeg = pictureFile(PictureFile::Jpeg, 16, 8);
    const std::string png = pictureFile(PictureFile::Png, 16, 8);
    const std::string tiff = pictureFile(PictureFile::TiffLittleEndian, 16, 8);
    const std::string bmp = pictureFile(PictureFile::Bmp, 16, 8);
    // The sides, 16 by 8, are well inside the limit of 64, so each refusal has another cause. The
    // JPEG is cut at 60, ahead of its frame at 87, while the byte changed at 101 lies behind the
    // frame's size, so the header check passes and the decoder objects. A PNG's header checksum
    // starts at 8 + 8 + 13 = 29. The bytes e7 03 make 0x03e7, or 999.
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"notes.png", "a few words", "it is no PNG, JPEG, BMP, TIFF or compressed texture"},
        {"cut.jpg", jpeg.substr(0, 60), "its header is cut short, damaged or names no size"},
        {"unknown.jpg", patched(jpeg, 101, "\xc8"),
         "the JPEG decoder stopped: Unsupported JPEG process: SOF type 0xc8"},
        {"damaged.png", patched(png, 29, std::string(4, '\0')), "the PNG decoder stopped: IHDR: CRC error"},
        {"packed.tiff", patched(tiff, 54, "\xe7\x03"), "the TIFF decoder stopped: Compression scheme 999 "},
        {"deep.bmp", patched(bmp, 28, "\x07"), "the BMP decoder stopped: 7-bpp BMP images are not supported"},
    };
    std::vector<std::string> lines;
    watchLog([&](std::string_view line) { lines.emplace_back(line); });
    for (const auto& [name, bytes, why] : cases) {
        ASSERT_TRUE(files().write(outside + name, bytes));
        EXPECT_FALSE(textures().load(outside + name)) << name;
    }
    watchLog({});
    // One line for each case and no more. The loop below pairs lines with cases by index, so a
    // different count has to end the test here.
    ASSERT_EQ(lines.size(), std::size(cases));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto& [name, bytes, why] = cases[i];
        EXPECT_TRUE(lines[i].starts_with("Refused the picture " + outside + name + ": " + why)) << lines[i];
    }
}

TEST(PictureLimits, ParticlesNameNoPictureOutsideTheAssets) {
    useAssets();
    const std::string directory = files().writableDirectory();
    ASSERT_TRUE(files().write(directory + "spark.png", pictureFile(PictureFile::Png, 4, 4)));
    // The absolute name points to a picture that does exist, so it is turned down for its form and
    // not for want of a file. The settings still load, with an empty texture; only the plain name
    // is joined to the directory of the list.
    for (const std::string& name :
         {directory + "spark.png", std::string("../spark.png"), std::string("spark.png")}) {
        const std::string path = directory + "sparks.plist";
        ASSERT_TRUE(files().write(path, R"({"texture": ")" + name + R"("})"));
        const bool inside = name == "spark.png";
        EXPECT_EQ(ParticleSettings::load(path).value().texture, inside ? directory + name : "") << name;
    }
}

}  // namespace
}  // namespace engine
