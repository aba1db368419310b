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

}  // namespace test
