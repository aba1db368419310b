/*
 * Exercises FakeServer, the game server that runs inside the process, through the operations the
 * game calls, and checks both its replies and the table it keeps. Operations report through a
 * callback, so a test hands over an Answer, blocks in wait() for the code, and then reads the
 * value. Some tests write straight into userTable or opponentTable to reach a balance, a nearly
 * empty chest or a damaged state without playing up to it. Persistence is checked by building a
 * second server over the same store, which has to find there what the first one saved.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <set>

#include "Classes/platform/Countries.h"
#include "Classes/server/FakeServer.h"
#include "Classes/state/SaveUtils.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/io/Store.h"
#include "tests/support/Answer.h"
#include "tests/support/Screen.h"

using test::Answer;

namespace {

// Gives a test one server on which "Ada" has already logged in. The helpers wait for their
// replies, so the code in a test runs strictly in sequence.
class LocalServer : public testing::Test {
protected:
    // The clock is simulated and the seed pinned before the server is created, so whatever init()
    // and the first login take from either is the same on each run.
    void SetUp() override {
        test::useAssets();
        engine::clock::simulate();
        engine::random::pinSeed(11);
        restart();
        login();
    }

    // Saves still under way must land first, or the new server could load an older table. The
    // assignment destroys the old server before init() runs on the new one.
    void restart() {
        SaveUtils::waitForSaves();
        server = std::make_unique<FakeServer>();
        server->init();
    }

    // The nickname counts only for a first login; later ones keep the stored name. The avatar is
    // stored each time, but the reply still carries the one from before.
    LoginData login(const std::string& nickname = "Ada", const std::string& avatar = "3") {
        Answer<LoginData> answer;
        server->loginToGetData("id", "", nickname, avatar, "", 0, "", "anonymity", answer.callback());
        EXPECT_EQ(answer.wait(), 0);
        return *answer;
    }

    // This login passes the default avatar "3" and thereby stores it, so a saved avatar can be
    // read from this reply but not from a second one.
    LoginData afterRestart() {
        restart();
        return login();
    }

    CryptoNum& coins() { return server->userTable.coins; }

    // Returns the code alone; the opponent and the terms stay in `match` for the test to read.
    // Rule 0 is counted under battles8 and rule 1 under battles9.
    int startMatch(int level, int rule = 0, int adFlag = 0, int buyFlag = 0) {
        server->getMatchPlay(level, rule, adFlag, buyFlag, match.callback());
        return match.wait();
    }

    int startRematch(int level) {
        server->getNextPlay("", "", level, 0, "", "", 0, 0, rematch.callback());
        return rematch.wait();
    }

    // The tests pass 1 when the player won and 2 when the opponent did. The gains of both sides
    // stay in `result`.
    int report(const std::string& matchId, int isWinner) {
        server->updateGameResult("", matchId, isWinner, "", result.callback());
        return result.wait();
    }

    // For draws that must succeed as a request. A locked chest still answers with code 0 and shows
    // its state in the prize and the waiting time.
    LotteryData openChest(int adFlag) {
        Answer<LotteryData> answer;
        server->clickLottery("", "", adFlag, answer.callback());
        EXPECT_EQ(answer.wait(), 0);
        return *answer;
    }

    std::vector<RankData> scoreRanking() {
        Answer<std::vector<RankData>> answer;
        server->getScoreRank("", "", answer.callback());
        EXPECT_EQ(answer.wait(), 0);
        return *answer;
    }

    std::unique_ptr<FakeServer> server;
    Answer<MatchData> match;
    Answer<RematchData> rematch;
    Answer<BattleEndData> result;
    Answer<> plain;
};

TEST_F(LocalServer, FirstLoginResetsWhateverTheTableHeld) {
    // A login time of 0 marks a table on which nobody has logged in. The experience of 77 is a
    // leftover that the first login must clear, hence the 0 expected for ep below.
    server->userTable.lastLoginTime.set(0);
    server->userTable.exp.set(77);

    const LoginData first = login("Bea", "5");
    EXPECT_EQ(std::tie(first.is_new, first.game_id, first.nickname, first.avatar),
              std::tuple(1, "1", "Bea", "5"));
    EXPECT_EQ(std::tie(first.coins, first.ep, first.lottery_num, first.lottery_wait_time),
              std::tuple(500, 0, 20, 0));
    EXPECT_EQ(std::tie(first.turntable_coins, first.cost_line, first.length_line),
              std::tuple(500, 20000, 150));
    EXPECT_EQ(first.items, std::vector{0});
    const std::vector<LoginData::BattleItem::Stake> stakes{{1, 100}, {2, 200}, {3, 300}};
    EXPECT_EQ(first.battle, (std::vector<LoginData::BattleItem>{{0, stakes}, {1, stakes}}));
    ASSERT_EQ(first.all.size(), 10u);
    EXPECT_TRUE(first.all[9].url.ends_with(".invalid/res/cue_10.tar.gz")) << first.all[9].url;
}

TEST_F(LocalServer, LaterLoginsKeepTheNicknameAndReportThePreviousAvatar) {
    restart();
    // The new name is ignored because the table already has one. Avatar "6" is stored by this call
    // but shows up only in the reply to the next login.
    const LoginData second = login("Other", "6");
    EXPECT_EQ(std::tie(second.is_new, second.nickname, second.avatar), std::tuple(0, "Ada", "3"));
    EXPECT_EQ(login().avatar, "6");
}

TEST_F(LocalServer, ProfileAndCueSurviveARestartAndNicknamesEndOnAWholeCharacter) {
    // 62 letters and a character of four bytes make 66 bytes, while a name keeps at most 64.
    // Cutting at 64 would leave half of the character, so the whole of it has to go and the 62
    // letters remain.
    const std::string start(62, 'a');
    server->updateUserData("", start + "\xF0\x9F\x8E\xB1", 59, 12, "", plain.callback());
    EXPECT_EQ(plain.wait(), 0);
    server->setGun("", 7, "", plain.callback());
    EXPECT_EQ(plain.wait(), 0);

    const LoginData saved = afterRestart();
    EXPECT_EQ(std::tie(saved.nickname, saved.avatar, saved.country_id, saved.item_using),
              std::tuple(start, "12", 59, 7));
}

TEST_F(LocalServer, ADamagedTableDoesNoHarm) {
    UserTable unterminated = server->userTable;
    // Filling the arrays to the last byte leaves no terminating zero, so a loader that looked for
    // one would read on into the neighbouring fields. The texts must stop at 64 characters.
    std::memset(unterminated.nickName, 'n', sizeof unterminated.nickName);
    std::memset(unterminated.avatar, '1', sizeof unterminated.avatar);
    std::memset(unterminated.items, '9', sizeof unterminated.items);
    SaveUtils::saveData(unterminated, FakeServer::kSaveKey);
    const LoginData cut = afterRestart();
    EXPECT_EQ(cut.nickname, std::string(64, 'n'));
    EXPECT_EQ(cut.avatar, std::string(64, '1'));
    EXPECT_EQ(cut.items.size(), 1u);

    // A save still on its way could overwrite the raw text that is put into the store next.
    SaveUtils::waitForSaves();
    engine::store().set("WllucA1", "m\x01 not a table");
    // A value that cannot be read as a table counts as no table at all, so the player is new
    // again.
    EXPECT_EQ(afterRestart().is_new, 1);
}

TEST_F(LocalServer, ADamagedTableLoadsWithWellFormedTextsAFlagAndACue) {
    const struct {
        // The first pair is written into the table and the second is expected back. Countries -1
        // and 255 turn into 246 while 254 stays, and a cue below zero becomes 0.
        int country, cue, keptCountry, keptCue;
    } cases[] = {{254, 10, 254, 10}, {225, 3, 225, 3},  {230, 1, 230, 1},     {15, 4, 15, 4},
                 {239, 2, 239, 2},   {255, -4, 246, 0}, {-1, INT_MIN, 246, 0}};
    for (const auto& hostile : cases) {
        // The literals below are split because a hex escape swallows all hex digits after it:
        // "\xFFe" would be read as one escape. Of the name's ten bytes, FF, ED A0 80 and the last
        // C3 are dropped, which leaves "Bea" and the whole character C3 A9.
        UserTable damaged = server->userTable;
        // A stray byte, a surrogate and a cut character, among whole ones.
        std::ranges::copy(std::string_view("B\xFF"
                                           "e\xED\xA0\x80"
                                           "a\xC3\xA9\xC3"),
                          damaged.nickName);
        std::ranges::copy(std::string_view("1\x80"
                                           "2"),
                          damaged.avatar);
        damaged.countryId.set(hostile.country);
        damaged.itemUsing.set(hostile.cue);
        SaveUtils::saveData(damaged, FakeServer::kSaveKey);
        const LoginData loaded = afterRestart();
        EXPECT_EQ(std::tie(loaded.nickname, loaded.avatar), std::tuple("Bea\xC3\xA9", "12"));
        EXPECT_EQ(std::tie(loaded.country_id, loaded.item_using),
                  std::tie(hostile.keptCountry, hostile.keptCue))
            << hostile.country;
    }
}

TEST_F(LocalServer, ADamagedTableLoadsWithCountsThatAPlayerCanHave) {
    const struct {
        // `number` goes into five counters, `games` and `wins` into both records, and `readyIn` is
        // the chest's remaining wait in seconds. Negative counts load as 0, wins are held between
        // 0 and the games played, and the wait between 0 and 120: 4 games with INT_MAX wins load
        // as 4 and 4, and a wait of 121 as 120.
        int number, games, wins, readyIn;
        int keptNumber, keptGames, keptWins, keptWait;
    } cases[] = {
        {7, 9, 3, 60, 7, 9, 3, 60},
        {-3, -3, 9, -60, 0, 0, 0, 0},
        {INT_MIN, 0, 5, INT_MAX / 2, 0, 0, 0, 120},
        {INT_MAX, 4, INT_MAX, 121, INT_MAX, 4, 4, 120},
    };
    for (const auto& hostile : cases) {
        UserTable damaged = server->userTable;
        for (CryptoNum* count :
             {&damaged.coins, &damaged.exp, &damaged.credits, &damaged.trophy, &damaged.lotteryNum})
            count->set(hostile.number);
        damaged.battles8.set(hostile.games);
        damaged.battles8Win.set(hostile.wins);
        damaged.battles9.set(hostile.games);
        damaged.battles9Win.set(hostile.wins);
        // The sum is formed in unsigned arithmetic because the clock's seconds plus INT_MAX / 2
        // may exceed INT_MAX, and signed overflow is undefined. The conversion back to int stores
        // the wrapped value.
        damaged.lotteryReadyTime.set(
            static_cast<int>(static_cast<unsigned>(engine::clock::wallSeconds()) + hostile.readyIn));
        SaveUtils::saveData(damaged, FakeServer::kSaveKey);
        const LoginData loaded = afterRestart();
        EXPECT_EQ(std::tie(loaded.coins, loaded.ep, loaded.credits, loaded.trophy, loaded.lottery_num),
                  std::tie(hostile.keptNumber, hostile.keptNumber, hostile.keptNumber, hostile.keptNumber,
                           hostile.keptNumber))
            << hostile.number;
        EXPECT_EQ(std::tie(loaded.battles_8, loaded.battles_8_win, loaded.battles_9, loaded.battles_9_win),
                  std::tie(hostile.keptGames, hostile.keptWins, hostile.keptGames, hostile.keptWins))
            << hostile.games << " " << hostile.wins;
        // One second of tolerance allows for the clock moving on between the save and the login.
        EXPECT_NEAR(loaded.lottery_wait_time, hostile.keptWait, 1) << hostile.readyIn;
    }
}

TEST_F(LocalServer, HasNoUpdateAndNoMessage) {
    Answer<UpdateData> update;
    server->getUpdateInfo(update.callback());
    EXPECT_EQ(update.wait(), 0);
    EXPECT_EQ(update->need_update, 0);

    Answer<std::string> message;
    server->getMsg("", "", message.callback());
    EXPECT_EQ(message.wait(), 999);
    Answer<int> gift;
    server->getMsgCoins("", "", gift.callback());
    EXPECT_EQ(gift.wait(), 999);
}

TEST_F(LocalServer, EntryToAMatchCostsTheStakeAndABoughtLine) {
    const struct {
        // A match costs 100 times its level, and a long line bought with buyFlag adds 20000; with
        // adFlag the line is free. So 20100 coins just cover level 1 with a bought line and 20099
        // do not. Too few coins give 999, while level 4 and rule 2 give -1, and neither refusal
        // takes anything.
        int coins, level, rule, adFlag, buyFlag, code, coinsAfter, line;
    } cases[] = {
        {200, 2, 1, 0, 0, 0, 0, 0},         {199, 2, 1, 0, 0, 999, 199, 0}, {100, 1, 0, 1, 0, 0, 0, 1},
        {20099, 1, 0, 0, 1, 999, 20099, 0}, {20100, 1, 0, 0, 1, 0, 0, 1},   {0, 4, 0, 0, 0, -1, 0, 0},
        {900, 1, 2, 0, 0, -1, 900, 0},
    };
    for (const auto& c : cases) {
        // The distance from the start of the array is the index of the case, which a failure then
        // prints.
        SCOPED_TRACE(&c - cases);
        coins().set(c.coins);
        EXPECT_EQ(startMatch(c.level, c.rule, c.adFlag, c.buyFlag), c.code);
        EXPECT_EQ(coins().get(), c.coinsAfter);
        EXPECT_EQ(match->line_flag, c.line);
        EXPECT_EQ(match->cost, c.code == 0 ? 100 * c.level : 0);
    }
    // Three of the cases succeed, two under rule 0 and one under rule 1. Games are counted when
    // they start, as no result has been reported here.
    EXPECT_EQ(server->userTable.battles8.get(), 2);
    EXPECT_EQ(server->userTable.battles9.get(), 1);
}

TEST_F(LocalServer, OpponentsResembleThePlayer) {
    constexpr int kMatches = 300;
    server->userTable.exp.set(1000);
    std::set<std::string> names;
    int basicCues = 0;
    int longLines = 0;
    for (int i = 1; i <= kMatches; ++i) {
        // Each match takes 300 coins, so the balance is set again before each one.
        coins().set(1000);
        ASSERT_EQ(startMatch(3), 0);
        EXPECT_EQ(match->match_id, std::to_string(i));
        EXPECT_EQ(match->difficulty, 70);
        EXPECT_TRUE(match->coins >= 0 && match->coins <= 2000);
        // The bounds are half and twice the player's experience of 1000.
        EXPECT_TRUE(match->ep >= 500 && match->ep <= 2000);
        EXPECT_TRUE(match->battles_8 >= 1 && match->battles_8_win <= 0.7 * match->battles_8);
        EXPECT_LE(match->battles_9, 10);
        EXPECT_LE(match->nickname.size(), 22u);
        names.insert(match->nickname);
        basicCues += match->item_id == 0;
        longLines += match->line_flag_foe;
    }
    EXPECT_GT(names.size(), 250u);
    // Half of 300 is 150, with a standard deviation of about 9, so 30 is more than three
    // deviations. For the long lines it is 60, a deviation of about 7 and a tolerance of 25.
    EXPECT_NEAR(basicCues, kMatches * 0.5, 30);
    EXPECT_NEAR(longLines, kMatches * 0.2, 25);

    // Doubling these figures in int would overflow, and a wrapped result would most likely show as
    // a negative number.
    coins().set(INT_MAX);
    server->userTable.exp.set(INT_MAX);
    ASSERT_EQ(startMatch(1), 0);
    EXPECT_TRUE(match->coins >= 0 && match->ep > 0);
}

TEST_F(LocalServer, ResultsPayThePotAndNeverGoBelowZero) {
    EXPECT_EQ(report("0", 1), -1) << "there is no match yet";
    const auto gains = [&] {
        return std::tuple(result->add_coins, result->add_ep, result->add_credits, result->foe_add_coins,
                          result->foe_add_ep, result->foe_add_credits);
    };

    // The stake of 100 leaves 400 of the 500 coins. The winner gets the pot of 200 less a tenth,
    // which is 180, so the balance becomes 580.
    startMatch(1, 1);
    EXPECT_EQ(report("1", 1), 0);
    EXPECT_EQ(gains(), std::tuple(180, 10, 10, 0, 8, -10));

    // This stake of 300 leaves 280. The pot of 600 less a tenth gives the opponent 540 after the
    // player's defeat.
    startMatch(3, 0);
    EXPECT_EQ(report("1", 1), -1) << "an older match";
    EXPECT_EQ(report("2", 2), 0);
    EXPECT_EQ(gains(), std::tuple(0, 24, -30, 540, 30, 30));

    const LoginData saved = afterRestart();
    // The credits would be 10 - 30 = -20 and are held at 0, although the reply still names the
    // full loss of 30. Experience is 10 + 24 = 34.
    EXPECT_EQ(std::tie(saved.coins, saved.ep, saved.credits), std::tuple(280, 34, 0));
    EXPECT_EQ(std::tie(saved.battles_8, saved.battles_8_win, saved.battles_9, saved.battles_9_win),
              std::tuple(1, 0, 1, 1));
}

TEST_F(LocalServer, ARematchTakesBothStakesAndKeepsTheOpponent) {
    EXPECT_EQ(startRematch(1), 998) << "there is no opponent yet";
    startMatch(1);
    // 299 covers one stake of 200 and leaves 99, one short of the cheapest match. The player has
    // 400 after the first match and 200 after the rematch.
    server->opponentTable.coins.set(299);

    EXPECT_EQ(startRematch(2), 0);
    EXPECT_EQ(std::tie(rematch->nickname, rematch->avatar, rematch->game_id, rematch->item_id),
              std::tie(match->nickname, match->avatar, match->game_id, match->item_id));
    EXPECT_EQ(std::tie(rematch->match_id, rematch->cost, rematch->line_flag_foe), std::tuple("2", 200, 0));

    // 998 says that the opponent cannot pay: 99 is less than 100.
    EXPECT_EQ(startRematch(1), 998);
    // Neither side has 300 now. The answer is 999, the player's code, so the player's balance is
    // looked at first.
    EXPECT_EQ(startRematch(3), 999);
    EXPECT_EQ(startRematch(4), -1);
    EXPECT_EQ(afterRestart().coins, 200);
}

TEST_F(LocalServer, EveryRankedPlayerHasAMatchingPage) {
    const auto rows = scoreRanking();
    ASSERT_EQ(rows.size(), 50u);
    EXPECT_TRUE(std::ranges::is_sorted(rows, std::greater(), &RankData::week_credits));
    Answer<PlayerData> page;
    for (const RankData& row : rows) {
        // A ranking row and the page behind it are separate requests, so name, avatar and credits
        // have to agree between them.
        server->getUserPageInfo("", row.game_id, "", page.callback());
        ASSERT_EQ(page.wait(), 0);
        EXPECT_EQ(std::tie(page->nickname, page->avatar, page->credits),
                  std::tie(row.nickname, row.avatar, row.week_credits));
        // Comparing strings is enough to test for a digit up to 7 because the length is known to
        // be one.
        EXPECT_TRUE(row.avatar.size() == 1 && row.avatar <= "7");
        EXPECT_TRUE(page->battles_8_win <= page->battles_8 && page->battles_9_win <= page->battles_9);
        EXPECT_NE(Countrys.at(page->country_id), "--");
    }

    // "1" is the game id of the local player, whose page comes from the table, while "2" belongs
    // to nobody.
    server->getUserPageInfo("", "1", "", page.callback());
    EXPECT_EQ(page.wait(), 0);
    EXPECT_EQ(std::tie(page->nickname, page->coins), std::tuple("Ada", 500));
    server->getUserPageInfo("", "2", "", page.callback());
    EXPECT_EQ(page.wait(), -1);
}

TEST_F(LocalServer, ThePlayerEntersTheRankingAboveEqualRows) {
    const auto builtIn = scoreRanking();
    for (const int rank : {1, 17, 50}) {
        // Equal credits put the player above the row that had them. The list stays at 50 rows, so
        // the player's entry pushes the last one out, and at rank 50 the player takes the last
        // place.
        server->userTable.credits.set(builtIn[rank - 1].week_credits);
        const auto rows = scoreRanking();
        ASSERT_EQ(rows.size(), 50u);
        EXPECT_EQ(std::tie(rows[rank - 1].game_id, rows[rank - 1].rank_id), std::tuple("1", rank));
        EXPECT_EQ(rows.back().rank_id, 50);
    }

    Answer<std::vector<RankData>> byCoins;
    server->getCoinsRank("", "", byCoins.callback());
    EXPECT_EQ(byCoins.wait(), -6);
}

TEST_F(LocalServer, SellsEachCueOnceToThoseWhoCanPay) {
    const struct {
        // The order of the checks shows in the codes. Cue 0 is already owned and gives 997 even
        // with no coins, the unknown cue 11 gives 998, and 996 means too few coins, as with 2998
        // for a price of 2999. Cases build on each other: cue 3 is refused as owned once it has
        // been bought.
        int coins, cue, code, paid;
    } cases[] = {{0, 0, 997, 0},     {0, 11, 998, 0}, {2998, 3, 996, 0},
                 {2999, 3, 0, 2999}, {0, 3, 997, 0},  {1000, 1, 0, 999}};
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        coins().set(c.coins);
        Answer<int> paid;
        server->buyItem("", c.cue, "", paid.callback());
        EXPECT_EQ(paid.wait(), c.code);
        EXPECT_EQ(*paid, c.paid);
        EXPECT_EQ(coins().get(), c.coins - c.paid);
    }
    // Cue 3 was bought before cue 1, yet the list comes back in ascending order.
    EXPECT_EQ(afterRestart().items, (std::vector{0, 1, 3}));
}

TEST_F(LocalServer, TheChestLocksForTwoMinutesAfterTwentyDrawsAndItsCoinsAreSaved) {
    int won = 0;
    for (int left = 19; left >= 0; --left) {
        const LotteryData draw = openChest(0);
        // The twentieth draw refills the chest at once and starts the wait, so its reply shows 20
        // draws and 120 seconds instead of 0 and 0.
        EXPECT_EQ(draw.lottery_num, left > 0 ? left : 20);
        EXPECT_EQ(draw.lottery_wait_time, left > 0 ? 0 : 120);
        won += draw.coins;
    }
    // Without any winnings the check of the saved balance would prove nothing.
    ASSERT_GT(won, 0);

    // 90 of the 120 seconds pass before the restart, so the loaded table must still ask for about
    // 30.
    engine::clock::advance(90);
    const LoginData saved = afterRestart();
    EXPECT_EQ(saved.coins, 500 + won);
    EXPECT_NEAR(saved.lottery_wait_time, 30, 1);
    const LotteryData locked = openChest(1);
    // While the chest is locked the reply shows no draws, although the refill has already taken
    // place.
    EXPECT_EQ(std::tie(locked.prize, locked.lottery_num), std::tuple(0, 0));
    EXPECT_NEAR(locked.lottery_wait_time, 29, 1);

    engine::clock::advance(30);
    EXPECT_EQ(openChest(1).lottery_num, 19);
}

TEST_F(LocalServer, TheChestsWaitSpansTheWrapOfTheSavedTime) {
    // The chest's ready time becomes INT_MAX - 60 + 120, which is 60 past the largest int, so the
    // saved value wraps. The remaining wait must come from a difference that survives the wrap:
    // after 90 seconds it is 30.
    engine::clock::simulate(INT_MAX - 60);
    server->userTable.lotteryNum.set(1);
    openChest(0);

    engine::clock::advance(90);
    EXPECT_NEAR(afterRestart().lottery_wait_time, 30, 1);
    engine::clock::advance(31);
    EXPECT_EQ(openChest(0).lottery_num, 19);
}

TEST_F(LocalServer, AClockSetBackKeepsTheChestShutForOneRefillAtMost) {
    server->userTable.lotteryNum.set(1);
    openChest(0);
    // Starting the simulation an hour earlier puts the saved ready time about 3720 seconds ahead.
    // The wait is cut to 120, one full refill.
    engine::clock::simulate(static_cast<std::int64_t>(engine::clock::wallSeconds()) - 3600);
    const LotteryData locked = openChest(0);
    EXPECT_EQ(std::tie(locked.prize, locked.lottery_wait_time), std::tuple(LotteryData::kStillLocked, 120));

    engine::clock::advance(60);
    EXPECT_NEAR(afterRestart().lottery_wait_time, 60, 1);
    engine::clock::advance(61);
    EXPECT_EQ(openChest(0).lottery_num, 19);
}

TEST_F(LocalServer, AClockSetBackWhileTheGameRunsOpensTheChestWhenTheWaitThatItGaveIsOver) {
    // This is 946,684,800 seconds, which still fits in an int.
    constexpr int kThirtyYears = 10'957 * 86'400;
    for (const int back : {30, 3600, kThirtyYears}) {
        SCOPED_TRACE(back);
        server->userTable.lotteryNum.set(1);
        openChest(0);
        engine::clock::advance(70);
        // Only the wall clock jumps here, while the time the game has been running goes on. The
        // chest therefore counts the 70 seconds already waited and asks for 50 more, however far
        // the jump went.
        engine::clock::shiftWall(-back);
        const LotteryData locked = openChest(0);
        EXPECT_EQ(std::tie(locked.prize, locked.lottery_wait_time),
                  std::tuple(LotteryData::kStillLocked, 50));

        engine::clock::advance(50);
        EXPECT_EQ(openChest(0).lottery_num, 19);
        // Opening the chest ends the old wait for good; a ready time left in the table would lie
        // in the future of the shifted clock and lock it again after the restart.
        EXPECT_EQ(afterRestart().lottery_wait_time, 0);
    }
}

TEST_F(LocalServer, ChestPrizesFollowTheirChances) {
    constexpr int kDraws = 400;
    // Both arrays are indexed by the prize, and the prizes with zeros bring no coins.
    const int lowest[] = {0, 20, 0, 40};
    const int highest[] = {0, 59, 0, 79};
    for (const int adFlag : {0, 1}) {
        int counts[4] = {};
        for (int i = 0; i < kDraws; ++i) {
            // A full chest before each draw keeps it from ever running empty and locking.
            server->userTable.lotteryNum.set(20);
            const LotteryData draw = openChest(adFlag);
            ++counts[draw.prize];
            EXPECT_TRUE(draw.coins >= lowest[draw.prize] && draw.coins <= highest[draw.prize]) << draw.coins;
            EXPECT_EQ(draw.key.empty(), draw.prize != LotteryData::kCoinsForVideo);
        }
        // Without a video, coins come in half of the draws, about 200 of 400, and the prize for a
        // video never. With one, coins come in about 20 and the video prize in about 360.
        EXPECT_NEAR(counts[LotteryData::kCoins], kDraws * (adFlag ? 0.05 : 0.5), adFlag ? 13 : 30);
        EXPECT_NEAR(counts[LotteryData::kCoinsForVideo], kDraws * (adFlag ? 0.9 : 0), adFlag ? 18 : 0);
    }
}

TEST_F(LocalServer, OnlyTheLatestRewardKeyPaysAndOnlyOnce) {
    LotteryData draw;
    while (draw.prize != LotteryData::kCoinsForVideo) draw = openChest(1);
    Answer<VideoData> offer;
    // The new offer replaces the key from the draw, which is why that key no longer pays.
    server->getVideoAds("", "", offer.callback());
    ASSERT_EQ(offer.wait(), 0);
    // Read after the loop, since earlier draws may have paid coins directly.
    const int before = coins().get();

    // The two collecting operations have the same signature, so a pointer to either can be passed
    // in.
    const auto collect = [&](auto operation, const std::string& key) {
        std::invoke(operation, *server, "", "", key, plain.callback());
        return plain.wait();
    };
    EXPECT_EQ(collect(&FakeServer::getLotteryCoins, draw.key), -1);
    // A wrong key is turned down with -998 but leaves the offer standing, as the next line
    // collects it. After that no key is open and the code is -1.
    EXPECT_EQ(collect(&FakeServer::getVideoAdsCoins, draw.key), -998);
    EXPECT_EQ(collect(&FakeServer::getVideoAdsCoins, offer->key), 0);
    EXPECT_EQ(collect(&FakeServer::getVideoAdsCoins, offer->key), -1);
    EXPECT_EQ(collect(&FakeServer::getLotteryCoins, offer->key), -1);
    EXPECT_EQ(afterRestart().coins, before + 20);
}

TEST_F(LocalServer, TheWheelPaysByWeightInStepsOfTen) {
    Answer<WheelData> spin;
    coins().set(499);
    server->getWheelResult(spin.callback());
    EXPECT_EQ(spin.wait(), 998);
    EXPECT_EQ(coins().get(), 499);

    constexpr int kSpins = 1000;
    const int lowest[] = {0, 90, 450, 900};
    const int highest[] = {0, 100, 540, 1090};
    int sectors[4] = {};
    int hundreds = 0;
    for (int i = 0; i < kSpins; ++i) {
        // A spin costs 500, so exactly that much is spent and the balance afterwards equals the
        // prize.
        coins().set(500);
        server->getWheelResult(spin.callback());
        ASSERT_EQ(spin.wait(), 0);
        // Prizes are numbered from 1, the arrays from 0.
        const int sector = spin->prize - 1;
        ASSERT_TRUE(sector >= 0 && sector < 4);
        EXPECT_TRUE(spin->coins >= lowest[sector] && spin->coins <= highest[sector] && spin->coins % 10 == 0);
        EXPECT_EQ(coins().get(), spin->coins);
        ++sectors[sector];
        // 100 can come from the second sector alone, which pays 90 or 100.
        hundreds += spin->coins == 100;
    }
    // The weights are 190, 700, 100 and 10 in a thousand; the third follows from the other three.
    EXPECT_NEAR(sectors[0], 190, 35);
    EXPECT_NEAR(sectors[1], 700, 45);
    EXPECT_NEAR(sectors[3], 10, 9);
    EXPECT_NEAR(hundreds, 0.55 * sectors[1], 30);
}

}  // namespace
