#pragma once

#include <array>
#include <string>

/// The names of the game's custom events. An event has no payload unless its comment gives the exact type
/// that `engine::events().emit` takes and the listener reads.
namespace GameEvents {

// --- The application and the dialog framework

inline constexpr char kEnterBackground[] = "CE_ENTER_BACKGROUND";
inline constexpr char kEnterForeground[] = "CE_ENTER_FOREGROUND";
inline constexpr char kShowExitMb[] = "CE_SHOW_EXIT_MB";
inline constexpr char kCloseMsgBox[] = "CE_CLOSE_MSGBOX";
inline constexpr char kRemoveMsgBox[] = "CE_REMOVE_MSGBOX";
inline constexpr char kResetProgram[] = "RESET_PROGRAM";
inline constexpr char kTextureLoaded[] = "CE_TEXTURE_LOADED";  ///< const LoadTextureInfo*
inline constexpr char kSwitchHand[] = "CE_SWITCH_HAND";
/// A save brought news of the store for the player, such as a damaged one kept aside once the disk had room.
inline constexpr char kStoreNews[] = "CE_STORE_NEWS";

// --- Login and the player's record

inline constexpr char kGetPlayerForLogin[] = "CE_GET_PLAYER_FOR_LOGIN";
inline constexpr char kGetPlayerForQuery[] = "CE_GET_PLAYER_FOR_QUERY";  ///< const EncryptedPlayerInfo*
inline constexpr char kLoginFail[] = "CE_LOGIN_FAIL";
inline constexpr char kLogTimeout[] = "CE_LOG_TIMEOUT";
inline constexpr char kCoinsChanged[] = "CE_COINS_CHANGED";
inline constexpr char kExpChanged[] = "CE_EXP_CHANGED";
inline constexpr char kAvatarChanged[] = "CE_AVATAR_CHANGED";
inline constexpr char kNicknameChanged[] = "CE_NICKNAME_CHANGED";  ///< std::string
inline constexpr char kCountryChanged[] = "CE_COUNTRY_CHANGED";    ///< int, the country's index
inline constexpr char kUpdateUserDataSuccess[] = "CE_UPDATE_USER_DATA_SUCCESS";
inline constexpr char kUpdateUserDataFailure[] = "CE_UPDATE_USER_DATA_FAILURE";

// --- Rankings

inline constexpr char kGetRankingScoreCallback[] = "CE_GET_RANKING_SCORE_CALLBACK";  ///< vector<RankPlayer>
inline constexpr char kGetRankingCoinsCallback[] = "CE_GET_RANKING_COINS_CALLBACK";  ///< vector<RankPlayer>
inline constexpr char kGetRankingScoreFailure[] = "CE_GET_RANKING_SCORE_FAILURE";
inline constexpr char kGetRankingCoinsFailure[] = "CE_GET_RANKING_COINS_FAILURE";
inline constexpr char kLoadAvatarPrefix[] = "CE_LOAD_AVATAR_";  ///< The row's identity follows.

// --- Online matches

struct GameResultGains {
    int localCoins = 0;
    int localExp = 0;
    int localCredits = 0;
    int opponentCoins = 0;
    int opponentExp = 0;
    int opponentCredits = 0;
};

inline constexpr char kMatchPlayerCallback[] = "CE_MATCH_PLAYER_CALLBACK";
inline constexpr char kMatchPlayerFailed[] = "CE_MATCH_PLAYER_FAILED";  ///< int, the result code
inline constexpr char kNextPlayerCallback[] = "CE_NEXT_PLAYER_CALLBACK";
inline constexpr char kNextPlayerFailed[] = "CE_NEXT_PLAYER_FAILED";                 ///< int, the result code
inline constexpr char kUpdateGameResultSuccess[] = "CE_UPDATE_GAME_RESULT_SUCCESS";  ///< GameResultGains
inline constexpr char kUpdateGameResultFailure[] = "CE_UPDATE_GAME_RESULT_FAILURE";

// --- Cues

struct CueDownload {
    int result = 0;  ///< 0 unpacked, -1 failed.
    int cueId = 0;
    /// Set by the first listener that tells the player of a failure, so that it is told once.
    mutable bool told = false;
};

inline constexpr char kBuyCue[] = "CE_BUY_CUE";                   ///< int, the cue's id
inline constexpr char kBuyCueCallback[] = "CE_BUY_CUE_CALLBACK";  ///< int, the result code
inline constexpr char kUseCue[] = "CE_USE_CUE";                   ///< int, the cue's id
inline constexpr char kUseCueCallback[] = "CE_USE_CUE_CALLBACK";  ///< int, the result code
inline constexpr char kSwitchCue[] = "CE_SWITCH_CUE";
inline constexpr char kDownloadCsb[] = "CE_DOWNLOAD_CSB";  ///< CueDownload

// --- Adverts and rewards

struct VideoOffer {
    int code = 0;
    std::string key;
    int coins = 0;
};

struct VideoReward {
    int code = 0;
    int coins = 0;
    int requestNumber = 0;  ///< Tells the dialogs' requests apart.
};

struct LotteryDraw {
    int code = 0;
    int prizeType = 0;
    int amount = 0;
    std::string key;
    int requestNumber = 0;
};

struct WheelResult {
    int code = 0;
    int prizeKind = 0;
    int coins = 0;
};

struct WheelPrizeList {
    int code = 0;
    std::array<int, 10> prizeKinds = {};  ///< By sector.
};

inline constexpr char kVideoAdsOver[] = "CE_VIDEO_ADS_OVER";               ///< int, 0 when unfinished
inline constexpr char kGiftAdsOver[] = "CE_GIFT_ADS_OVER";                 ///< int, 0 when shown
inline constexpr char kGetVideoAdsBack[] = "CE_GET_VIDEO_ADS_BACK";        ///< VideoOffer
inline constexpr char kVideoAdsAddCoins[] = "CE_VIDEO_ADS_ADD_COINS";      ///< VideoReward
inline constexpr char kGetMsgSuccess[] = "CE_GET_MSG_SUCCESS";             ///< std::string, the message
inline constexpr char kGetMsgCoinsSuccess[] = "CE_GET_MSG_COINS_SUCCESS";  ///< int, the coins
inline constexpr char kGetMsgCoinsFailure[] = "CE_GET_MSG_COINS_FAILURE";
inline constexpr char kLotteryBack[] = "CE_LOTTERY_BACK";                  ///< LotteryDraw
inline constexpr char kLotteryTimerTikTok[] = "CE_LOTTERY_TIMER_TIK_TOK";  ///< double, the seconds left
inline constexpr char kLotteryTimerTimeUp[] = "CE_LOTTERY_TIMER_TIME_UP";
inline constexpr char kMbLrBtnOkClick[] = "CE_MB_LR_BTN_OK_CLICK";
inline constexpr char kMbLrBtnWatchClick[] = "CE_MB_LR_BTN_WATCH_CLICK";
inline constexpr char kMbLrBtnAgainClick[] = "CE_MB_LR_BTN_AGAIN_CLICK";
inline constexpr char kWheelQueryResult[] = "CE_WHEEL_QUERY_RESULT";         ///< WheelResult
inline constexpr char kWheelQueryPrizeList[] = "CE_WHEEL_QUERY_PRIZE_LIST";  ///< WheelPrizeList

}  // namespace GameEvents
