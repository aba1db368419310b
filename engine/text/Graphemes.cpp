#include "engine/text/Graphemes.h"

#include <pango/pango.h>

namespace engine {

namespace {

/// Adds the starts within a run of well-formed UTF-8 that begins `offset` bytes into the whole text.
void addRunStarts(std::string_view run, std::size_t offset, std::vector<std::size_t>& starts) {
    const auto bytes = static_cast<int>(run.size());
    const auto characters = static_cast<std::size_t>(g_utf8_strlen(run.data(), bytes));
    // One mark for each character, and one for the end.
    std::vector<PangoLogAttr> marks(characters + 1);
    pango_get_log_attrs(run.data(), bytes, -1, pango_language_get_default(), marks.data(),
                        static_cast<int>(marks.size()));
    const char* character = run.data();
    for (std::size_t at = 0; at < characters; ++at) {
        if (marks[at].is_cursor_position)
            starts.push_back(offset + static_cast<std::size_t>(character - run.data()));
        character = g_utf8_next_char(character);
    }
}

}  // namespace

std::vector<std::size_t> graphemeStarts(std::string_view text) {
    std::vector<std::size_t> starts;
    std::size_t at = 0;
    while (at < text.size()) {
        const char* validEnd = nullptr;
        g_utf8_validate(text.data() + at, static_cast<gssize>(text.size() - at), &validEnd);
        const auto valid = static_cast<std::size_t>(validEnd - (text.data() + at));
        if (valid > 0) addRunStarts(text.substr(at, valid), at, starts);
        at += valid;
        if (at < text.size()) starts.push_back(at++);
    }
    starts.push_back(text.size());
    return starts;
}

}  // namespace engine
