#pragma once

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "Classes/state/NumberRange.h"

/// One cue of the catalogue. Ratings are 100 for the basic cue and up to 200.
struct CueInfo {
    /// Where the cue's art lives.
    enum class Type { BuiltIn = 0, Downloaded = 1 };

    /// The tiers that have a badge picture.
    static constexpr NumberRange kLevels{.first = 0, .last = 3, .fallback = 0};
    static constexpr NumberRange kIds{.first = 0, .last = INT_MAX, .fallback = 0};
    /// The ratings that the shop's bars can show; the best fills a bar. Also the long aiming line's length.
    static constexpr NumberRange kRatings{.first = 0, .last = 200};
    /// The most cues that a catalogue from outside may list. Each may cost a download of its art.
    static constexpr int kMostInCatalogue = 1000;

    int id = 0;
    int level = 0;
    std::string name;
    std::string url;  ///< Of the art archive.
    int aim = 0;      ///< Lengthens the aiming line.
    int force = 0;
    int spin = 0;  ///< Scales the spin of a shot, in percent.
    int price = 0;
    float priceRate = 0;  ///< The fraction taken off the price.
    Type type = Type::BuiltIn;

    /// In whole coins, as the server charges it: the percentage charged of the price, rounded down.
    int discountedPrice() const {
        const long long percentCharged = std::lround(std::clamp(1 - priceRate, 0.0f, 1.0f) * 100);
        return static_cast<int>(std::max(price, 0) * percentCharged / 100);
    }
};
