/*
 * Fits a nickname into its fixed buffer and repairs a loaded record.
 */
#include "Classes/state/EncryptedSavedPlayerInfo.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "Classes/ui/AvatarInfo.h"
#include "engine/core/Utf8.h"

void EncryptedSavedPlayerInfo::setNickName(std::string_view name) {
    // A copy, because `name` may be a view of `nickName` itself, which is cleared next.
    const std::string kept(engine::utf8::prefix(name, kMaxNickNameBytes));
    // Ends the text with a zero and leaves nothing of a longer old name in the saved image.
    std::ranges::fill(nickName, '\0');
    std::ranges::copy(kept, nickName);
}

void EncryptedSavedPlayerInfo::sanitize() {
    setNickName(engine::utf8::wellFormed({nickName, strnlen(nickName, sizeof nickName)}));
    avatarIndex = AvatarInfo::kPackagedIndices.hold(avatarIndex);
}
