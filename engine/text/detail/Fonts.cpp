#include "engine/text/detail/Fonts.h"

#include <fontconfig/fontconfig.h>
// The next header relies on the one above.
#include <fontconfig/fcfreetype.h>
#include <pango/pangofc-fontmap.h>

#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/io/Files.h"

namespace engine {
namespace {

constexpr const char* kSystemFamilies = "Liberation Sans,sans-serif";

/// The system's fonts and those of the files met so far. It is never destroyed, nor is what it holds.
class FontLibrary {
public:
    FontLibrary()
        : config_(FcInitLoadConfigAndFonts()),
          fontMap_(pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT)),
          system_(pango_font_description_from_string(kSystemFamilies)) {
        pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(fontMap_), config_);
        context_ = pango_font_map_create_context(fontMap_);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        pango_cairo_context_set_font_options(context_, options);
        cairo_font_options_destroy(options);
        pango_context_set_round_glyph_positions(context_, FALSE);
    }

    PangoContext* context() const { return context_; }

    PangoFontDescription* describe(const std::string& path) {
        if (path.empty()) return system_;
        const auto [entry, isNew] = descriptions_.try_emplace(path);
        if (isNew) entry->second = addFile(path);
        return entry->second;
    }

private:
    PangoFontDescription* addFile(const std::string& path) {
        const std::string fullPath = files().find(path);
        const auto* file = reinterpret_cast<const FcChar8*>(fullPath.c_str());
        int faceCount = 0;
        const std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(
            fullPath.empty() ? nullptr : FcFreeTypeQuery(file, 0, nullptr, &faceCount), FcPatternDestroy);
        if (!pattern || !FcConfigAppFontAddFile(config_, file)) {
            reportMissing("font", path);
            return system_;
        }
        pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(fontMap_));
        return pango_fc_font_description_from_pattern(pattern.get(), FALSE);
    }

    FcConfig* config_;
    PangoFontMap* fontMap_;
    PangoContext* context_ = nullptr;
    PangoFontDescription* system_;
    std::unordered_map<std::string, PangoFontDescription*> descriptions_;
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
    PangoFontDescription* description = library().describe(fontPath);
    pango_font_description_set_absolute_size(description, fontSize * PANGO_SCALE);
    LayoutHandle layout(pango_layout_new(library().context()));
    pango_layout_set_font_description(layout.get(), description);
    return layout;
}

}  // namespace engine
