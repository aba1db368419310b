#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// Unpacks a POSIX ustar image held in memory. Only regular files are written, and none outside the target.
class TarUtils {
public:
    struct Extraction {
        unsigned files = 0;    ///< Fully written.
        bool complete = true;  ///< False when a file could not be written or the image is cut short.
    };

    /// What `extractAll` would write.
    struct Contents {
        unsigned files = 0;
        std::uint64_t bytes = 0;
    };

    /// Whether the image starts with a header whose checksum is right.
    static bool isTar(std::string_view image);

    /// Reads the headers alone, so that an image can be refused before anything is written.
    static Contents measure(std::string_view image);

    /// Creates the absolute `directory`, but no directory inside it. Entries of other types, and those with
    /// an absolute name or a ".." in it, are skipped.
    static Extraction extractAll(std::string_view image, std::string directory);

    static unsigned _calcAsciiSum(std::string_view bytes);
};
