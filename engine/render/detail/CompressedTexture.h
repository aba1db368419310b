#pragma once

#include "engine/render/Image.h"

namespace engine {

bool isCompressedTexture(std::string_view bytes);
/// The pixels as they are stored; nothing for a damaged file or another key.
std::optional<Image> unpackCompressedTexture(std::string_view bytes, const std::array<std::uint32_t, 4>& key);

}  // namespace engine
