#pragma once

#include <string_view>

// Texts that a publisher fills in for the host's pages. The game itself opens none of them.

inline constexpr std::string_view appid = "11111";
/// The invitation to share, which ends in the store page of `appid`.
inline constexpr std::string_view shareWords =
    "I am playing Voroziz, a pool game with 8-ball, 9-ball and snooker. Come and challenge me! "
    "https://store.voroziz.invalid/apps/details/id11111";
inline constexpr std::string_view coummnityurl = "https://community.voroziz.invalid/";
inline constexpr std::string_view rankingHelpUrl = "https://www.voroziz.invalid/help/ranking";

static_assert(shareWords.ends_with(appid));
