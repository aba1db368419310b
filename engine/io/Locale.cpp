/*
 * Cuts a locale name into language and country, and keeps the default for a part that is no code.
 */
#include "engine/io/Locale.h"

#include <algorithm>
#include <cstdlib>

namespace engine {
namespace {

/// Two or three letters of that range, which "C" and "POSIX" are not.
bool isCode(std::string_view text, char first, char last) {
    return text.size() >= 2 && text.size() <= 3 &&
           std::ranges::all_of(text, [=](char letter) { return letter >= first && letter <= last; });
}

}  // namespace

Locale Locale::parse(std::string_view name) {
    name = name.substr(0, name.find_first_of(".@"));
    const std::string_view language = name.substr(0, name.find('_'));
    // For "de" the start is min(3, 2) = 2, which gives an empty country; substr would throw at 3.
    const std::string_view country = name.substr(std::min(language.size() + 1, name.size()));

    Locale locale;
    if (isCode(language, 'a', 'z')) locale.language = language;
    if (isCode(country, 'A', 'Z')) locale.country = country;
    return locale;
}

Locale Locale::ofUser() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // An empty variable counts as unset, but "C" ends the search and gives the defaults.
        if (const char* name = std::getenv(variable); name && *name) return parse(name);
    }
    return {};
}

}  // namespace engine
