#include "engine/text/detail/Fonts.h"

#include <fontconfig/fontconfig.h>
// The next header relies on the one above.
#include <fontconfig/fcfreetype.h>
#include <pango/pangofc-fontmap.h>

#include <filesystem>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/io/Files.h"

namespace engine {
namespace {

constexpr const char* kSystemFamilies = "Liberation Sans,sans-serif";

/// A font as a label asks for it: the context that shapes the text, and the font's description there.
struct Face {
    PangoContext* context;
    PangoFontDescription* description;
};

PangoContext* newContext(FcConfig* config) {
    PangoFontMap* fontMap = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(fontMap), config);
    PangoContext* context = pango_font_map_create_context(fontMap);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(context, FALSE);
    return context;
}

bool liesIn(const std::string& path, const std::string& directory) {
    return std::filesystem::path(path).lexically_normal().string().starts_with(directory);
}

/// A packaged file lies among the assets; the writable directory holds what came from outside.
bool isPackaged(const std::string& fullPath) {
    return liesIn(fullPath, files().assetRoot()) && !liesIn(fullPath, files().writableDirectory());
}

/// The system's fonts and those of the files met so far. It is never destroyed, nor is what it holds.
///
/// A packaged font joins the system's, whose fallback then serves its labels too. Any other, such as one
/// that came with downloaded art, gets a font map of its own: it serves only the labels that name its
/// file, and never stands in for a family of the game's, whatever name and version it gives itself.
class FontLibrary {
public:
    FontLibrary()
        : config_(FcInitLoadConfigAndFonts()),
          system_{newContext(config_), pango_font_description_from_string(kSystemFamilies)} {}

    Face describe(const std::string& path) {
        if (path.empty()) return system_;
        const auto [entry, isNew] = faces_.try_emplace(path);
        if (isNew) entry->second = addFile(path);
        return entry->second;
    }

private:
    Face addFile(const std::string& path) {
        const std::string fullPath = files().find(path);
        const auto* file = reinterpret_cast<const FcChar8*>(fullPath.c_str());
        int faceCount = 0;
        const std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(
            fullPath.empty() ? nullptr : FcFreeTypeQuery(file, 0, nullptr, &faceCount), FcPatternDestroy);
        const bool shared = isPackaged(fullPath);
        FcConfig* config = shared ? config_ : FcConfigCreate();
        const bool added = pattern && config && FcConfigAppFontAddFile(config, file);
        PangoContext* context = system_.context;
        if (shared && added) {
            pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(pango_context_get_font_map(context)));
        } else if (added) {
            context = newContext(config);
        }
        // The font map keeps its own reference.
        if (!shared && config) FcConfigDestroy(config);
        if (!added) {
            reportMissing("font", path);
            return system_;
        }
        return {context, pango_fc_font_description_from_pattern(pattern.get(), FALSE)};
    }

    FcConfig* config_;
    Face system_;
    std::unordered_map<std::string, Face> faces_;
};

FontLibrary& library() {
    static auto& instance = *new FontLibrary;
    return instance;
}

}  // namespace

void findSystemFonts() {
    library();
}

LayoutHandle newLayout(const std::string& fontPath, float fontSize) {
    const Face face = library().describe(fontPath);
    pango_font_description_set_absolute_size(face.description, fontSize * PANGO_SCALE);
    LayoutHandle layout(pango_layout_new(face.context));
    pango_layout_set_font_description(layout.get(), face.description);
    return layout;
}

}  // namespace engine
