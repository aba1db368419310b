#pragma once

#include <optional>
#include <string_view>

namespace engine {

enum class PictureFormat { Png, Jpeg, Bmp, Tiff, CompressedTexture };

/// What the start of a picture file says, before any pixel is decoded.
struct PictureHeader {
    PictureFormat format;
    int width;
    int height;

    int longestSide() const { return width > height ? width : height; }
};

/// The format and size of a picture that the decoder accepts. Nothing for any other file, and for a
/// header that is cut short, damaged or names no size: a picture whose size is unknown is never decoded.
/// It reads only inside `bytes`.
std::optional<PictureHeader> readPictureHeader(std::string_view bytes);
/// Whether the file starts as one of those formats does, whatever follows.
bool isPicture(std::string_view bytes);

}  // namespace engine
