/*
 * Turns each game operation into one POST of string members and passes the decoded answer to the
 * caller's reply. An operation lists only its own members; requestBody puts the common ones from
 * addCommon in front, and one of the two post overloads sends the result to an endpoint. The
 * overload with a reader serves replies that carry a record, the other those that carry none. The
 * uid, token and login type arguments go unused, because addCommon writes those members itself.
 * init tests the settings that the requests depend on.
 */
#include "Classes/server/RealServer.h"

#include <fmt/core.h>

#include "Classes/platform/Tool.h"
#include "Classes/server/ReplyReaders.h"
#include "Classes/server/RequestUtils.h"
#include "Classes/state/CryptoUtils.h"
#include "Classes/state/Deployment.h"
#include "Classes/state/JsonCreator.h"
#include "Classes/state/MyOpenSSL.h"

namespace {

// The endpoints, under the deployment's base address.
constexpr char str_url_login[] = "/login.php";
// The paths begin with a slash and are appended to serverBase as they are, so a base that ends in
// a slash would give a double one.
constexpr char str_url_update_player_info[] = "/update_player_info.php";
constexpr char str_url_set_item[] = "/set_item.php";
constexpr char str_url_get_score_ranking[] = "/get_score_ranking.php";
constexpr char str_url_get_coin_ranking[] = "/get_coin_ranking.php";
constexpr char str_url_match[] = "/match.php";
constexpr char str_url_rematch[] = "/rematch.php";
constexpr char str_url_get_player_info[] = "/get_player_info.php";
constexpr char str_url_battle_end[] = "/battle_end.php";
constexpr char str_url_purchase_item[] = "/purchase_item.php";
constexpr char str_url_lottery[] = "/lottery.php";
constexpr char str_url_get_lottery_coins[] = "/get_lottery_coins.php";
constexpr char str_url_get_msg[] = "/get_msg.php";
constexpr char str_url_draw_msg_coins[] = "/draw_msg_coins.php";
constexpr char str_url_ad_coins[] = "/ad_coins.php";
constexpr char str_url_draw_ad_coins[] = "/draw_ad_coins.php";
constexpr char str_url_turntable_lottery[] = "/turntable_lottery.php";
constexpr char str_url_get_update_info[] = "/get_update_info.php";

/// A member of a request. Numbers travel as strings too.
struct Member {
    // The two constructors let a call list text and numbers side by side: {"item_id", 7} picks the
    // int one and is stored as "7".
    Member(std::string_view name, std::string value) : name(name), value(std::move(value)) {}
    Member(std::string_view name, int value) : Member(name, std::to_string(value)) {}

    // Only a view, so the name must outlive the member; the calls below use string literals. The
    // value is an owned copy.
    std::string_view name;
    std::string value;
};

using Members = std::initializer_list<Member>;

// The common members are written first, then the given ones in the order listed. Members is an
// initializer_list, whose elements live only until the calling expression ends, so the text has to
// be built before post returns and must not be put off.
std::string requestBody(Members members) {
    JsonCreator writer;
    addCommon(writer);
    for (const Member& member : members) writer.addString(member.name, member.value);
    return writer.output();
}

void post(const char* endpoint, Members members, const ServerInterface::Reply<>& reply) {
    sendWithoutBackData(deployment().serverBase + endpoint, requestBody(members), reply);
}

// Record is deduced from the reply, and the reader has to fill that same type from the JSON data.
// The number of arguments tells this overload from the one above. A call with {} adds no members
// beyond the common ones.
template <class Record, class Reader>
void post(const char* endpoint, Members members, Reader reader, const ServerInterface::Reply<Record>& reply) {
    sendWithBackData(deployment().serverBase + endpoint, requestBody(members), reader, reply);
}

// Ties readRanking, which needs to know the field to fill, to the two parameters that post expects
// of a reader. The pointer is captured by value, so the reader stays usable after this function
// has returned.
auto rankingBy(int RankData::*value) {
    return [value](std::vector<RankData>& rows, const rapidjson::Value& data) {
        readRanking(rows, data, value);
    };
}

/// The key of the first setting that cannot work; null when all can.
const char* unusableSetting() {
    const Deployment& settings = deployment();
    if (!settings.serverBase.starts_with("http://") && !settings.serverBase.starts_with("https://")) {
        return "serverBase";
    }
    // The public key is tested by using it: a throwaway AES key is encrypted, and an empty result
    // means that the key did not work.
    const std::string trialKey = RequestUtils::createRandomAesKey();
    if (CryptoUtils::RSAPublicEncrypt(trialKey, settings.serverPublicKey).empty()) return "serverPublicKey";
    // The initialisation vector has to fill at least one AES block, which is 16 bytes. A longer
    // one passes.
    if (settings.aesIv.size() < MyOpenSSL::kAesBlockBytes) return "aesIv";
    return settings.packageName.empty() ? "packageName" : nullptr;
}

}  // namespace

// Returns the same writer, so further members can be chained on. The package name comes from the
// deployment, and init refuses an empty one.
JsonCreator& addCommon(JsonCreator& writer) {
    return writer.addString("re", Tool::getNsCode())
        .addString("hl", Tool::getLang())
        .addString("v", Tool::getVersionCode())
        .addString("package", deployment().packageName)
        .addString("token", "")
        .addString("uid", Tool::getUid())
        .addString("login_type", "anonymity");
}

void RealServer::init() {
    // A null result means that all settings passed. Otherwise the function leaves here, before the
    // trial encryption below, and names only the first bad setting, so a second one shows up at
    // the next start.
    if (const char* setting = unusableSetting()) {
        return stopStartUp(fmt::format("The deployment file's \"{}\" is missing or unreadable.", setting));
    }
    // Loads the ciphers here on the worker, so that the first request does not hold up a frame.
    RequestUtils::EncryptString(RequestUtils::createRandomAesKey(), "0", RequestUtils::StringFormat::Form);
}

void RealServer::getUpdateInfo(const Reply<UpdateData>& reply) {
    post(str_url_get_update_info, {}, readUpdateData, reply);
}

void RealServer::loginToGetData(const std::string& /*uid*/, const std::string& email,
                                const std::string& nickname, const std::string& avatar,
                                const std::string& /*spareText*/, int /*spareNumber*/,
                                const std::string& /*token*/, const std::string& /*loginType*/,
                                const Reply<LoginData>& reply) {
    // Email, nickname and avatar are the only arguments that travel. The spare ones are dropped,
    // and the login type sent is the fixed one from addCommon.
    post(str_url_login, {{"email", email}, {"nickname", nickname}, {"avatar", avatar}}, readLoginData, reply);
}

void RealServer::updateUserData(const std::string& /*uid*/, const std::string& nickname, int countryId,
                                int avatar, const std::string& /*token*/, const Reply<>& reply) {
    // The country and the avatar are ints here and go out as text, while the login takes its
    // avatar as a string already.
    post(str_url_update_player_info, {{"nickname", nickname}, {"country_id", countryId}, {"avatar", avatar}},
         reply);
}

void RealServer::setGun(const std::string& /*uid*/, int cueId, const std::string& /*token*/,
                        const Reply<>& reply) {
    // The cue number travels as item_id, the same member that buyItem sends to its own endpoint.
    post(str_url_set_item, {{"item_id", cueId}}, reply);
}

void RealServer::getScoreRank(const std::string& /*uid*/, const std::string& /*token*/,
                              const Reply<std::vector<RankData>>& reply) {
    // Differs from the coins ranking only in the endpoint and in the field the reader fills, here
    // week_credits.
    post(str_url_get_score_ranking, {}, rankingBy(&RankData::week_credits), reply);
}

void RealServer::getCoinsRank(const std::string& /*uid*/, const std::string& /*token*/,
                              const Reply<std::vector<RankData>>& reply) {
    post(str_url_get_coin_ranking, {}, rankingBy(&RankData::coins), reply);
}

void RealServer::getMatchPlay(int level, int ballType, int adFlag, int buyFlag,
                              const Reply<MatchData>& reply) {
    // Nothing is checked on this side: the level, the ball type and both flags are sent as given,
    // and a refusal can only come with the reply.
    post(str_url_match,
         {{"level_id", level}, {"ball_type", ballType}, {"ad_flag", adFlag}, {"buy_flag", buyFlag}},
         readMatchData, reply);
}

void RealServer::getNextPlay(const std::string& /*uid*/, const std::string& /*token*/, int level,
                             int ballType, const std::string& matchId, const std::string& foeGameId,
                             int adFlag, int buyFlag, const Reply<RematchData>& reply) {
    // Unlike the local server, which remembers its opponent and ignores both ids, this one keeps
    // no match, so the request has to name the opponent and the match.
    post(str_url_rematch,
         {{"foe_game_id", foeGameId},
          {"match_id", matchId},
          {"level_id", level},
          {"ball_type", ballType},
          {"ad_flag", adFlag},
          {"buy_flag", buyFlag}},
         readRematchData, reply);
}

void RealServer::getUserPageInfo(const std::string& /*uid*/, const std::string& gameId,
                                 const std::string& /*token*/, const Reply<PlayerData>& reply) {
    post(str_url_get_player_info, {{"game_id", gameId}}, readPlayerData, reply);
}

void RealServer::updateGameResult(const std::string& /*uid*/, const std::string& matchId, int isWinner,
                                  const std::string& /*token*/, const Reply<BattleEndData>& reply) {
    // The request reports who won and nothing about the gains, which come back in the
    // BattleEndData.
    post(str_url_battle_end, {{"match_id", matchId}, {"is_winner", isWinner}}, readBattleEndData, reply);
}

void RealServer::buyItem(const std::string& /*uid*/, int cueId, const std::string& /*token*/,
                         const Reply<int>& reply) {
    // The int in the reply is the price paid, not the new balance.
    post(str_url_purchase_item, {{"item_id", cueId}}, readPricePaid, reply);
}

void RealServer::clickLottery(const std::string& /*uid*/, const std::string& /*token*/, int adFlag,
                              const Reply<LotteryData>& reply) {
    post(str_url_lottery, {{"ad_flag", adFlag}}, readLotteryData, reply);
}

void RealServer::getLotteryCoins(const std::string& /*uid*/, const std::string& /*token*/,
                                 const std::string& key, const Reply<>& reply) {
    // The key is sent unchanged and the reply has no record, so the caller must already know the
    // amount from the draw.
    post(str_url_get_lottery_coins, {{"key", key}}, reply);
}

void RealServer::getMsg(const std::string& /*uid*/, const std::string& /*token*/,
                        const Reply<std::string>& reply) {
    post(str_url_get_msg, {}, readMessage, reply);
}

void RealServer::getMsgCoins(const std::string& /*uid*/, const std::string& /*token*/,
                             const Reply<int>& reply) {
    post(str_url_draw_msg_coins, {}, readCoinsGranted, reply);
}

void RealServer::getVideoAds(const std::string& /*uid*/, const std::string& /*token*/,
                             const Reply<VideoData>& reply) {
    post(str_url_ad_coins, {}, readVideoData, reply);
}

void RealServer::getVideoAdsCoins(const std::string& /*uid*/, const std::string& /*token*/,
                                  const std::string& key, const Reply<>& reply) {
    // Takes the key that came with the VideoData of getVideoAds; like the chest's claim, it
    // answers with no record.
    post(str_url_draw_ad_coins, {{"key", key}}, reply);
}

void RealServer::getWheelResult(const Reply<WheelData>& reply) {
    // The method takes no uid or token, yet the request still carries both through addCommon.
    post(str_url_turntable_lottery, {}, readWheelData, reply);
}
