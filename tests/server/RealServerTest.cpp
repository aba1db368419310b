/*
 * Tests the game's HTTP client against a ProtocolPeer on the loopback interface. Most tests go
 * through exchange(), which sets the peer's reply, calls one RealServer operation and waits for
 * the parsed result; expectRequest() then compares what the peer deciphered. The tests on bad
 * replies and settings go through the Server facade instead, since they also check the player's
 * state or whether the game starts. Settings, log watcher and director are shared by the whole
 * process, so the fixture rewrites the settings for each test and removes the watcher afterwards.
 */
#include <fmt/core.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "Classes/platform/Tool.h"
#include "Classes/server/RealServer.h"
#include "Classes/server/RequestUtils.h"
#include "Classes/server/Server.h"
#include "Classes/state/Deployment.h"
#include "Classes/state/Global.h"
#include "Classes/table/Cue.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TaskPool.h"
#include "engine/io/Http.h"
#include "engine/scene/Director.h"
#include "tests/server/ProtocolPeer.h"
#include "tests/support/Answer.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/Screen.h"
#include "tests/support/Ticks.h"

using test::Answer;
using HttpReply = test::LoopbackServer::Reply;

namespace {

// The closing brace is missing on purpose: expectRequest() appends an operation's own members and
// then closes the object.
constexpr char kCommon[] = R"({"re":"gb","hl":"en","v":"41","package":"test.pool","token":"","uid":"device",)"
                           R"("login_type":"anonymity")";

/// The members that logins, matches and pages share.
const std::string kPlayer =
    R"("nickname":"Ada","avatar":3,"coins":"1","ep":2,"credits":3,"trophy":4,"battles_8":6,)"
    R"("battles_8_win":5,"battles_9":8,"battles_9_win":7,"item_using":9,"country_id":10)";
const std::string kTerms =
    R"("item_id":11,"game_id":77,"match_id":"m","cost":12,"line_flag":1,"line_flag_foe":2)";

template <class Record>
void expectPlayer(const Record& r) {
    // The peer sends the avatar as a number and the coins as a string, so these values also show
    // that both forms are accepted.
    EXPECT_EQ(std::tie(r.nickname, r.avatar, r.coins, r.ep, r.credits, r.trophy),
              std::tuple("Ada", "3", 1, 2, 3, 4));
    EXPECT_EQ(std::tie(r.battles_8, r.battles_8_win, r.battles_9, r.battles_9_win), std::tuple(6, 5, 8, 7));
}

template <class Record>
void expectTerms(const Record& r) {
    // The game id goes out as the number 77 and is expected as the text "77".
    EXPECT_EQ(std::tie(r.nickname, r.item_id, r.game_id, r.match_id, r.cost, r.line_flag, r.line_flag_foe),
              std::tuple("Ada", 11, "77", "m", 12, 1, 2));
}

class HttpClient : public testing::Test {
protected:
    // The peer is already listening when this runs, because it is a member of the fixture, so its
    // address and public key can go into the settings.
    void SetUp() override {
        test::useAssets();
        host.answers = {
            {"getCountryCode", "GB"}, {"getLanguage", "en"}, {"getVersionCode", "41"}, {"getUid", "device"}};
        Deployment& settings = deployment();
        settings.server = "http";
        settings.serverBase = peer.baseUrl();
        settings.serverPublicKey = peer.publicKey();
        settings.aesIv = ProtocolPeer::kIv;
        settings.packageName = "test.pool";
        engine::watchLog([this](std::string_view line) { log += line; });
    }

    // The watcher writes into this fixture's `log` and would do so after its destruction if it
    // stayed in place.
    void TearDown() override { engine::watchLog({}); }

    /// Sends one operation, which the peer answers with `data`, and returns the reply's values.
    template <class... Values, class Operation, class... Arguments>
    Answer<Values...> exchange(const std::string& data, Operation operation, const Arguments&... arguments) {
        Answer<Values...> answer;
        // The reply must be in place before the request goes out, because the peer answers as soon
        // as one arrives. Operations without a result are called with no Values, and their Answer
        // holds only the code.
        peer.answer("0", data);
        std::invoke(operation, client, arguments..., answer.callback());
        EXPECT_EQ(answer.wait(), 0);
        return answer;
    }

    void expectRequest(const std::string& path, const std::string& members = "") {
        const auto request = peer.lastRequest();
        EXPECT_EQ(request.method + " " + request.path, "POST " + path);
        // Comparing the body as text also catches a member that is extra, missing, out of order or
        // of another type. With no members the expected body is kCommon and a brace.
        EXPECT_EQ(request.body, kCommon + (members.empty() ? "" : "," + members) + "}");
        EXPECT_NE(request.headers.find("application/x-www-form-urlencoded"), std::string::npos);
    }

    test::RecordingHost host;
    ProtocolPeer peer;
    RealServer client;
    std::string log;
};

TEST_F(HttpClient, TheEnvelopeMatchesItsKnownAnswer) {
    const std::string key = "0123456789abcdefghijklmnopqrstuv";
    // Only the beginning can be compared: RSA padding is random, so skey differs on each call. The
    // key and the text are constant, and so is the data, 24 Base64 characters for one block of 16
    // bytes. The form encodes its signs twice, "+" as "%252B", and the JSON leaves them alone.
    EXPECT_TRUE(RequestUtils::EncryptString(key, "0", RequestUtils::StringFormat::Form)
                    .starts_with("data=Iw9SPsB4k2n%252B6agfzfb%252Brw%253D%253D&skey="));
    EXPECT_TRUE(RequestUtils::EncryptString(key, "0", RequestUtils::StringFormat::Json)
                    .starts_with(R"({"data":"Iw9SPsB4k2n+6agfzfb+rw==","skey":")"));
}

TEST_F(HttpClient, RequestKeysUseTheWholeAlphabetAndOweNothingToTheGamesSeed) {
    std::set<std::string> keys;
    std::set<char> characters;
    for (int i = 0; i < 100; ++i) {
        // With the game's generator reset each time, keys drawn from it would all be equal and the
        // set would hold just one.
        engine::random::pinSeed(1);
        const std::string key = *keys.insert(RequestUtils::createRandomAesKey()).first;
        EXPECT_EQ(key.size(), 32u);
        characters.insert(key.begin(), key.end());
    }
    EXPECT_EQ(keys.size(), 100u);
    // 100 keys of 32 characters make 3200 draws from 62, about 52 for each character, so one that
    // is missing points to an alphabet that is too short. The set returns them in ascending order.
    EXPECT_EQ(std::string(characters.begin(), characters.end()),
              "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
}

TEST_F(HttpClient, LogsInAndReadsTheListsLeniently) {
    const std::string cue =
        R"({"id":1,"url":"u","price":2,"strength":3,"length":4,"friction":5,"discount":6,)"
        R"("name":"n","level":3})";
    const CueItem expectedCue{1, "u", 2, 3, 4, 5, 6, "n", 3};
    // Lists are read element by element, and what does not fit is passed over: the 9 among the
    // cues, the 4 among the stakes, and both the 7 and the entry without a type among the battles.
    // In "3,,5," the gap counts as 0 and the trailing comma adds nothing. `is_new` arrives as true
    // and is read as 1.
    const auto login = exchange<LoginData>(
        "{" + kPlayer +
            R"(,"game_id":77,"is_new":true,"season_left":1,"lottery_wait_time":2,"lottery_num":3,)" +
            R"("share_url":"s","turntable_coins":4,"cost_line":5,"length_line":6,"items":"3,,5,","all":[)" +
            cue + ",9," + cue +
            R"(],"battle":[{"type":1,"info":[{"number":2,"coins":"50"},4]},{"type":0},7,{"info":[]}]})",
        &RealServer::loginToGetData, "id", "a@b", "Zoë \"/", "3", "x", 9, "y", "google");
    // The quote and the slash must arrive escaped, while "Zoë" stays as plain UTF-8. The login
    // type is "anonymity" although "google" was passed.
    expectRequest("/login.php", R"("email":"a@b","nickname":"Zoë \"\/","avatar":"3")");
    expectPlayer(*login);
    EXPECT_EQ(std::tie(login->game_id, login->is_new, login->item_using, login->country_id, login->share_url),
              std::tuple("77", 1, 9, 10, "s"));
    EXPECT_EQ(std::tie(login->season_left, login->lottery_wait_time, login->lottery_num,
                       login->turntable_coins, login->cost_line, login->length_line),
              std::tuple(1, 2, 3, 4, 5, 6));
    EXPECT_EQ(login->items, (std::vector{3, 0, 5}));
    EXPECT_EQ(login->all, std::vector(2, expectedCue));
    EXPECT_EQ(login->battle, (std::vector<LoginData::BattleItem>{{1, {{2, 50}}}, {0, {}}}));

    const auto update = exchange<UpdateData>(
        R"({"title":"t","message":"m","is_forced":1,"need_update":2,"item_all":[)" + cue + "]}",
        &RealServer::getUpdateInfo);
    expectRequest("/get_update_info.php");
    EXPECT_EQ(
        std::tie(update->title, update->message, update->is_forced, update->need_update, update->item_all),
        std::tuple("t", "m", 1, 2, std::vector{expectedCue}));
}

TEST_F(HttpClient, NumbersThatPickAPictureARowOrARoomAreHeldToTheirRanges) {
    // One number is put into several members, each with its own range. Levels beyond 3 become 0,
    // and a type other than 0 becomes 1. A room is kept for number 3 but not for 0, 4 or the
    // larger ones. Difficulty is held between 0 and 100, and prizes outside 0 to 3 become 2. For
    // "4" this gives level 0, country 4, cue 4, rule 1, no room, difficulty 4 and prize 2.
    const struct {
        const char* number;  ///< Null leaves the members out.
        int level, country, cue;
        std::size_t cues;
        int rule;
        std::size_t rooms;
        int difficulty, prize;
    } cases[] = {
        {"0", 0, 0, 0, 2, 0, 0, 0, 0},         {"3", 3, 3, 3, 2, 1, 1, 3, 3},
        {"-3", 0, 246, 0, 1, 1, 0, 0, 2},      {"4", 0, 4, 4, 2, 1, 0, 4, 2},
        {"255", 0, 246, 255, 2, 1, 0, 100, 2}, {"-2147483648", 0, 246, 0, 1, 1, 0, 0, 2},
        {"230", 0, 230, 230, 2, 1, 0, 100, 2}, {"239", 0, 239, 239, 2, 1, 0, 100, 2},
        {"254", 0, 254, 254, 2, 1, 0, 100, 2}, {nullptr, 0, 0, 0, 2, 0, 0, 0, 0},
    };
    for (const auto& hostile : cases) {
        // The text ends with a comma, so at each use a further member has to follow; this is why
        // the replies contain a constant "cost" or "coins".
        const auto member = [&](const char* name) {
            return hostile.number ? fmt::format(R"("{}":{},)", name, hostile.number) : std::string();
        };
        // The number is the level of the first cue and the id of the second. A negative id drops
        // the second cue alone, and all[0] stays there to be checked.
        const auto login = exchange<LoginData>(
            "{" + member("item_using") + member("country_id") + R"("all":[{)" + member("level") +
                R"("id":1},{)" + member("id") + R"("level":1}],"battle":[{)" + member("type") +
                R"("info":[{)" + member("number") + R"("coins":5}]}]})",
            &RealServer::loginToGetData, "", "", "", "", "", 0, "", "");
        const auto match =
            exchange<MatchData>("{" + member("item_id") + member("difficulty") + R"("cost":0})",
                                &RealServer::getMatchPlay, 1, 0, 0, 0);
        const auto draw = exchange<LotteryData>("{" + member("prize") + R"("coins":0})",
                                                &RealServer::clickLottery, "", "", 0);

        const char* shown = hostile.number ? hostile.number : "absent";
        // Stops the test before the first elements of empty lists are accessed.
        ASSERT_FALSE(login->all.empty() || login->battle.empty()) << shown;
        EXPECT_EQ(std::tie(login->all[0].level, login->country_id, login->item_using),
                  std::tie(hostile.level, hostile.country, hostile.cue))
            << shown;
        EXPECT_EQ(std::tuple(login->all.size(), login->battle[0].type, login->battle[0].info.size()),
                  std::tuple(hostile.cues, hostile.rule, hostile.rooms))
            << shown;
        EXPECT_EQ(std::tie(match->item_id, match->difficulty, draw->prize),
                  std::tie(hostile.cue, hostile.difficulty, hostile.prize))
            << shown;
    }
}

TEST_F(HttpClient, AmountsAreHeldToWhatTheGameCanShowAndNoPriceIsBelowZero) {
    const struct {
        const char* number;
        // These are the expected values by kind of member. Counts and prices run from 0 upwards,
        // ratings end at 200, discounts at 100 and waits at 359999 seconds, which is 99:59:59.
        // Changes of credits may be negative, but INT_MIN becomes -INT_MAX, whose sign can be
        // reversed without overflow.
        int count, rating, percent, wait, change;
    } cases[] = {
        {"7", 7, 7, 7, 7, 7},
        {"150", 150, 150, 100, 150, 150},
        {"360000", 360000, 200, 100, 359999, 360000},
        {"-500", 0, 0, 0, 0, -500},
        {"2147483647", INT_MAX, 200, 100, 359999, INT_MAX},
        {"-2147483648", 0, 0, 0, 0, -INT_MAX},
    };
    for (const auto& hostile : cases) {
        const auto member = [&](const char* name) { return fmt::format(R"("{}":{})", name, hostile.number); };
        // Puts the same number into all the named members, with commas between them and none at
        // the end.
        const auto members = [&](std::initializer_list<const char*> names) {
            std::string joined;
            for (const char* name : names) joined += (joined.empty() ? "" : ",") + member(name);
            return joined;
        };
        const auto login = exchange<LoginData>(
            "{" +
                members({"coins", "ep", "credits", "trophy", "lottery_num", "turntable_coins", "cost_line",
                         "length_line", "lottery_wait_time"}) +
                R"(,"all":[{"id":1,)" + members({"price", "strength", "length", "friction", "discount"}) +
                R"(}],"battle":[{"type":0,"info":[{"number":1,)" + member("coins") + "}]}]}",
            &RealServer::loginToGetData, "", "", "", "", "", 0, "", "");
        const auto match = exchange<MatchData>("{" + members({"cost", "coins"}) + "}",
                                               &RealServer::getMatchPlay, 1, 0, 0, 0);
        // The prize is given so that only the amounts vary.
        const auto draw =
            exchange<LotteryData>(R"({"prize":1,)" + members({"coins", "lottery_wait_time"}) + "}",
                                  &RealServer::clickLottery, "", "", 0);
        const auto spin = exchange<WheelData>("{" + member("coins") + "}", &RealServer::getWheelResult);
        const auto paid = exchange<int>("{" + member("cost") + "}", &RealServer::buyItem, "", 1, "");
        const auto end =
            exchange<BattleEndData>("{" +
                                        members({"add_coins", "add_ep", "add_credits", "foe_add_coins",
                                                 "foe_add_ep", "foe_add_credits"}) +
                                        "}",
                                    &RealServer::updateGameResult, "i", "m", 1, "t");

        const char* shown = hostile.number;
        const int count = hostile.count;
        EXPECT_EQ(std::tie(login->coins, login->ep, login->credits, login->trophy, login->lottery_num),
                  std::tie(count, count, count, count, count))
            << shown;
        EXPECT_EQ(std::tie(login->turntable_coins, login->cost_line, login->battle.at(0).info.at(0).coins,
                           match->cost, match->coins, draw->coins, spin->coins, *paid),
                  std::tie(count, count, count, count, count, count, count, count))
            << shown;
        const CueItem& cue = login->all.at(0);
        EXPECT_EQ(
            std::tie(cue.price, cue.strength, cue.length, cue.friction, login->length_line, cue.discount),
            std::tie(count, hostile.rating, hostile.rating, hostile.rating, hostile.rating, hostile.percent))
            << shown;
        EXPECT_EQ(std::tie(login->lottery_wait_time, draw->lottery_wait_time),
                  std::tie(hostile.wait, hostile.wait))
            << shown;
        // add_credits and foe_add_credits are the two members here that may fall below zero, since
        // a defeat costs credits.
        EXPECT_EQ(std::tie(end->add_coins, end->add_ep, end->add_credits, end->foe_add_coins, end->foe_add_ep,
                           end->foe_add_credits),
                  std::tie(count, count, hostile.change, count, count, hostile.change))
            << shown;
    }
}

TEST_F(HttpClient, ACatalogueKeepsItsFirstThousandCues) {
    constexpr int kKept = 1000;
    std::string cues;
    // Sends 2000 cues with ids 0 to 1999; the comma goes before each one but the first.
    for (int id = 0; id < 2 * kKept; ++id) cues += fmt::format(R"({}{{"id":{}}})", id ? "," : "", id);
    const auto login = exchange<LoginData>(R"({"all":[)" + cues + "]}", &RealServer::loginToGetData, "", "",
                                           "", "", "", 0, "", "");
    ASSERT_EQ(std::ssize(login->all), kKept);
    // The last id is 999, so the surplus is cut from the end and the order is kept.
    EXPECT_EQ(login->all.back().id, kKept - 1);
    const auto update = exchange<UpdateData>(R"({"item_all":[)" + cues + "]}", &RealServer::getUpdateInfo);
    EXPECT_EQ(std::ssize(update->item_all), kKept);
}

TEST_F(HttpClient, SilentCueArchivesHoldUpNoRequestOfTheGame) {
    // This server accepts the downloads and never replies, so each one stays open until it is
    // aborted.
    const test::LoopbackServer archives([](const auto&) { return HttpReply{.silent = true}; });
    // There are twice as many downloads as pool threads. If they shared threads with the game's
    // own requests, none would be left for the page below.
    for (int id = 100; id < 100 + 2 * engine::TaskPool::parallelThreads(); ++id)
        Cue::cueList.push_back({.id = id, .url = archives.url(fmt::format("/cue{}.tar.gz", id))});
    Cue::downloadAllCueFile(true);
    peer.answer("0", R"({"nickname":"C"})");
    Answer<PlayerData> page;
    client.getUserPageInfo("i", "77", "t", page.callback());
    const double waited = test::tickUntil([&] { return page.calls() > 0; }, 5);
    EXPECT_EQ(page.calls(), 1) << "after " << waited << " s";
    // The downloads are ended while their server still exists, and a few ticks let their
    // completions run. After that the cue list, which other tests use too, gets its usual content
    // back.
    engine::http::abortAll();
    test::runTicks(3);
    Cue::restoreDefaultCueList();
}

TEST_F(HttpClient, NoPlayerHasWonMoreGamesThanPlayed) {
    const struct {
        // Wins are held between 0 and the games played, after a negative number of games has
        // become 0. Thus -3 games with 9 wins give 0 and 0, and 4 games with INT_MAX wins give 4
        // and 4.
        int games, wins, keptGames, keptWins;
    } cases[] = {{9, 3, 9, 3}, {-3, 9, 0, 0}, {0, 5, 0, 0}, {4, INT_MAX, 4, 4}, {5, -1, 5, 0}};
    for (const auto& hostile : cases) {
        // The numbered placeholders use each value twice, once for either kind of game; doubled
        // braces stand for single ones in the text.
        const std::string record =
            fmt::format(R"({{"battles_8":{0},"battles_8_win":{1},"battles_9":{0},"battles_9_win":{1}}})",
                        hostile.games, hostile.wins);
        const auto page = exchange<PlayerData>(record, &RealServer::getUserPageInfo, "i", "77", "t");
        const auto match = exchange<MatchData>(record, &RealServer::getMatchPlay, 1, 0, 0, 0);
        // The tuples hold references to the same four counters in two record types, so one check
        // serves for both.
        for (const auto& [games8, wins8, games9, wins9] :
             {std::tie(page->battles_8, page->battles_8_win, page->battles_9, page->battles_9_win),
              std::tie(match->battles_8, match->battles_8_win, match->battles_9, match->battles_9_win)}) {
            EXPECT_EQ(std::tie(games8, wins8, games9, wins9),
                      std::tie(hostile.keptGames, hostile.keptWins, hostile.keptGames, hostile.keptWins))
                << hostile.games << " " << hostile.wins;
        }
    }
}

TEST_F(HttpClient, SpeaksTheEndpointsOfMatches) {
    const std::string opponent = "{" + kPlayer + "," + kTerms + R"(,"difficulty":35})";
    // The arguments all differ, so two that were swapped on their way would show in the body.
    // Numbers are sent as strings, the negative one included.
    const auto match = exchange<MatchData>(opponent, &RealServer::getMatchPlay, 1, 2, 3, -4);
    expectRequest("/match.php", R"("level_id":"1","ball_type":"2","ad_flag":"3","buy_flag":"-4")");
    expectPlayer(*match);
    expectTerms(*match);
    EXPECT_EQ(match->difficulty, 35);

    // "i" and "t" do not appear in the expected body, where uid and token come from the common
    // members.
    expectTerms(*exchange<RematchData>(opponent, &RealServer::getNextPlay, "i", "t", 1, 2, "m", "f", 3, 4));
    expectRequest(
        "/rematch.php",
        R"("foe_game_id":"f","match_id":"m","level_id":"1","ball_type":"2","ad_flag":"3","buy_flag":"4")");

    const auto end = exchange<BattleEndData>(
        R"({"add_coins":1,"add_ep":2,"add_credits":3,"foe_add_coins":4,"foe_add_ep":5,"foe_add_credits":-6})",
        &RealServer::updateGameResult, "i", "m", 1, "t");
    expectRequest("/battle_end.php", R"("match_id":"m","is_winner":"1")");
    EXPECT_EQ(std::tie(end->add_coins, end->add_ep, end->add_credits, end->foe_add_coins, end->foe_add_ep,
                       end->foe_add_credits),
              std::tuple(1, 2, 3, 4, 5, -6));
}

TEST_F(HttpClient, SpeaksTheEndpointsOfProfilesAndRankings) {
    exchange("{}", &RealServer::updateUserData, "i", "Ada", 59, 7, "t");
    expectRequest("/update_player_info.php", R"("nickname":"Ada","country_id":"59","avatar":"7")");

    const auto page = exchange<PlayerData>("{" + kPlayer + "}", &RealServer::getUserPageInfo, "i", "77", "t");
    expectRequest("/get_player_info.php", R"("game_id":"77")");
    expectPlayer(*page);

    using Rows = std::vector<RankData>;
    // The 3 at the end is no row, yet it still counts: both rankings give a list of two. This
    // differs from the lists of cues and stakes, which drop such elements.
    const std::string rows =
        R"([{"nickname":"A","avatar":"1","week_credits":5,"coins":6,"rank_id":9,"game_id":7},3])";
    const auto first = [](const Rows& list) {
        const RankData& row = list.at(0);
        return std::tuple(list.size(), row.nickname, row.rank_id, row.game_id, row.week_credits, row.coins);
    };
    // Each ranking fills only its own figure. The row has both, but here coins stay at 0, and in
    // the ranking by coins the credits do.
    EXPECT_EQ(first(*exchange<Rows>(rows, &RealServer::getScoreRank, "i", "t")),
              std::tuple(2u, "A", 9, "7", 5, 0));
    expectRequest("/get_score_ranking.php");
    EXPECT_EQ(first(*exchange<Rows>(rows, &RealServer::getCoinsRank, "i", "t")),
              std::tuple(2u, "A", 9, "7", 0, 6));
    expectRequest("/get_coin_ranking.php");

    // A reply of the wrong shape is not an error: an object in place of a list gives an empty
    // list, and a list in place of an object gives a record of default values.
    EXPECT_TRUE(exchange<Rows>("{}", &RealServer::getScoreRank, "i", "t")->empty());
    EXPECT_EQ(exchange<PlayerData>("[1]", &RealServer::getUserPageInfo, "i", "77", "t")->coins, 0);
}

TEST_F(HttpClient, SpeaksTheEndpointsOfCoinsAndLogsNoKey) {
    // One reply holds the members of all the operations in this test, and each picks out its own:
    // buying reads the cost, and the message reads the tips.
    const std::string data =
        R"({"cost":1,"prize":3,"coins":40,"key":"SECRET","lottery_wait_time":5,"lottery_num":6,"tips":"Hi"})";
    EXPECT_EQ(*exchange<int>(data, &RealServer::buyItem, "i", 4, "t"), 1);
    expectRequest("/purchase_item.php", R"("item_id":"4")");
    exchange(data, &RealServer::setGun, "i", 0, "t");
    expectRequest("/set_item.php", R"("item_id":"0")");

    const auto draw = exchange<LotteryData>(data, &RealServer::clickLottery, "i", "t", 1);
    expectRequest("/lottery.php", R"("ad_flag":"1")");
    EXPECT_EQ(std::tie(draw->prize, draw->coins, draw->key, draw->lottery_wait_time, draw->lottery_num),
              std::tuple(3, 40, "SECRET", 5, 6));
    exchange(data, &RealServer::getLotteryCoins, "i", "t", "SECRET");
    expectRequest("/get_lottery_coins.php", R"("key":"SECRET")");

    const auto offer = exchange<VideoData>(data, &RealServer::getVideoAds, "i", "t");
    expectRequest("/ad_coins.php");
    EXPECT_EQ(std::tie(offer->key, offer->coins), std::tuple("SECRET", 40));
    exchange(data, &RealServer::getVideoAdsCoins, "i", "t", "SECRET");
    expectRequest("/draw_ad_coins.php", R"("key":"SECRET")");

    EXPECT_EQ(*exchange<std::string>(data, &RealServer::getMsg, "i", "t"), "Hi");
    expectRequest("/get_msg.php");
    EXPECT_EQ(*exchange<int>(data, &RealServer::getMsgCoins, "i", "t"), 40);
    expectRequest("/draw_msg_coins.php");
    const auto spin = exchange<WheelData>(data, &RealServer::getWheelResult);
    expectRequest("/turntable_lottery.php");
    EXPECT_EQ(std::tie(spin->prize, spin->coins), std::tuple(3, 40));

    // Finding a path first proves that requests were logged at all; otherwise the absence of the
    // key would mean nothing.
    EXPECT_NE(log.find("/lottery.php"), std::string::npos);
    EXPECT_EQ(log.find("SECRET"), std::string::npos);
}

TEST_F(HttpClient, EveryBadReplyGivesItsCodeOnceAndChangesNothing) {
    const std::string gift = R"({"coins":50})";
    // Replies with the same text whatever the request's key is.
    const auto body = [](std::string text) {
        return [text](const std::string&) { return HttpReply{.body = text}; };
    };
    // Builds a proper envelope for the request's key, in which only the code, the data or the HTTP
    // status is out of the ordinary.
    const auto honest = [&](std::string code, std::string data, int status = 200) {
        return [=, this](const std::string& key) {
            return HttpReply{status, peer.envelope(key, code, data)};
        };
    };
    // The signature is genuine but the other members are written as they are, so the reply passes
    // the signature check and is judged on its contents. Members have to end with a comma, as skey
    // follows.
    const auto signedWith = [&](std::string members) {
        return [=, this](const std::string& key) {
            return HttpReply{.body = "{" + members + R"("skey":")" + peer.sign(key) + "\"}"};
        };
    };
    // Its key pair is not the one in the settings, so its signatures do not match the client's
    // public key.
    const ProtocolPeer impostor;
    // The codes tell how far a reply got. -2 means that the text is not JSON, -3 that no usable
    // reply came over HTTP, -4 that the signature is missing or does not fit this request, and -6
    // that the contents cannot be read. The huge reply would be valid JSON, three megabytes of
    // spaces before "{}", so its size alone rules it out. With code 999 the broken data is not
    // looked at, and a missing code counts as success.
    const struct {
        const char* name;
        int code;
        ProtocolPeer::Script script;
    } cases[] = {
        {"empty", -2, body("")},
        {"truncated", -2,
         [&](auto key) { return HttpReply{.body = peer.envelope(key, "0", gift).substr(0, 150)}; }},
        {"trailing bytes", -2,
         [&](auto key) { return HttpReply{.body = peer.envelope(key, "0", gift) + "%00x"}; }},
        {"nested without end", -2, body(std::string(900'000, '['))},
        {"huge", -3, body(std::string(3 << 20, ' ') + "{}")},
        {"server error", -3, honest("0", gift, 500)},
        {"silence", -3, [](auto) { return HttpReply{.silent = true}; }},
        {"not an object", -4, body("[1]")},
        {"signature of the wrong type", -4, body(R"({"skey":{}})")},
        {"replayed", -4, body(peer.envelope(RequestUtils::createRandomAesKey(), "0", gift))},
        {"wrongly signed", -4,
         [&](auto key) { return HttpReply{.body = impostor.envelope(key, "0", gift)}; }},
        {"code not enciphered", -6, signedWith(R"("code":"0",)")},
        {"code of the wrong type", -6, signedWith(R"("code":0,)")},
        {"code not a number", -6, honest("0k", gift)},
        {"data of the wrong type", -6, signedWith(R"("data":{"coins":50},)")},
        {"data not JSON", -6, honest("0", "{")},
        {"refusal", 999, honest("999", "{")},
        {"signature alone", 0, signedWith("")},
    };

    Server::init();
    Answer<int> answer;
    for (const auto& bad : cases) {
        // Only the silent reply has to run into the limit, so it gets a short one. Comparing with
        // a string_view compares the characters and not the pointers.
        RequestUtils::timeoutSeconds = bad.name == std::string_view("silence") ? 0.3f : 15;
        peer.answerBy(bad.script);
        Server::getMsgCoins("", "", answer.callback());
        EXPECT_EQ(answer.wait(), bad.code) << bad.name;
        // Even the reply without a code, which counts as a success, must add nothing, because it
        // names no coins.
        EXPECT_EQ(Global::localPlayerInfo.coins.get(), 0) << bad.name;
    }

    // The same client has to work normally after all the failures, and the gift is added exactly
    // once.
    peer.answer("0", gift);
    Server::getMsgCoins("", "", answer.callback());
    EXPECT_EQ(answer.wait(), 0);
    EXPECT_EQ(Global::localPlayerInfo.coins.get(), 50);

    // The temporary server is gone at the end of this statement, which leaves an address where
    // nobody listens any more.
    deployment().serverBase = test::LoopbackServer({}).url();
    Server::getMsgCoins("", "", answer.callback());
    EXPECT_EQ(answer.wait(), -3) << "connection refused";
}

TEST_F(HttpClient, AnUnusableSettingStopsTheStartAndIsNamed) {
    Server::init();
    // A start that failed would end the game through the director, so a tick is given for that to
    // show before the check.
    test::runTicks();
    EXPECT_FALSE(engine::director().isEnding());
    // 172 characters are the Base64 form of 128 bytes, the size of one block under the peer's
    // 1024-bit key.
    EXPECT_EQ(Tool::getTokenForGuest("guest").size(), 172u);

    const Deployment sound = deployment();
    const std::tuple<const char*, std::string Deployment::*, const char*> cases[] = {
        {"serverBase", &Deployment::serverBase, "file:///etc"},
        {"serverPublicKey", &Deployment::serverPublicKey, "-----BEGIN PUBLIC KEY-----"},
        {"aesIv", &Deployment::aesIv, "short"},
        {"packageName", &Deployment::packageName, ""},
    };
    for (const auto& [name, setting, value] : cases) {
        // The sound settings come back before each case, so that exactly one of them is unusable
        // and the log has to name that one.
        deployment() = sound;
        deployment().*setting = value;
        Server::init();
        EXPECT_NE(log.find(name), std::string::npos) << name;
    }
    test::runTicks();
    EXPECT_TRUE(engine::director().isEnding());
    // The exit status tells whoever started the game that it did not end normally.
    EXPECT_NE(engine::director().exitStatus(), 0);
}

TEST(HttpDeployment, AFileThatAsksForHttpMustDescribeTheServer) {
    // The file names the server but gives no public key, so that setting is the one to look for in
    // the log.
    ASSERT_TRUE(deployment().overlay(R"({"server": "http", "serverBase": "https://pool.invalid"})"));
    std::string log;
    engine::watchLog([&](std::string_view line) { log += line; });
    Server::init();
    // The watcher refers to the local `log` and must be gone before that string is.
    engine::watchLog({});
    EXPECT_NE(log.find("serverPublicKey"), std::string::npos);
}

TEST(HttpDeployment, AMissingFileStopsTheStart) {
    // The variable has to be set before init(), which then finds no file at that path and must
    // leave the server not ready.
    setenv("VOROZIZ_DEPLOYMENT", "/nowhere/deployment.json", 1);
    Server::init();
    test::runTicks();
    EXPECT_FALSE(Server::isReady());
    EXPECT_NE(engine::director().exitStatus(), 0);
}

}  // namespace
