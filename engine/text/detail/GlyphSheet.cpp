/*
 * Builds glyph tables over one texture, either from a JSON font description or from a regular grid
 * of cells. Both ways end in a map from code point to texture area and metrics, which find reads.
 * Fonts are kept by path for the life of the program, while each atlas call makes a new sheet.
 */
#include "engine/text/detail/GlyphSheet.h"

#include <glib.h>

#include "engine/core/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/render/detail/JsonValues.h"

namespace engine {

GlyphSheet* GlyphSheet::loadFont(const std::string& path) {
    // The map holds a reference to each sheet, so labels with the same font share it. A failed
    // load leaves a null entry, which the next call tries again.
    static auto* fonts = new std::unordered_map<std::string, Ptr<GlyphSheet>>;
    Ptr<GlyphSheet>& font = (*fonts)[path];
    if (!font) font = readFont(path);
    return font;
}

GlyphSheet* GlyphSheet::readFont(const std::string& path) {
    rapidjson::Document font;
    const rapidjson::Value* entries = json::readObject(path, font) ? json::member(font, "glyphs") : nullptr;
    const float lineHeight = json::number(font, "lineHeight", 0);
    if (!entries || !entries->IsObject() || lineHeight <= 0) {
        reportMissing("font", path);
        return nullptr;
    }
    // Like a layout's pictures, it stays beside the font: the font may come with downloaded art.
    const std::string name = json::text(font, "texture");
    // An absolute name is refused, and so is one with two dots in a row anywhere in it, even
    // inside a file name.
    if (name.starts_with('/') || name.find("..") != std::string::npos) {
        log("Refused the font {}: its picture {} lies outside its folder", path, name);
        return nullptr;
    }
    Texture* texture = textures().load(json::pathBeside(path, name));
    if (!texture) return nullptr;

    auto* sheet = make<GlyphSheet>();
    sheet->texture_ = texture;
    sheet->lineHeight_ = lineHeight;
    for (const auto& entry : entries->GetObject()) {
        // An entry without a usable rect gets zeros: it shows nothing but still moves the pen by
        // its advance.
        const auto [x, y, width, height] =
            json::numbers<4>(entry.value, "rect").value_or(std::array<float, 4>{});
        // The rect is in the texture's pixels, whereas toUv takes points.
        const Rect points{Vec2(x, y) / texture->density(), Size(width, height) / texture->density()};
        // The width is scaled so that the glyph is as high as the line: a rect of 20 by 40 with a
        // line height of 30 becomes 15 wide. A height of 0 gives width 0 instead of a division by
        // zero.
        sheet->glyphs_[g_utf8_get_char_validated(entry.name.GetString(), -1)] = {
            texture->toUv(points), height > 0 ? width * lineHeight / height : 0,
            json::number(entry.value, "offset", 0), json::number(entry.value, "advance", 0)};
    }
    return sheet;
}

GlyphSheet* GlyphSheet::loadAtlas(const std::string& imagePath, Size cell, char first) {
    constexpr int kMaxCells = 256;
    Texture* texture = textures().load(imagePath);
    // Sides of at least 1 also keep the divisions below away from zero.
    if (!texture || cell.width < 1 || cell.height < 1) return nullptr;

    auto* sheet = make<GlyphSheet>();
    sheet->texture_ = texture;
    sheet->lineHeight_ = cell.height;
    // A picture's size in points may fall a fraction short of its cells.
    const Size room = texture->size() + Size(0.5f, 0.5f);
    const auto columns = static_cast<int>(room.width / cell.width);
    const auto rows = static_cast<int>(room.height / cell.height);
    // If the picture is narrower than a cell, columns is 0 and the loop never runs, so the
    // division by columns is never reached.
    for (int i = 0; i < std::min(columns * rows, kMaxCells); ++i) {
        const int row = i / columns;
        const Vec2 corner = cell.at(static_cast<float>(i % columns), static_cast<float>(row));
        // Characters count up from the first: with '0' and 4 columns, i = 6 is '6' in row 1,
        // column 2. The cast keeps a first character above 127 from becoming negative.
        sheet->glyphs_[static_cast<unsigned char>(first) + i] = {texture->toUv({corner, cell}), cell.width, 0,
                                                                 cell.width};
    }
    return sheet;
}

const GlyphSheet::Glyph* GlyphSheet::find(char32_t character) const {
    const auto found = glyphs_.find(character);
    return found != glyphs_.end() ? &found->second : nullptr;
}

}  // namespace engine
