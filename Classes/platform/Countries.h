#pragma once

#include <array>
#include <string>
#include <string_view>

#include "Classes/state/NumberRange.h"

// A country id is a position in `Countrys`. Profiles, the server and the flag sheet all go by it, so the
// tables must never be reordered.

inline constexpr int kCountryIdCount = 255;
/// The rows of `countryListName` that hold a name. The last of them is "Default".
inline constexpr int kCountryNameCount = 225;
/// The id of "Default", which has the neutral flag.
inline constexpr int kDefaultCountryId = 246;
/// Any other id stands for "Default".
inline constexpr NumberRange kCountryIds{
    .first = 0, .last = kCountryIdCount - 1, .fallback = kDefaultCountryId};
/// The id itself when it is one of `Countrys`, else "Default". Every id has a cell on the flag sheet, but
/// the "--" ids and the second "tr" (239) have no name.
int holdCountryId(int id);

/// Lower-case two-letter codes by country id; "--" stands for no country.
extern const std::array<std::string_view, kCountryIdCount> Countrys;
/// Display names in alphabetical order, then empty rows.
extern const std::array<std::string_view, kCountryIdCount> countryListName;
/// The country id of each row of `countryListName`.
extern const std::array<int, kCountryIdCount> countryListIndex;
