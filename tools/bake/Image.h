#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bake {

/// Red, green, blue and straight alpha.
using Pixel = std::array<uint8_t, 4>;

/// A rectangle of pixels, with y counted from the top.
class Image {
public:
    /// The longest side that the game may count on a graphics card to take.
    static constexpr int kMaxSide = 4096;

    Image() = default;
    Image(int width, int height, Pixel fill = {});

    int width() const { return width_; }
    int height() const { return height_; }
    Pixel& at(int x, int y) { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    const Pixel& at(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }

    /// Copies `other` in, and repeats its edge `margin` pixels outwards so that filtering finds no stranger.
    void paste(const Image& other, int left, int top, int margin = 0);
    /// Lays `other` over this image by its alpha. Transparent parts of this image stay so.
    void overlay(const Image& other, int left, int top);
    /// Multiplies the alpha by that of `stencil`, which is of the same size.
    void cut(const Image& stencil);

    std::string png(double density) const;

    /// A compact form for the cache.
    std::string pack() const;
    static Image unpack(std::string_view bytes);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Pixel> pixels_;
};

}  // namespace bake
