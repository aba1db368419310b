#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

/// How compressed texture files are read: see docs/ASSETS.md.
struct CompressedTextureSettings {
    bool premultiplied = false;
    std::array<std::uint32_t, 4> key{};
};

/// Pixels in memory, top row first, with premultiplied alpha. A value, safe on any thread.
struct Image {
    static constexpr int kMaxSide = 8192;

    int width = 0;
    int height = 0;
    /// Pixels per point.
    float density = 1;
    std::vector<Color> pixels;

    static Image filled(int width, int height, Color color);
    /// Reads PNG, JPEG, BMP, TIFF or a compressed texture whose header declares at most `maxSide` pixels a
    /// side (and never more than kMaxSide); nothing for anything else, and then `refusal`, when given, says
    /// why. A small file may declare a vast picture, so the header is read before any pixel, and one that
    /// names no size is refused too. The decoder holds the same limit as it reads the frame, before it sets
    /// memory aside, so a file that it reads otherwise than the header check costs no more than a picture
    /// of the limit; and the pixels must come to the size that the header declared.
    static std::optional<Image> decode(std::string_view bytes, int maxSide = kMaxSide,
                                       std::string* refusal = nullptr);
    /// The same for a file on the search paths.
    static std::optional<Image> load(const std::string& path, int maxSide = kMaxSide);
    /// Call it before the first load.
    static void setCompressedTextureSettings(const CompressedTextureSettings& settings);

    bool savePng(const std::string& fullPath) const;
    Color at(int x, int y) const { return pixels[y * width + x]; }
    bool isOpaque() const;
};

}  // namespace engine
