#pragma once

#include <string>

/// One cue of the catalogue. Ratings are 100 for the basic cue and up to 200.
struct CueInfo {
    /// Where the cue's art lives.
    enum class Type { BuiltIn = 0, Downloaded = 1 };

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
};

/// The payload of "CE_DOWNLOAD_CSB", which ends the download of a cue's art.
struct CueDownloadResult {
    static constexpr int kUnpacked = 0;
    static constexpr int kFailed = -1;

    int result = kFailed;
    int cueId = 0;
};
