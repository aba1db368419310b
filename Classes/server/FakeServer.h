#pragma once

#include <map>
#include <optional>
#include <string_view>

#include "Classes/server/ServerInterface.h"
#include "Classes/server/ServerTables.h"
#include "Classes/server/UserTable.h"
#include "Classes/state/AsyncUtils.h"
#include "engine/core/Callback.h"

/// The seconds that the local server lets pass before a reply: 0.05 to 0.2.
float getDelayTime();

/// The game server on the device. It keeps one player, trusts the caller, and invents the opponents.
///
/// An operation decides, changes the tables and starts saving at once; only its reply comes later, as if
/// from afar. A refused one changes nothing. Of all its state only `userTable` outlives the process.
class FakeServer : public ServerInterface {
public:
    /// Where `userTable` is kept in the store.
    static constexpr char kSaveKey[] = "WllucA1";

    void init() override;
    void getUpdateInfo(const Reply<UpdateData>& reply) override;
    void loginToGetData(const std::string& uid, const std::string& email, const std::string& nickname,
                        const std::string& avatar, const std::string& spareText, int spareNumber,
                        const std::string& token, const std::string& loginType,
                        const Reply<LoginData>& reply) override;
    void updateUserData(const std::string& uid, const std::string& nickname, int countryId, int avatar,
                        const std::string& token, const Reply<>& reply) override;
    void setGun(const std::string& uid, int cueId, const std::string& token, const Reply<>& reply) override;
    void getScoreRank(const std::string& uid, const std::string& token,
                      const Reply<std::vector<RankData>>& reply) override;
    void getCoinsRank(const std::string& uid, const std::string& token,
                      const Reply<std::vector<RankData>>& reply) override;
    void getMatchPlay(int level, int ballType, int adFlag, int buyFlag,
                      const Reply<MatchData>& reply) override;
    void getNextPlay(const std::string& uid, const std::string& token, int level, int ballType,
                     const std::string& matchId, const std::string& foeGameId, int adFlag, int buyFlag,
                     const Reply<RematchData>& reply) override;
    void getUserPageInfo(const std::string& uid, const std::string& gameId, const std::string& token,
                         const Reply<PlayerData>& reply) override;
    void updateGameResult(const std::string& uid, const std::string& matchId, int isWinner,
                          const std::string& token, const Reply<BattleEndData>& reply) override;
    void buyItem(const std::string& uid, int cueId, const std::string& token,
                 const Reply<int>& reply) override;
    void clickLottery(const std::string& uid, const std::string& token, int adFlag,
                      const Reply<LotteryData>& reply) override;
    void getLotteryCoins(const std::string& uid, const std::string& token, const std::string& key,
                         const Reply<>& reply) override;
    void getMsg(const std::string& uid, const std::string& token, const Reply<std::string>& reply) override;
    void getMsgCoins(const std::string& uid, const std::string& token, const Reply<int>& reply) override;
    void getVideoAds(const std::string& uid, const std::string& token,
                     const Reply<VideoData>& reply) override;
    void getVideoAdsCoins(const std::string& uid, const std::string& token, const std::string& key,
                          const Reply<>& reply) override;
    void getWheelResult(const Reply<WheelData>& reply) override;

    void initData();
    /// Keeps the present table when no sound one is stored.
    void loadData();
    void saveData() const;

    ParamTable paramTable;
    std::vector<RoomRow> rooms;
    std::vector<CueRow> cues;
    UserTable userTable;
    /// The opponent of the current match, who stays for its rematches.
    UserTable opponentTable;

private:
    template <class... Values>
    static void answer(const Reply<Values...>& reply, int code,
                       const std::type_identity_t<Values>&... values) {
        AsyncUtils::delayCall(getDelayTime(), [=] { engine::notify(reply, code, values...); });
    }

    /// Seconds since 1970, as the tables keep them.
    static int now();
    /// Seconds until the chest can be opened; 0 when it can. Never longer than a refill, nor than the wait
    /// that this run last gave counted on the monotonic clock, so that a clock set back does not lengthen it;
    /// brings a saved time further off to the wait's end, and saves it.
    int lotteryWait();
    /// Starts the wait of a refill, and returns its seconds.
    int lockChest();

    void createUser(const std::string& nickname, const std::string& avatar);
    std::vector<CueItem> catalogue() const;
    std::vector<LoginData::BattleItem> stakes() const;

    const RoomRow* findRoom(int level, int rule) const;
    /// The stake, and the long aiming line when it is bought.
    int matchPrice(const RoomRow& room, int buyFlag) const;
    int checkEntry(const RoomRow* room, int buyFlag) const;
    void inventOpponent();
    void openMatch(const RoomRow& room, int adFlag, int buyFlag);
    template <class Record>
    void describeMatch(const RoomRow& room, Record& record) const;

    void answerRanking(std::string_view builtInRows, int RankData::*value, int playerValue, int size,
                       const Reply<std::vector<RankData>>& reply) const;

    LotteryData drawPrize(bool videoReady);
    /// Replaces the pending reward and returns the new one's key.
    std::string offerReward(int coins);
    int collectReward(const std::string& key, int wrongKeyCode);
    WheelData spinWheel() const;

    // The built-in players, from the files in data/.
    static const std::string_view _nickStr;
    static const std::vector<std::string>& _nickList();
    static const std::string_view _scoreRankStr;
    static const std::string_view _coinsRankStr;
    /// Pages as JSON, by game id.
    static const std::map<std::string, std::string>& _playerInfoMap();

    /// The matches of this run, whose count is the id of the current one.
    CryptoNum matchCount;
    CryptoNum matchRoomId;
    CryptoNum matchLineFlag;
    CryptoNum matchFoeLineFlag;

    /// The monotonic second at which the chest opens by the waits that this run gave; none before the first.
    std::optional<double> chestOpensAt;

    /// The one pending reward, which the chest and the video offer share.
    CryptoNum rewardKeyCount;
    std::string rewardKey;
    CryptoNum rewardCoins;
    CryptoNum rewardClaimed;
};
