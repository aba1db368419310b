// The local server's start-up, its saved table and the player's account.

#include "Classes/server/FakeServer.h"

#include <algorithm>
#include <cmath>

#include "Classes/server/ServerText.h"
#include "Classes/state/SaveUtils.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"

namespace {

constexpr float kShortestDelay = 0.05f;
constexpr float kLongestDelay = 0.2f;
constexpr int kLocalGameId = 1;
/// Seconds by which a saved wait may outlast the one that this run gave before the clock counts as set back:
/// more than the wall clock drifts from the monotonic one in a wait, or a stall between the two readings.
constexpr double kClockSlack = 0.5;

/// Seconds since 1970, as the tables keep them. The saved fields have 32 bits, so the count wraps in 2038.
int tableSeconds(double wallSeconds) {
    return static_cast<int>(static_cast<std::int64_t>(wallSeconds));
}

}  // namespace

float getDelayTime() {
    return engine::random::between(kShortestDelay, kLongestDelay);
}

void FakeServer::init() {
    initData();
    loadData();
}

void FakeServer::initData() {
    paramTable = {};
    rooms = builtInRooms();
    cues = builtInShopCues();
}

void FakeServer::loadData() {
    SaveUtils::loadData(userTable, kSaveKey);
    userTable.sanitize();
    chestOpensAt.reset();
}

void FakeServer::saveData() const {
    SaveUtils::saveData(userTable, kSaveKey);
}

int FakeServer::now() {
    return tableSeconds(engine::clock::wallSeconds());
}

int FakeServer::lotteryWait() {
    if (userTable.lotteryReadyTime.get() == 0) return 0;
    const double wall = engine::clock::wallSeconds();
    const int nowSeconds = tableSeconds(wall);
    // Unsigned, so that the difference stays right across the wrap.
    const auto savedWait = static_cast<int>(static_cast<unsigned>(userTable.lotteryReadyTime.get()) -
                                            static_cast<unsigned>(nowSeconds));
    const int refillWait = paramTable.lotteryRefillWait.get();
    const double wallLeft = savedWait - (wall - std::floor(wall));
    const double steadyNow = engine::clock::monotonicSeconds();
    const double steadyLeft = chestOpensAt ? *chestOpensAt - steadyNow : wallLeft;
    chestOpensAt = steadyNow + std::min({wallLeft, steadyLeft, static_cast<double>(refillWait)});

    // No draw locks the chest for longer than a refill, and no wait that this run gave grows: a longer one
    // means that the clock was set back. The game's countdown is bounded the same way, so the chest opens
    // as it ends.
    int wait = std::clamp(savedWait, 0, refillWait);
    // Within the slack of its end, the game's countdown is over by the monotonic count, so a step back of a
    // fraction of a second, as a time service makes, must not hold the chest shut for one more second.
    const bool setBack = wallLeft > steadyLeft + kClockSlack;
    const bool overByMonotonic = wallLeft > steadyLeft && steadyLeft < kClockSlack;
    if (setBack || overByMonotonic) {
        wait = std::min(wait, static_cast<int>(std::lround(std::max(steadyLeft, 0.0))));
    }
    if (savedWait > wait) {
        userTable.lotteryReadyTime.set(static_cast<int>(static_cast<unsigned>(nowSeconds) + wait));
        saveData();
    }
    return wait;
}

int FakeServer::lockChest() {
    const int wait = paramTable.lotteryRefillWait.get();
    // Unsigned, so that the sum wraps as the saved times do.
    userTable.lotteryReadyTime.set(static_cast<int>(static_cast<unsigned>(now()) + wait));
    chestOpensAt = engine::clock::monotonicSeconds() + wait;
    return wait;
}

void FakeServer::createUser(const std::string& nickname, const std::string& avatar) {
    userTable = {};
    userTable.gameId.set(kLocalGameId);
    stringToCharArray(nickname, userTable.nickName);
    stringToCharArray(avatar, userTable.avatar);
    stringToCharArray("0", userTable.items);
    userTable.coins = paramTable.newUserCoins;
    userTable.lotteryNum = paramTable.lotteryDraws;
}

std::vector<CueItem> FakeServer::catalogue() const {
    std::vector<CueItem> items;
    for (const CueRow& cue : cues) {
        items.push_back({.id = cue.id.get(),
                         .url = cue.url,
                         .price = cue.price.get(),
                         .strength = cue.strength.get(),
                         .length = cue.length.get(),
                         .friction = cue.friction.get(),
                         .discount = cue.discount.get(),
                         .name = cue.name,
                         .level = cue.level.get()});
    }
    return items;
}

std::vector<LoginData::BattleItem> FakeServer::stakes() const {
    std::vector<LoginData::BattleItem> rules{{.type = 0}, {.type = 1}};
    for (auto& rule : rules) {
        for (const RoomRow& room : rooms) {
            if (room.rule.get() == rule.type) rule.info.push_back({room.level.get(), room.cost.get()});
        }
    }
    return rules;
}

void FakeServer::loginToGetData(const std::string& /*uid*/, const std::string& /*email*/,
                                const std::string& nickname, const std::string& avatar,
                                const std::string& /*spareText*/, int /*spareNumber*/,
                                const std::string& token, const std::string& /*loginType*/,
                                const Reply<LoginData>& reply) {
    const bool isNew = userTable.lastLoginTime.get() == 0;
    if (isNew) createUser(nickname, avatar);

    auto login = userTable.describe<LoginData>();
    login.items = stringToIntVector(userTable.items, ',');
    login.item_using = userTable.itemUsing.get();
    login.country_id = userTable.countryId.get();
    login.is_new = isNew;
    login.game_id = intToString(userTable.gameId.get());
    login.lottery_wait_time = lotteryWait();
    login.lottery_num = userTable.lotteryNum.get();
    login.all = catalogue();
    login.battle = stakes();
    login.turntable_coins = paramTable.wheelCost.get();
    login.cost_line = paramTable.longLinePrice.get();
    login.length_line = paramTable.longLineLength.get();

    stringToCharArray(token, userTable.extraText);
    stringToCharArray(avatar, userTable.avatar);
    userTable.lastLoginTime.set(now());
    saveData();
    answer(reply, ResultCode::kSuccess, login);
}

void FakeServer::updateUserData(const std::string& /*uid*/, const std::string& nickname, int countryId,
                                int avatar, const std::string& token, const Reply<>& reply) {
    stringToCharArray(token, userTable.extraText);
    stringToCharArray(intToString(avatar), userTable.avatar);
    stringToCharArray(nickname, userTable.nickName);
    userTable.countryId.set(countryId);
    saveData();
    answer(reply, ResultCode::kSuccess);
}

void FakeServer::setGun(const std::string& /*uid*/, int cueId, const std::string& /*token*/,
                        const Reply<>& reply) {
    userTable.itemUsing.set(cueId);
    saveData();
    answer(reply, ResultCode::kSuccess);
}

void FakeServer::getUpdateInfo(const Reply<UpdateData>& reply) {
    answer(reply, ResultCode::kSuccess, UpdateData{});
}

void FakeServer::getMsg(const std::string& /*uid*/, const std::string& /*token*/,
                        const Reply<std::string>& reply) {
    answer(reply, ResultCode::kNoMessage, "");
}

void FakeServer::getMsgCoins(const std::string& /*uid*/, const std::string& /*token*/,
                             const Reply<int>& reply) {
    answer(reply, ResultCode::kNoMessage, 0);
}
