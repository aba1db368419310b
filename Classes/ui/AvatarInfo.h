#pragma once

#include <string>

/// Says which picture a player shows: a packaged one by number, or one on the web by address.
struct AvatarInfo {
    enum class Type { Packaged = 0, Web = 1 };

    AvatarInfo() = default;
    /// A text that starts with a digit is the number of a packaged picture; any other is an address.
    explicit AvatarInfo(std::string text);
    static AvatarInfo packaged(int index);

    /// Compares only the member that the type uses.
    bool operator==(const AvatarInfo& other) const;

    Type type = Type::Packaged;
    int localIndex = 0;
    std::string url;  ///< The text the reference was made from.
};
