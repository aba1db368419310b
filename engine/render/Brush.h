#pragma once

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

namespace engine {

class Material;
class Texture;

/// How drawn colour meets what lies below. Textures always hold premultiplied alpha.
enum class Blend {
    Normal,    ///< One, one minus source alpha; opacity also scales the vertex colour.
    Straight,  ///< Source alpha, one minus source alpha: for programs that put out straight alpha.
    Additive,  ///< One, one.
};

/// What quads are drawn with. Neighbouring quads of one brush make one draw call.
struct Brush {
    Texture* texture = nullptr;    ///< Null is plain white.
    Material* material = nullptr;  ///< Null is the standard program.
    Blend blend = Blend::Normal;

    bool operator==(const Brush&) const = default;
};

struct Vertex {
    Vec2 position;  ///< Design coordinates.
    Vec2 uv;        ///< 0 to 1 from the texture's top left.
    Color color;
};

constexpr Color premultiplied(Color color) {
    const auto scaled = [&](int channel) {
        return static_cast<std::uint8_t>((channel * color.a + 127) / 255);
    };
    return {scaled(color.r), scaled(color.g), scaled(color.b), color.a};
}

constexpr Color modulated(Color first, Color second) {
    const auto product = [](int a, int b) { return static_cast<std::uint8_t>((a * b + 127) / 255); };
    return {product(first.r, second.r), product(first.g, second.g), product(first.b, second.b),
            product(first.a, second.a)};
}

/// The vertex colour that tints a brush's picture with `tint`.
constexpr Color vertexColor(const Brush& brush, Color tint) {
    return tint.a == 255 || (brush.blend == Blend::Straight && brush.material) ? tint : premultiplied(tint);
}

}  // namespace engine
