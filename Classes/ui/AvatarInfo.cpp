/*
 * Sorts a text into a packaged picture's number or a web address, and compares two such
 * references.
 */
#include "Classes/ui/AvatarInfo.h"

#include <charconv>
#include <utility>

AvatarInfo::AvatarInfo(std::string text) : type(Type::Web), url(std::move(text)) {
    if (url.empty() || url.front() < '0' || url.front() > '9') return;
    type = Type::Packaged;
    // Reading stops at the first non-digit, so "7.png" gives 7; a number too large for an int
    // leaves 0.
    std::from_chars(url.data(), url.data() + url.size(), localIndex);
    localIndex = kPackagedIndices.hold(localIndex);
}

AvatarInfo AvatarInfo::packaged(int index) {
    AvatarInfo avatar;
    avatar.localIndex = index;
    return avatar;
}

bool AvatarInfo::operator==(const AvatarInfo& other) const {
    if (type != other.type) return false;
    return type == Type::Packaged ? localIndex == other.localIndex : url == other.url;
}
