/*
 * Checks the leaderboard and the player cards that open from it or from the menu's own icon. Each
 * case starts with the menu on screen. Rows reach the leaderboard either as events that carry
 * ready lists or through a server delegate that replaces the fake server, which needs a call to
 * Server::init after it is set and before the page asks for data. The results are read from the
 * labels, pictures and bars inside the list rows and cards.
 */
#include <fmt/core.h>
#include <rapidjson/document.h>

#include "Classes/dialogs/online/RankingMsgBox.h"
#include "Classes/dialogs/online/UserDetailMsgBox.h"
#include "Classes/server/FakeServer.h"
#include "Classes/server/ReplyReaders.h"
#include "Classes/server/ResultCode.h"
#include "Classes/state/GameEvents.h"
#include "Classes/ui/Avatar.h"
#include "Classes/ui/UiUtils.h"
#include "engine/core/Scheduler.h"
#include "engine/input/EventHub.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/widgets/ListView.h"
#include "engine/widgets/LoadingBar.h"
#include "tests/scenes/MenuTest.h"

using namespace engine;
using namespace test;

namespace {

// Fails each query for a player's page. The answer is posted to the scheduler, so it arrives
// later, as a reply would, and the callback is captured by value because the reference may be gone
// by then.
class PagelessServer : public FakeServer {
    void getUserPageInfo(const std::string&, const std::string&, const std::string&,
                         const Reply<PlayerData>& reply) override {
        scheduler().post([reply] { reply(ResultCode::kNoResponse, {}); });
    }
};

/// Answers the score ranking with the rows of a reply, as read from the wire.
class RankingReplyServer : public FakeServer {
public:
    explicit RankingReplyServer(std::string reply) : reply_(std::move(reply)) {}

private:
    void getScoreRank(const std::string&, const std::string&,
                      const Reply<std::vector<RankData>>& reply) override {
        rapidjson::Document document;
        std::vector<RankData> rows;
        // Text that does not parse leaves the rows empty, and the reply still reports success. The
        // member pointer tells the reader which field holds the score of this ranking.
        if (parseJson(document, reply_)) readRanking(rows, document, &RankData::week_credits);
        scheduler().post([reply, rows] { reply(ResultCode::kSuccess, rows); });
    }

    std::string reply_;
};

// Opens the menu in the set-up, so that a case can tap its way to a page at once. The list pointer
// stays null until openRanking has run, and avatarOfRow relies on it.
class PlayerPagesTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        showMenu();
    }

    // Scores fall as the rank grows, so the rows arrive in order: rank 2 has 19,998 and rank 3 has
    // 19,997. The "5" is the picture that avatarOfRow later looks for.
    static std::vector<RankPlayer> players(int count) {
        std::vector<RankPlayer> rows;
        for (int rank = 1; rank <= count; ++rank) {
            rows.push_back(
                {"Player " + std::to_string(rank), "5", rank, 20'000 - rank, std::to_string(rank)});
        }
        return rows;
    }

    /// The leaderboard, once the server has answered.
    RankingMsgBox* openRanking() {
        tap("BtnRank");
        list = dynamic_cast<ListView*>(findVisible("ranklist"));
        return openDialog<RankingMsgBox>();
    }

    // Gives the index of the picture in the row, or -1 if the row holds no avatar. The index
    // differs from the row's own one until the picture has been loaded.
    int avatarOfRow(int row) const {
        int index = -1;
        UiUtils::visitNode(list->item(row), [&](Node* node) {
            if (const auto* view = dynamic_cast<Avatar*>(node)) index = view->info.localIndex;
        });
        return index;
    }

    ListView* list = nullptr;
};

// After 0.07 seconds the second row is there and the fourth is not, which shows that rows are
// added over time. No label reads "2", because second place is not written as a number, while
// fourth place is.
TEST_F(PlayerPagesTest, TheLeaderboardFillsRowByRowAndLoadsPicturesAsTheyComeIntoView) {
    openRanking();
    events().emit(GameEvents::kGetRankingScoreCallback, players(30));
    runSeconds(0.07f);
    EXPECT_TRUE(showsText("Player 2") && showsText("19998"));
    EXPECT_FALSE(showsText("Player 4") || showsText("2"));

    runSeconds(1);
    EXPECT_EQ(list->itemCount(), 30);
    EXPECT_TRUE(showsText("4"));
    EXPECT_EQ(avatarOfRow(9), 5);
    // Row 29 exists by now but lies below the visible part, so its picture waits until the jump to
    // the end.
    EXPECT_NE(avatarOfRow(29), 5);
    list->jumpToEnd();
    EXPECT_EQ(avatarOfRow(29), 5);
    EXPECT_FALSE(showsText("Player 2"));

    // An empty ranking must clear the 30 rows of the one before it.
    events().emit(GameEvents::kGetRankingScoreCallback, players(0));
    runSeconds(0.1f);
    EXPECT_EQ(list->itemCount(), 0);
}

// Forty of the widest letters would run far past the space for a name. The labels of a row come in
// the order position, nickname, "Score:" and value, so the name's right edge is compared with the
// left edge of the third.
TEST_F(PlayerPagesTest, ANicknameOfWideLettersEndsBeforeItsScore) {
    openRanking();
    events().emit(GameEvents::kGetRankingScoreCallback,
                  std::vector<RankPlayer>{{std::string(40, 'W'), "5", 4, 100, "1"}});
    runSeconds(1);
    std::vector<const Label*> labels;
    UiUtils::visitNode(list->item(0), [&](Node* node) {
        if (const auto* label = dynamic_cast<Label*>(node)) labels.push_back(label);
    });
    ASSERT_EQ(labels.size(), 4u);
    EXPECT_EQ(labels[2]->text(), "Score:");
    EXPECT_LT(labels[1]->bounds().maxX(), labels[2]->bounds().x);
}

TEST_F(PlayerPagesTest, EveryPositionButANegativeOneShowsAndTheFirstThousandRowsFillOneByOne) {
    constexpr int kKept = 1000;
    // Pairs the position in the reply with the text expected in the row. Nothing is written for -1
    // or for first place, but 0 is shown, and the last value is the largest that a signed 32-bit
    // integer holds.
    const std::pair<const char*, const char*> positions[] = {
        {"-1", ""},
        {"0", "0"},
        {"1", ""},
        {"4", "4"},
        {"101", "101"},
        {"523", "523"},
        {"2147483647", "2147483647"},
    };
    std::string reply = "[";
    for (int row = 0; const auto& [position, shown] : positions) {
        reply += fmt::format(R"({{"nickname":"Row {}","week_credits":5,"rank_id":{}}},)", row++, position);
    }
    // Far more rows than are kept, and each an empty object, so the reader also has to cope with
    // absent fields. The comma after the last row is then turned into the closing bracket.
    for (int row = 0; row < 120'000; ++row) reply += "{},";
    reply.back() = ']';
    setServerDelegate(std::make_unique<RankingReplyServer>(reply));
    Server::init();

    openRanking();
    // Fewer than 100 rows may exist right after opening: a long ranking must not be built in one
    // go.
    EXPECT_LT(list->itemCount(), kKept / 10);
    // Allows 0.03 seconds a row, 31 seconds of game time in all, after which the count has stopped
    // at 1000.
    runSeconds(kKept * 0.03f + 1);
    EXPECT_EQ(list->itemCount(), kKept);
    for (int row = 0; const auto& [position, shown] : positions) {
        std::vector<const Label*> labels;
        float pictureX = 0;
        UiUtils::visitNode(list->item(row++), [&](Node* node) {
            if (const auto* label = dynamic_cast<Label*>(node)) labels.push_back(label);
            if (const auto* picture = dynamic_cast<Avatar*>(node)) pictureX = picture->bounds().x;
        });
        ASSERT_EQ(labels.size(), 4u) << position;
        // A hidden label counts as empty, whatever text it still holds.
        EXPECT_EQ(labels[0]->isVisible() ? labels[0]->text() : "", shown) << position;
        EXPECT_GE(labels[0]->bounds().x, 0) << position;
        // Even ten digits have to fit between the row's left edge and the picture.
        EXPECT_LT(labels[0]->bounds().maxX(), pictureX) << position;
    }
}

// Events for one tab arrive while the other is shown. A failure of the score ranking offers a
// retry because that tab is current, whereas the coins that arrive next change nothing on screen
// and appear only when their tab is chosen.
TEST_F(PlayerPagesTest, OnlyTheCurrentTabOffersARetryAndTheOtherKeepsItsReplyForLater) {
    RankingMsgBox* ranking = openRanking();
    ranking->getDataFromNetwork(RankingTab::Coins);
    runSeconds(kSettleSeconds);
    EXPECT_EQ(findVisible("btn_retry"), nullptr);

    events().emit(GameEvents::kGetRankingScoreFailure);
    tap("btn_retry");
    EXPECT_FALSE(findVisible("btn_retry") || findVisible("rotate_loading"));

    events().emit(GameEvents::kGetRankingCoinsCallback, players(3));
    EXPECT_FALSE(showsText("Coins:"));
    ranking->loadListForBtnClick(RankingTab::Coins);
    EXPECT_TRUE(showsText("19,997"));
    EXPECT_FALSE(showsText("Score:"));
    // Turning the order round also numbers the rows anew, so the player who was third leads with
    // rank 1.
    ranking->reOrder(true);
    EXPECT_EQ(ranking->getDataList(RankingTab::Coins).front().nickname, "Player 3");
    EXPECT_EQ(ranking->getDataList(RankingTab::Coins).front().rank, 1);
}

TEST_F(PlayerPagesTest, AnotherPlayersCardHasNoButtonsAndIgnoresTheLocalPlayersChanges) {
    openRanking();
    // The point is given in the row's own coordinates and converted, so the tap hits the row
    // wherever the list lies.
    tap(list->item(0)->toWorld({500, 40}));
    const UserDetailMsgBox* card = openDialog<UserDetailMsgBox>();
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(findVisible("btn_modify") || findVisible("btn_shop") || findVisible("rotate_loading"));

    // The flag is told by its part of the texture. It is noted before the events, so that a change
    // meant for the local player would show.
    const Rect flag = card->dialog->child<Sprite>("country")->textureRect();
    events().emit(GameEvents::kNicknameChanged, std::string("Intruder"));
    events().emit(GameEvents::kCountryChanged, 254);
    runTicks(2);
    EXPECT_FALSE(showsText("Intruder"));
    EXPECT_EQ(card->dialog->child<Sprite>("country")->textureRect(), flag);
}

// Typing adds to the name already in the field, so "Guest" becomes "Guests". The cue is bought
// behind the open card, which learns of it only through the event.
TEST_F(PlayerPagesTest, TheOwnCardFollowsEditsAndACueBoughtSinceItOpened) {
    tap("btnIcon");
    tap("btn_modify");
    tap("nick_input");
    events().typeText("s");
    tap("btn_ok");
    EXPECT_TRUE(showsText("Guests"));

    Global::localPlayerInfo.buyCue(3);
    Global::localPlayerInfo.useCue(3);
    events().emit(GameEvents::kSwitchCue);
    runTicks();
    EXPECT_TRUE(showsText(Cue::getCueInfoById(3)->name));
}

TEST_F(PlayerPagesTest, AFailedQueryLeavesWhatWasKnownOnTheCard) {
    setServerDelegate(std::make_unique<PagelessServer>());
    Server::init();
    EncryptedPlayerInfo& player = Global::localPlayerInfo;
    player.exp.set(250);
    player.battles9.set(3);
    player.battles9Win.set(2);
    // No cue has this number, so the card must leave the cue's picture without a frame instead of
    // failing on the lookup.
    player.cueIdUsing.set(999);

    tap("btnIcon");
    const UserDetailMsgBox* card = openDialog<UserDetailMsgBox>();
    EXPECT_EQ(findVisible("rotate_loading"), nullptr);
    // The card shows what is known locally although the query failed: 250 of 1000 points fill a
    // quarter of the bar. The 9-ball rate appears only after its tab is tapped, where 2 wins in 3
    // games give 66.67%.
    EXPECT_TRUE(showsText("250/1000") && showsText("0.00%"));
    EXPECT_FLOAT_EQ(card->dialog->child<LoadingBar>("exp_progress")->percent(), 25);
    EXPECT_EQ(card->dialog->child<Sprite>("cue_level")->frame(), nullptr);
    tap("btn_9ball");
    EXPECT_TRUE(showsText("66.67%"));
}

}  // namespace
