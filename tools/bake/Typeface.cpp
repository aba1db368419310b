/*
 * Measures lettering with stb_truetype: `textWidth` walks the UTF-8 text, adds up the advances in
 * font units and scales the sum to a font size of 1. The face is loaded at the first use and then
 * kept.
 */
#include "tools/bake/Typeface.h"

#include <glib.h>
#include <stb/stb_truetype.h>

#include "tools/bake/Files.h"

namespace bake {
namespace {

constexpr const char* kBoldFace = "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf";

const stbtt_fontinfo& boldFace() {
    // stb_truetype keeps a pointer into these bytes, not a copy, so they have to live as long as
    // the face.
    static const std::string bytes = readFile(kBoldFace);
    static const stbtt_fontinfo face = [] {
        stbtt_fontinfo info{};
        if (stbtt_InitFont(&info, reinterpret_cast<const unsigned char*>(bytes.data()), 0) == 0) {
            throw Error(std::string(kBoldFace) + " is no typeface");
        }
        return info;
    }();
    return face;
}

}  // namespace

double textWidth(std::string_view text) {
    int units = 0;
    for (size_t at = 0; at < text.size();) {
        const gunichar letter = g_utf8_get_char_validated(&text[at], static_cast<gssize>(text.size() - at));
        int advance = 0;
        stbtt_GetCodepointHMetrics(&boldFace(), static_cast<int>(letter), &advance, nullptr);
        units += advance;
        // An entity adds the advance of its ampersand alone: with "&lt;" at 0, `entityEnd` is 3
        // and the walk goes on at 4.
        const size_t entityEnd = letter == '&' ? text.find(';', at) : text.npos;
        at = entityEnd != text.npos ? entityEnd + 1 : at + g_utf8_skip[static_cast<guchar>(text[at])];
    }
    return units * static_cast<double>(stbtt_ScaleForMappingEmToPixels(&boldFace(), 1));
}

}  // namespace bake
