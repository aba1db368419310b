/*
 * Lays out text as a row of sheet glyphs per line, without wrapping. The constructor places the
 * letters at natural size, then finds one scale for the whole text and its position in the box.
 * Letters and line widths stay unscaled; lineStart, caretX and draw apply the scale. The y axis
 * points up from the label's bottom edge.
 */
#include "engine/text/detail/PicturedText.h"

#include <glib.h>

#include <algorithm>

#include "engine/render/Renderer.h"

namespace engine {

PicturedText::PicturedText(const std::string& text, const TextStyle& style, GlyphSheet* sheet)
    : sheet_(sheet), color_(style.color), hAlign_(style.hAlign) {
    // This must come first, as the measurements below need at least one line width.
    setLetters(text);
    const Size natural{std::ranges::max(lineWidths_),
                       sheet->lineHeight() * static_cast<float>(lineWidths_.size())};
    const auto shrinkTo = [&](float limit, float length) {
        // Each limit can only lower the scale. A text 200 wide with a limit of 100 gets 0.5; if it
        // is 40 high, a height limit of 30 then changes nothing, since 20 fits.
        if (limit > 0 && length * scale_ > limit) scale_ = limit / length;
    };
    shrinkTo(style.fitWidth, natural.width);
    if (style.overflow == Overflow::Shrink) {
        shrinkTo(style.box.width, natural.width);
        shrinkTo(style.box.height, natural.height);
    }
    const Size shown = natural * scale_;
    size_ = {style.box.width > 0 ? style.box.width : shown.width,
             style.box.height > 0 ? style.box.height : shown.height};
    // A share of 0 puts the text at the top edge and 1 at the bottom. In a box 100 high, text of
    // 40 with a share of 0.5 has its top at 70.
    top_ = size_.height - (size_.height - shown.height) * leadingShare(style.vAlign);
}

void PicturedText::setLetters(const std::string& text) {
    // Even an empty text has one line, and a final newline opens another.
    lineWidths_ = {0};
    // Bytes inside a character, like malformed ones, decode to a value that no sheet has.
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\n') {
            lineWidths_.push_back(0);
        } else if (const auto* glyph = sheet_->find(g_utf8_get_char_validated(&text[at], -1))) {
            // The pointer leads into the sheet's map, which sheet_ keeps alive.
            letters_.push_back({glyph, at, static_cast<int>(lineWidths_.size()) - 1, lineWidths_.back()});
            lineWidths_.back() += glyph->advance;
        }
    }
}

float PicturedText::lineStart(int line) const {
    return (size_.width - lineWidths_[line] * scale_) * leadingShare(hAlign_);
}

float PicturedText::caretX(std::size_t byteOffset) const {
    // Letters were added in byte order, so a binary search works. An offset at a character that
    // was left out leads to the next letter kept.
    const auto next = std::ranges::lower_bound(letters_, byteOffset, {}, &Letter::byteOffset);
    if (next != letters_.end()) return lineStart(next->line) + next->pen * scale_;
    return lineStart(lineCount() - 1) + lineWidths_.back() * scale_;
}

void PicturedText::draw(Renderer& renderer, const Transform& toScreen, Color tint) {
    const float height = sheet_->lineHeight() * scale_;
    for (const Letter& letter : letters_) {
        const Rect area{lineStart(letter.line) + (letter.pen + letter.glyph->offset) * scale_,
                        top_ - height * static_cast<float>(letter.line + 1), letter.glyph->width * scale_,
                        height};
        renderer.drawRect({sheet_->texture()}, toScreen, area, letter.glyph->uv, modulated(color_, tint));
    }
}

}  // namespace engine
