#pragma once

#include <map>
#include <string>
#include <vector>

#include "Classes/state/CryptoNum.h"
#include "Classes/ui/AvatarInfo.h"

/// Who a player is and what they own: the half of a player record that an assignment replaces.
struct PlayerProfile {
    bool bNewPlayer = true;  ///< The player has no profile yet.
    std::string gameId = "-1";
    std::string uid;  ///< The first identity text of server requests.
    std::string matchId;
    std::string token;  ///< The second identity text of server requests.
    std::string email;
    std::string loginType;
    std::string nickName = "no name";
    AvatarInfo avatar = AvatarInfo::packaged(-1);
    CryptoNum countryId;
    CryptoNum coins;
    CryptoNum exp;
    CryptoNum credits;
    CryptoNum trophy;
    CryptoNum aiSkill;  ///< The personality row of an online opponent.
    CryptoNum battles8;
    CryptoNum battles8Win;
    CryptoNum battles9;
    CryptoNum battles9Win;
    CryptoNum battlesSnooker;
    CryptoNum battlesSnookerWin;
    std::vector<CryptoNum> boughtCues;
    CryptoNum cueIdUsing;
    std::map<int, CryptoNum> itemList;  ///< Counts by item id.
    bool bMsgRequested = false;         ///< The server's message was asked for since the last login.
};

/// What the game knows about the local player, an opponent or a queried player.
///
/// A copy is whole, but an assignment replaces only the profile: a pending reward and the lottery's wait
/// survive when the menu resets the local player.
class EncryptedPlayerInfo : public PlayerProfile {
public:
    static constexpr int kPersonalityCount = 8;

    /// A logged-out player who owns cue 0 and has a random `aiSkill`.
    EncryptedPlayerInfo();
    EncryptedPlayerInfo(const EncryptedPlayerInfo&) = default;
    EncryptedPlayerInfo& operator=(const EncryptedPlayerInfo& other);

    /// Adds coins, or takes them when `amount` is below 0. The purse stays within 0 to INT_MAX whatever a
    /// reply names: a charge beyond it empties it.
    void addCoins(int amount);

    bool isCueBought(int cueId) const;
    int getCueIdUsing() const { return cueIdUsing.get(); }
    /// False, and no change, when the cue is not owned.
    bool useCue(int cueId);
    void buyCue(int cueId);
    void resetCue();
    void initCueList(const std::vector<int>& cueIds);
    void initItemList(const std::map<int, int>& counts);

    /// 0 unless the extended line is granted in this match.
    int getLongAiminglineLen() const;
    /// Shortened for display.
    std::string getNickName() const;
    void setNickName(const std::string& name) { nickName = name; }

    CryptoNum lotteryWaitTime;  ///< Seconds until the chest can be opened.
    CryptoNum lotteryNum;
    CryptoNum turntableCoins;  ///< The price of one spin of the wheel.
    std::string rewardKey;     ///< Claims the pending lottery or video reward.
    CryptoNum rewardCoins;
    std::string shareUrl;
    CryptoNum difficulty;  ///< Of an online opponent, 0 to 100.
    CryptoNum seasonLeft;
    bool bQueryFailed = false;  ///< Of a queried player: no page came, and only `gameId` is meant.
    CryptoNum lineFlag;         ///< Not 0 while the extended aiming line is granted.
};
