/*
 * Holds the constant country tables and brings a country id into range. The names are written
 * once, as pairs of name and id, and split at compile time into the two parallel lists that the
 * header declares. Those lists go by row while the codes go by id, so a row must be turned into an
 * id before it can find a code: row 11 is Austria with id 106, and `Countrys[106]` is "at",
 * whereas `Countrys[11]` is "tr". To name an id, look for it in the first 225 entries of
 * `countryListIndex` and read the same row of `countryListName`.
 */
#include "Classes/platform/Countries.h"

namespace {

// Name and id share a row so that an insertion cannot shift one list against the other. A new row
// needs `kCountryNameCount` raised with it: surplus rows do not compile, and a count set too high
// leaves a nameless row after "Default".
struct NamedCountry {
    // The order is not that of a plain string comparison, since "Guinea-Bissau" stands before
    // "Guinea" and "Netherlands Antilles" before "Netherlands", so a binary search by name cannot
    // rely on it. The view points at a string literal, which lives as long as the program.
    std::string_view name;
    // A position in `Countrys`, which has nothing to do with the row: the first row holds 214, the
    // place of "af".
    int id;
};

// clang-format off
constexpr std::array<NamedCountry, kCountryNameCount> kNamedCountries{{
    {"Afghanistan", 214}, {"Algeria", 7}, {"American Samoan", 63}, {"Andorra", 68}, {"Angola", 18},
    {"Anguilla", 188}, {"Antigua and Barbuda", 189}, {"Argentina", 120}, {"Armenia", 105}, {"Aruba", 190},
    {"Australia", 65}, {"Austria", 106}, {"Azerbaijan", 162}, {"Bahamas", 191}, {"Bahrein", 4},
    {"Bangladesh", 220}, {"Barbados", 192}, {"Belarus", 231}, {"Belgium", 72}, {"Belize", 193}, {"Benin", 20},
    {"Bermuda", 142}, {"Bhutan", 219}, {"Bolivia", 121}, {"Bosnia and Herzegovina", 208}, {"Botswana", 19},
    {"Brazil", 122}, {"British Virgin Islands", 236}, {"Brunei Darussalam", 218}, {"Bulgaria", 22},
    {"Burkina Faso", 128}, {"Burma", 2}, {"Burundi", 129}, {"Cambodia", 217}, {"Cameroon", 130},
    {"Canada", 16}, {"Canary islands", 84}, {"Cape Verde", 131}, {"Cayman Islands", 234},
    {"Central African Republic", 14}, {"Ceuta and Melilla", 3}, {"Chad", 0}, {"Chile", 119}, {"China", 149},
    {"Christmas Island", 66}, {"Coate d'Ivoire", 23}, {"Cocos Islands", 50}, {"Colombia", 127},
    {"Comoros", 17}, {"Congo", 77}, {"Cook Islands", 49}, {"Costa Rica", 171}, {"Croatia", 88}, {"Cuba", 172},
    {"Cyprus", 108}, {"Czechoslovakia", 107}, {"Dem-Rep of Congo", 240}, {"Denmark", 109}, {"Djibouti", 26},
    {"Dominica", 173}, {"Dominican Republic", 174}, {"East Timor", 216}, {"Ecuador", 124}, {"Egypt", 115},
    {"El Salvador", 175}, {"Equatorial Guinea", 116}, {"Eritrea", 117}, {"Estonia", 110}, {"Ethiopia", 118},
    {"Falkland Islands", 125}, {"Fiji", 133}, {"Finland", 223}, {"France", 126}, {"French Polynesia", 58},
    {"Gabon", 24}, {"Gambia", 241}, {"Georgia", 69}, {"Germany", 13}, {"Ghana", 28}, {"Gibraltar", 176},
    {"Greece", 9}, {"Grenada", 178}, {"Guadeloupe", 161}, {"Guam", 136}, {"Guatemala", 221},
    {"Guinea-Bissau", 8}, {"Guinea", 27}, {"Guyana", 6}, {"Haiti", 206}, {"Hawaii", 52}, {"Honduras", 154},
    {"Hong Kong", 184}, {"Hungary", 85}, {"India", 183}, {"Indonesia", 53}, {"Iran", 181}, {"Iraq", 180},
    {"Ireland", 87}, {"Israel", 203}, {"Italy", 242}, {"Jamaica", 155}, {"Japan", 202}, {"Jordan", 201},
    {"Kazakhstan", 200}, {"Kenya", 111}, {"Kiribati", 54}, {"Kuwait", 199}, {"Kyrgyzstan", 198},
    {"Laos", 197}, {"Latvia", 222}, {"Lebanon", 179}, {"Lesotho", 112}, {"Liberia", 113},
    {"Libyan Arab", 114}, {"Liechtenstein", 229}, {"Lithuania", 29}, {"Macao", 1}, {"Macedonia", 30},
    {"Madagascar", 211}, {"Madeira", 32}, {"Malawi", 33}, {"Malay Archipelago", 186}, {"Maldives", 185},
    {"Mali", 76}, {"Malta", 104}, {"Mauritania", 98}, {"Mauritius", 99}, {"Mayotte", 100}, {"Mexico", 21},
    {"Micronesia", 64}, {"Moldova", 90}, {"Monaco", 91}, {"Mongolia", 238}, {"Montenegro", 92},
    {"Montserrat", 158}, {"Morocco", 31}, {"Mozambique", 210}, {"MP", 40}, {"Namibia", 212}, {"Nauru", 55},
    {"Nepal", 151}, {"Netherlands Antilles", 194}, {"Netherlands", 93}, {"New Zealand", 36},
    {"Nicaragua", 177}, {"Niger", 213}, {"Nigeria", 94}, {"Niue", 56}, {"No-Mariana Islands", 41},
    {"Norfolk Island", 57}, {"North Korea", 152}, {"Norway", 75}, {"Oman", 167}, {"Pakistan", 5},
    {"Palau Islands", 48}, {"Panama", 160}, {"Papua New Guinea", 47}, {"Paraguay", 226}, {"Peru", 235},
    {"Philippines", 150}, {"Pitcairn Islands", 39}, {"Poland", 227}, {"Portugal", 102}, {"Puerto Rico", 204},
    {"Qatar", 148}, {"Reunion island", 135}, {"Romania", 25}, {"Russia", 74}, {"Rwanda", 95},
    {"Saint Kitts and Nevis", 138}, {"Saint Lucia", 139}, {"Saint Vincent & Grenadines", 187},
    {"Saint-Pierre and Miquelon", 170}, {"Samoa Islands", 46}, {"San Marino", 51},
    {"Sao Tome & Principe", 97}, {"Saudi Arabia", 147}, {"Serbia", 34}, {"Seychelles", 78},
    {"Sierra Leone", 144}, {"Singapore", 132}, {"Slovakia", 86}, {"Slovenia", 103}, {"Solomon Islands", 38},
    {"Somalia", 123}, {"South Georgia & Sandwich", 73}, {"South Korea", 145}, {"Spain", 70},
    {"Sri Lanka", 146}, {"St. Helena", 96}, {"Sudan", 81}, {"Suriname", 232}, {"Swaziland", 82},
    {"Sweden", 10}, {"Syria", 165}, {"Taiwan", 153}, {"Tajikistan", 164}, {"Tanzania", 83}, {"Thailand", 163},
    {"Togo", 79}, {"Tokelau Islands", 45}, {"Tonga", 44}, {"Trinidad and Tobago", 141}, {"Tunisia", 80},
    {"Turkey", 11}, {"Turkmenistan", 205}, {"Turks and Caicos Islands", 195}, {"Tuvalu", 43}, {"Uganda", 60},
    {"Ukraine", 12}, {"United Arab Emirates", 67}, {"United Kingdom", 59}, {"United States", 157},
    {"Uruguay", 225}, {"Uzbekistan", 237}, {"Valais & Futuna", 35}, {"Vanuatu", 42}, {"Vatican", 89},
    {"Venezuela", 233}, {"Vietnam", 169}, {"Western Sahara", 61}, {"Yemen", 168}, {"Zambia", 62},
    {"Zimbabwe", 134}, {"Default", 246},
}};
// clang-format on

template <class T>
constexpr std::array<T, kCountryIdCount> column(T NamedCountry::*field) {
    // The braces clear every element, so the 30 rows from 225 to 254 stay empty names or zeros. A
    // 0 there is no country, although 0 is also the id of Chad, so a reader of `countryListIndex`
    // must stop at `kCountryNameCount`.
    std::array<T, kCountryIdCount> values{};
    // `field` selects the member to copy and with it the element type: row 0 gives "Afghanistan"
    // to the list of names and 214 to the list of ids. Both results initialise constexpr arrays,
    // so an index outside either array would stop the build.
    for (int row = 0; row < kCountryNameCount; ++row) values[row] = kNamedCountries[row].*field;
    return values;
}

}  // namespace

// Only the range is checked, not whether a country stands behind the id. Both -1 and 255 become
// 246, while 15 stays 15 although its code is "--", so a caller that wants a name must still allow
// for an id without one.
int holdCountryId(int id) {
    return kCountryIds.hold(id);
}

// One line for each row of the flag sheet.
// clang-format off
constexpr std::array<std::string_view, kCountryIdCount> Countrys{
    "td", "mo", "mm", "ea", "bh", "pk", "gy", "dz", "gw", "gr", "se", "tr", "ua", "de", "cf", "--", "ca",
    "km", "ao", "bw", "bj", "mx", "bg", "ci", "ga", "ro", "dj", "gn", "gh", "lt", "mk", "ma", "xi", "mw",
    "rs", "wf", "nz", "--", "sb", "pn", "mp", "mh", "vu", "tv", "to", "tk", "ws", "pg", "pw", "ck", "cc",
    "sm", "xw", "id", "ki", "nr", "nu", "nf", "pf", "gb", "ug", "eh", "zm", "as", "fm", "au", "cx", "ae",
    "ad", "ge", "es", "--", "be", "gs", "ru", "no", "ml", "cg", "sc", "tg", "tn", "sd", "sz", "tz", "xa",
    "hu", "sk", "ie", "hr", "va", "md", "mc", "me", "nl", "ng", "rw", "sh", "st", "mr", "mu", "yt", "--",
    "pt", "si", "mt", "am", "at", "cz", "cy", "dk", "ee", "ke", "ls", "lr", "ly", "eg", "gq", "er", "et",
    "cl", "ar", "bo", "br", "so", "ec", "fk", "fr", "co", "bf", "bi", "cm", "cv", "sg", "fj", "zw", "re",
    "gu", "--", "kn", "lc", "--", "tt", "bm", "--", "sl", "kr", "lk", "sa", "qa", "cn", "ph", "np", "kp",
    "tw", "hn", "jm", "--", "us", "ms", "--", "pa", "gp", "az", "th", "tj", "sy", "--", "om", "ye", "vn",
    "pm", "cr", "cu", "dm", "do", "sv", "gl", "ni", "gd", "lb", "iq", "ir", "--", "in", "hk", "mv", "my",
    "vc", "ai", "ag", "aw", "bs", "bb", "bz", "an", "tc", "--", "la", "kg", "kw", "kz", "jo", "jp", "il",
    "pr", "tm", "ht", "--", "ba", "--", "mz", "mg", "na", "ne", "af", "--", "tl", "kh", "bn", "bt", "bd",
    "gt", "lv", "fi", "--", "uy", "py", "pl", "--", "li", "--", "by", "sr", "ve", "ky", "pe", "vi", "uz",
    "mn", "tr", "cd", "gm", "it", "--", "--", "--", "00", "--", "--", "--", "--", "--", "--", "--", "--",
};
// clang-format on

constexpr std::array<std::string_view, kCountryIdCount> countryListName = column(&NamedCountry::name);
// The header's extern declarations give these arrays external linkage; without that include a
// constexpr array would be private to this file. They are constant-initialised, so code that runs
// before `main` may read them too.
constexpr std::array<int, kCountryIdCount> countryListIndex = column(&NamedCountry::id);
