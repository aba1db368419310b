#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

/// The nickname and avatar picture kept between runs. Saved as it lies in memory.
struct EncryptedSavedPlayerInfo {
    static constexpr std::size_t kMaxNickNameBytes = 64;

    /// Keeps as many whole UTF-8 characters as fit.
    void setNickName(std::string_view name);
    /// Makes a freshly loaded image safe to use: a well-formed nickname and the index of a packaged picture.
    void sanitize();

    char nickName[kMaxNickNameBytes + 1] = "Guest";
    std::uint8_t padding[3] = {};
    std::int32_t avatarIndex = 0;
};

static_assert(sizeof(EncryptedSavedPlayerInfo) == 72);
static_assert(offsetof(EncryptedSavedPlayerInfo, nickName) == 0);
static_assert(offsetof(EncryptedSavedPlayerInfo, avatarIndex) == 68);
