#pragma once

#include "Classes/server/ServerInterface.h"

class JsonCreator;

/// The client of a remote game server: each operation is one POST of a JSON object, in the envelope of
/// RequestUtils, to an endpoint under the deployment's `serverBase`. It keeps nothing between requests.
class RealServer : public ServerInterface {
public:
    /// Ends the application, with a line that names it, when a setting of the deployment is unusable.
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
};

/// Adds the members that open every request: the device's facts and the package name.
JsonCreator& addCommon(JsonCreator& writer);
