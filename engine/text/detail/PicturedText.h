#pragma once

#include <vector>

#include "engine/text/TextStyle.h"
#include "engine/text/detail/GlyphSheet.h"
#include "engine/text/detail/TextBlock.h"

namespace engine {

/// Text in the characters of a GlyphSheet. It leaves out those that the sheet lacks.
class PicturedText : public TextBlock {
public:
    PicturedText(const std::string& text, const TextStyle& style, GlyphSheet* sheet);

    Size size() const override { return size_; }
    int lineCount() const override { return static_cast<int>(lineWidths_.size()); }
    float caretX(std::size_t byteOffset) const override;
    void draw(Renderer& renderer, const Transform& toScreen, Color tint) override;

private:
    struct Letter {
        const GlyphSheet::Glyph* glyph;
        std::size_t byteOffset;
        int line;
        float pen;  ///< From the start of its line, before shrinking.
    };

    void setLetters(const std::string& text);
    float lineStart(int line) const;

    Ptr<GlyphSheet> sheet_;
    std::vector<Letter> letters_;
    std::vector<float> lineWidths_;
    Color color_;
    HAlign hAlign_;
    Size size_;
    float scale_ = 1;
    float top_ = 0;
};

}  // namespace engine
