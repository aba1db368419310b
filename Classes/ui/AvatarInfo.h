#pragma once

#include <string>

#include "Classes/state/NumberRange.h"

/// Says which picture a player shows: a packaged one by number, or one on the web by address.
struct AvatarInfo {
    enum class Type { Packaged = 0, Web = 1 };

    /// The packaged pictures; the first stands in for any other number.
    static constexpr NumberRange kPackagedIndices{.first = 0, .last = 9, .fallback = 0};

    AvatarInfo() = default;
    /// A text that starts with a digit is the number of a packaged picture; any other is an address.
    /// A number without a picture gives the first.
    explicit AvatarInfo(std::string text);
    static AvatarInfo packaged(int index);

    /// Compares only the member that the type uses.
    bool operator==(const AvatarInfo& other) const;

    Type type = Type::Packaged;
    int localIndex = 0;
    std::string url;  ///< The text the reference was made from.
};
