#include "Classes/state/EncryptedSavedPlayerInfo.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/core/Utf8.h"

void EncryptedSavedPlayerInfo::setNickName(std::string_view name) {
    const std::string kept(engine::utf8::prefix(name, kMaxNickNameBytes));
    std::ranges::fill(nickName, '\0');
    std::ranges::copy(kept, nickName);
}

void EncryptedSavedPlayerInfo::sanitize() {
    setNickName({nickName, strnlen(nickName, sizeof nickName)});
}
