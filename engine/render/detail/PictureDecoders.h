#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/render/Image.h"

namespace engine {

/// A picture's pixels with straight alpha, top row first, or why there are none.
struct DecodedPicture {
    std::optional<Image> image;
    std::string refusal;  ///< Empty when there is an image.

    static DecodedPicture refused(std::string why) { return {std::nullopt, std::move(why)}; }
};

/// Each decoder reads the frame's size and layout as it will decode them, and refuses a picture of more than
/// `maxSide` pixels a side, or one that would take more memory than the largest picture within that, before
/// it sets any pixel aside. The decoding library's own allocations are held to that bound as well.
DecodedPicture decodeJpeg(std::string_view bytes, int maxSide);
/// The pixels as the simplified reader of libpng gives them in 8-bit RGBA: sRGB, 16-bit files too. The colour
/// profile is left unread, and a file with more than one is refused as damaged.
DecodedPicture decodePng(std::string_view bytes, int maxSide);
/// The pixels as the RGBA reader of libtiff gives them, which premultiplies an unassociated alpha.
DecodedPicture decodeTiff(std::string_view bytes, int maxSide);

}  // namespace engine
