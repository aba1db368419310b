/*
 * Carries the contents of server replies into the global game state, with one applyReply overload
 * for each kind of record it takes. The fields that records share pass through one template, which
 * fills the local player at login and the opponent at a match. Counters are overwritten with the
 * server's values, while a stake or a coin prize is added to the balance already held. Numbers are
 * not checked again here, so a record has to come through the readers, which hold them to their
 * ranges.
 */
#include "Classes/server/ReplyHandlers.h"

#include "Classes/platform/Tool.h"
#include "Classes/server/Server.h"
#include "Classes/state/GameEvents.h"
#include "Classes/state/Global.h"
#include "Classes/table/Cue.h"
#include "engine/core/Random.h"
#include "engine/input/EventHub.h"

MyTimer timerLottery;
MyTimer timerSeason;

namespace {

constexpr int kFirstStrongPersonality = 5;
constexpr float kToastSeconds = 3;

/// The fields that logins, matches and pages have in common.
template <class Record>
void applyPlayer(const Record& record, EncryptedPlayerInfo& player) {
    player.nickName = record.nickname;
    player.avatar = AvatarInfo(record.avatar);
    player.coins.set(record.coins);
    player.exp.set(record.ep);
    player.credits.set(record.credits);
    player.trophy.set(record.trophy);
    player.battles8.set(record.battles_8);
    player.battles8Win.set(record.battles_8_win);
    player.battles9.set(record.battles_9);
    player.battles9Win.set(record.battles_9_win);
}

// An empty catalogue is applied as well and leaves just the built-in cues.
void applyCatalogue(const std::vector<CueItem>& catalogue) {
    // Nobody looks at the art of a whole catalogue as it comes.
    if (getCueList(catalogue)) Cue::downloadAllCueFile(true);
}

void applyChest(int waitSeconds, int drawsLeft) {
    Global::localPlayerInfo.lotteryWaitTime.set(waitSeconds);
    Global::localPlayerInfo.lotteryNum.set(drawsLeft);
    // The timer runs on after this call, so the callback captures nothing and reaches the state
    // through Global. The state gets whole seconds and the event the exact value: 59.9 left is
    // stored as 59.
    const auto onTick = [](double secondsLeft) {
        Global::localPlayerInfo.lotteryWaitTime.set(static_cast<int>(secondsLeft));
        engine::events().emit(GameEvents::kLotteryTimerTikTok, secondsLeft);
    };
    timerLottery.schedule(onTick, 0, 1, waitSeconds, MyTimer::Mode::CountDown,
                          [] { engine::events().emit(GameEvents::kLotteryTimerTimeUp); });
}

void applyReward(const std::string& key, int coins) {
    Global::localPlayerInfo.rewardKey = key;
    Global::localPlayerInfo.rewardCoins.set(coins);
}

void applyAimingLines(int localFlag, int opponentFlag) {
    Global::localPlayerInfo.lineFlag.set(localFlag);
    Global::opponentInfo.lineFlag.set(opponentFlag);
    if (localFlag == 1) Tool::showToast("Get long sight success!", kToastSeconds);
}

/// The difficulty is the percent chance that only the strong personalities take part in the draw.
int drawPersonality(int difficulty) {
    // Without the cast, 70 / 100 would be 0. At difficulty 70 a random 0.35 passes and the draw
    // starts at the first strong personality; 0.9 fails and the draw starts at 0, which still
    // leaves the strong ones in it.
    const bool strong = static_cast<float>(difficulty) / 100 >= engine::random::libcUnit();
    return engine::random::integer(strong ? kFirstStrongPersonality : 0,
                                   EncryptedPlayerInfo::kPersonalityCount - 1);
}

}  // namespace

void applyReply(const UpdateData& update) {
    // Only a 1 sets these flags, whereas any value but 0 marks a new player at login.
    Global::updateInfo = {.title = update.title,
                          .message = update.message,
                          .bForced = update.is_forced == 1,
                          .bNeedUpdate = update.need_update == 1};
    applyCatalogue(update.item_all);
}

void applyReply(const LoginData& login) {
    EncryptedPlayerInfo& player = Global::localPlayerInfo;
    player.gameId = login.game_id;
    applyPlayer(login, player);
    player.cueIdUsing.set(login.item_using);
    player.countryId.set(login.country_id);
    player.bNewPlayer = login.is_new != 0;
    // Has to follow applyPlayer, because it saves the nickname and avatar found in the global
    // player.
    saveLocalIdentity();

    player.seasonLeft.set(login.season_left);
    player.shareUrl = login.share_url;
    player.bMsgRequested = false;
    player.turntableCoins.set(login.turntable_coins);
    applyChest(login.lottery_wait_time, login.lottery_num);

    player.initCueList(login.items);
    applyCatalogue(login.all);
    getOnlineLevelCoins(login.battle);
    Global::aimingLinePrice.set(login.cost_line);
    Global::longAiminglineLen.set(login.length_line);
}

void applyReply(const MatchData& match) {
    EncryptedPlayerInfo& opponent = Global::opponentInfo;
    opponent.gameId = match.game_id;
    opponent.matchId = match.match_id;
    opponent.cueIdUsing.set(match.item_id);
    // The counters in a match reply are the opponent's; the local balance changes only by the
    // stake below.
    applyPlayer(match, opponent);
    opponent.aiSkill.set(drawPersonality(match.difficulty));
    opponent.difficulty.set(match.difficulty);

    Global::localPlayerInfo.matchId = match.match_id;
    Global::localPlayerInfo.addCoins(-match.cost);
    applyAimingLines(match.line_flag, match.line_flag_foe);
}

void applyReply(const RematchData& rematch) {
    applyAimingLines(rematch.line_flag, rematch.line_flag_foe);
}

void applyReply(const LotteryData& draw) {
    applyReward(draw.key, draw.coins);
    // Only this kind of prize is paid at once. With prize 1 and 500 coins the balance grows by
    // 500; with prize 3 it stays, and the 500 wait beside their key in the reward fields.
    if (draw.prize == LotteryData::kCoins) Global::localPlayerInfo.addCoins(draw.coins);
    applyChest(draw.lottery_wait_time, draw.lottery_num);
}

void applyReply(const VideoData& offer) {
    applyReward(offer.key, offer.coins);
}

// The player's gameId is left as it was, so the caller must pass the player whose page it asked
// for.
void applyPage(const PlayerData& page, EncryptedPlayerInfo& player) {
    applyPlayer(page, player);
    player.cueIdUsing.set(page.item_using);
    player.countryId.set(page.country_id);
}

void saveLocalIdentity() {
    Global::onlinePlayerSaveData.setNickName(Global::localPlayerInfo.nickName);
    // Only the index of a built-in picture is kept, not a picture's address.
    Global::onlinePlayerSaveData.avatarIndex = Global::localPlayerInfo.avatar.localIndex;
    Global::saveOnlinePlayerData();
}

bool getCueList(const std::vector<CueItem>& catalogue) {
    Cue::restoreDefaultCueList();
    for (const CueItem& item : catalogue) {
        CueInfo* known = Cue::getCueInfoById(item.id);
        // Compared before the entry is overwritten. A known cue whose address is unchanged keeps
        // its type; a new cue or a new address makes it Downloaded.
        const bool sameArt = known && known->url == item.url;
        // The rate is what remains after the discount: 20 gives (100 - 20) / 100 = 0.8.
        const CueInfo cue{.id = item.id,
                          .level = item.level,
                          .name = item.name,
                          .url = item.url,
                          .aim = item.length,
                          .force = item.strength,
                          .spin = item.friction,
                          .price = item.price,
                          .priceRate = (100 - static_cast<float>(item.discount)) / 100,
                          .type = sameArt ? known->type : CueInfo::Type::Downloaded};
        (known ? *known : Cue::cueList.emplace_back()) = cue;
    }
    return true;
}

bool getOnlineLevelCoins(const std::vector<LoginData::BattleItem>& rules) {
    for (const auto& rule : rules) {
        auto& stakes = rule.type == 0 ? Global::onlineLevelCoinsBall8 : Global::onlineLevelCoinsBall9;
        // The level is used as a key unchecked; the reader has already dropped rooms outside Low
        // to High. If a room is named twice, the later stake wins.
        for (const auto& stake : rule.info) stakes[stake.number] = stake.coins;
    }
    return true;
}
