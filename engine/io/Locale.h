#pragma once

#include <string>
#include <string_view>

namespace engine {

/// The language and the country of a POSIX locale, with English and the United States for what it leaves
/// open.
struct Locale {
    /// From a name such as "de_AT.UTF-8@euro".
    static Locale parse(std::string_view name);
    /// From LC_ALL, LC_MESSAGES or LANG, whichever is set first.
    static Locale ofUser();

    std::string language = "en";
    std::string country = "US";
};

}  // namespace engine
