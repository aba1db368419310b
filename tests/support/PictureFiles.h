#pragma once

#include <string>
#include <string_view>

namespace test {

/// Grey picture files, written byte by byte, that declare any size. Up to kWholeArea pixels they hold every
/// pixel and decode; a larger one is a header and a few bytes, a small file that claims a vast picture,
/// which is enough for a decoder that trusts it to set aside all that memory.
enum class PictureFile { Png, Jpeg, Bmp, BmpTopDown, TiffLittleEndian, TiffBigEndian };

inline constexpr int kWholeArea = 4096;

std::string pictureFile(PictureFile kind, int width, int height);
std::string_view nameOf(PictureFile kind);

/// Small files whose headers, read as a careless reader would, look fine, but that a decoder which trusts
/// the rest would decode into gigabytes:
/// - a JPEG whose first segment is a stuffed zero before a frame of 30000 by 30000 with its tables, and then
///   a whole picture of 64 by 64;
/// - a PNG of 16 by 12 with a text chunk that says it holds 0x7f000000 bytes;
/// - a TIFF of 64 by 64 with 65535 samples a pixel of 16 bits, in one deflated strip of 128 MiB of zeros;
/// - a TIFF of 64 by 64 with 100 unknown tags that each name the same mebibyte of the file;
/// - a progressive JPEG of 1024 by 1024 in 2000 scans of 12 bytes, each of which passes over every block.
enum class HostileFile { Jpeg, Png, Tiff, TiffOfManyTags, JpegOfManyScans };

std::string hostileFile(HostileFile kind);
std::string_view nameOf(HostileFile kind);

/// A grey PNG of 16 by 12 with `count` colour profiles before its pixels, each a sound profile of
/// `mebibytes` MiB of zeros but for its header, deflated to about a thousandth of that.
std::string pngWithProfiles(int count, int mebibytes);

}  // namespace test
