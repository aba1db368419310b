#pragma once

#include <string>
#include <unordered_map>

#include "engine/render/Texture.h"

namespace engine {

/// The characters of a bitmap font or a character atlas, as parts of one texture.
class GlyphSheet : public Object {
public:
    /// Lengths are points; every glyph is as high as the line.
    struct Glyph {
        Rect uv;
        float width = 0;
        float offset = 0;
        float advance = 0;
    };

    /// Null when a file is missing or malformed, which is reported.
    static GlyphSheet* loadFont(const std::string& path);
    static GlyphSheet* loadAtlas(const std::string& imagePath, Size cell, char first);

    /// Null for a character that the sheet lacks.
    const Glyph* find(char32_t character) const;
    Texture* texture() const { return texture_; }
    float lineHeight() const { return lineHeight_; }

private:
    static GlyphSheet* readFont(const std::string& path);

    Ptr<Texture> texture_;
    float lineHeight_ = 0;
    std::unordered_map<char32_t, Glyph> glyphs_;
};

}  // namespace engine
