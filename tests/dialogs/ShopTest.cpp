/*
 * Tests the cue shop: buying and using cues, the prices shown, the bag, and catalogues whose
 * numbers are out of range. Purchases and changes of cue wait in the queues of the test server,
 * and the tests compare the purse, the owned cues and the rows' buttons before and after the
 * reply. Catalogue tests build a JSON reply, pass it through the real readers into the global cue
 * list and then open the shop on it. The last test covers the dialog that downloads the cue art.
 */
#include <fmt/core.h>
#include <rapidjson/document.h>

#include <climits>

#include "Classes/dialogs/online/DownloadAllCueDataMsgBox.h"
#include "Classes/dialogs/rewards/ShopMsgBox.h"
#include "Classes/server/ReplyHandlers.h"
#include "Classes/server/ReplyReaders.h"
#include "Classes/state/GameEvents.h"
#include "Classes/table/Cue.h"
#include "Classes/ui/UiUtils.h"
#include "engine/core/Log.h"
#include "engine/text/Label.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ListView.h"
#include "tests/dialogs/RewardTest.h"
#include "tests/support/RunningScene.h"

using namespace engine;
using namespace test;

namespace {

class Shop : public RewardTest {
protected:
    // The cue list is global and some tests change its prices or add cues, so it is put back
    // before each test.
    void SetUp() override {
        RewardTest::SetUp();
        Cue::restoreDefaultCueList();
    }

    void openShop(ShopMode mode) {
        shop = screen->getOrCreateMsgBox<ShopMsgBox>("ShopMsgBox");
        // The mode is chosen before opening, so the first rows already belong to it. The list is
        // looked up after the dialog has settled, because the lookup finds visible nodes.
        shop->setShopMode(mode);
        shop->open();
        runSeconds(kSettleSeconds);
        list = static_cast<ListView*>(findVisible("cue_list"));
    }

    /// The one that the row shows.
    Button* buttonOf(int row) const {
        // A row may hold several buttons of which some are hidden. If more than one is visible the
        // last one visited counts, and with none the result is null.
        Button* shown = nullptr;
        UiUtils::visitNode(list->item(row), [&](Node* node) {
            if (auto* button = dynamic_cast<Button*>(node); button && button->isVisibleInTree())
                shown = button;
        });
        return shown;
    }
    // Worked out anew for every tap, since the row may have moved or switched to another button.
    // The row must show a button.
    Vec2 buttonPoint(int row) const { return buttonOf(row)->toWorld(buttonOf(row)->size().center()); }

    ShopMsgBox* shop = nullptr;
    ListView* list = nullptr;
};

}  // namespace

TEST_F(Shop, ACueIsBoughtOnceForWhatTheServerChargesAndThenUsed) {
    int switches = 0;
    events().listen(screen, GameEvents::kSwitchCue, [&] { ++switches; });
    openShop(ShopMode::All);
    // The first two presses come in quick succession and count as one, so three presses make two
    // requests.
    tapAt(buttonPoint(1));
    tap(buttonPoint(1));
    tap(buttonPoint(1));
    ASSERT_EQ(server->purchases.size(), 2u);
    server->purchases.answer(0, 900);
    // The second purchase finds the cue already owned and must cost nothing: 1000 - 900 leaves
    // 100.
    server->purchases.answer(ResultCode::kCueAlreadyOwned, 0);
    runTicks(2);
    EXPECT_EQ(coins(), 100);
    EXPECT_TRUE(showsText("100"));
    EXPECT_EQ(buttonOf(1)->name(), "btnUse");
    // Row 0 holds the cue in use, whose button is disabled. After the change below, this passes to
    // row 1.
    EXPECT_FALSE(buttonOf(0)->isEnabled());

    tap(buttonPoint(1));
    EXPECT_TRUE(findVisible("rotate_loading"));
    server->switches.answer(0);
    EXPECT_FALSE(findVisible("rotate_loading"));
    EXPECT_EQ(Global::localPlayerInfo.getCueIdUsing(), 1);
    EXPECT_EQ(switches, 1);
    EXPECT_TRUE(buttonOf(0)->isEnabled() && !buttonOf(1)->isEnabled());
}

TEST_F(Shop, AChargeBeyondThePurseEmptiesIt) {
    openShop(ShopMode::All);
    tapAt(buttonPoint(1));
    tap(buttonPoint(1));
    ASSERT_EQ(server->purchases.size(), 1u);
    // Taking INT_MAX from 1000 coins must stop at zero instead of leaving a negative purse.
    server->purchases.answer(0, INT_MAX);
    runTicks(2);
    EXPECT_EQ(coins(), 0);
}

TEST_F(Shop, TheDiscountedPriceIsTestedOnTheDevice) {
    Cue::getCueInfoById(1)->priceRate = 0.5f;
    // One coin below the discounted price of 499, so the device refuses without asking the server.
    Global::localPlayerInfo.coins.set(498);
    openShop(ShopMode::All);
    EXPECT_TRUE(showsText("       499"));
    tap(buttonPoint(1));
    EXPECT_TRUE(server->purchases.empty());
    tap("btn_no");

    Global::localPlayerInfo.coins.set(499);
    tap(buttonPoint(1));
    // The shop is closed before the reply comes; the purchase must still be charged and recorded.
    pressBack();
    runSeconds(3);
    ASSERT_TRUE(screen->msgBoxList.empty());
    server->purchases.answer(0, 499);
    EXPECT_EQ(coins(), 0);
    EXPECT_TRUE(Global::localPlayerInfo.isCueBought(1));
}

TEST_F(Shop, ARefusalIsNamedAndChangesNothing) {
    Global::localPlayerInfo.buyCue(2);
    openShop(ShopMode::All);
    // The same code can mean different things: 999 names an illegal user when buying and a cue not
    // yet bought when using.
    const std::tuple<bool, int, const char*> cases[] = {{true, 998, "Illegal item."},
                                                        {true, 999, "Illegal user."},
                                                        {true, -3, "Error. (code:-3)"},
                                                        {false, 999, "You have not bought this item."},
                                                        {false, 5, "Error. (code:5)"}};
    for (const auto& [buying, code, text] : cases) {
        tap(buttonPoint(buying ? 1 : 2));
        // The refusal carries an amount of 999, which must not be charged, as the purse of 1000
        // checked at the end shows.
        buying ? server->purchases.answer(code, 999) : server->switches.answer(code);
        runSeconds(kSettleSeconds);
        EXPECT_TRUE(showsText(text));
    }
    EXPECT_EQ(coins(), 1000);
    EXPECT_FALSE(Global::localPlayerInfo.isCueBought(1));
    EXPECT_EQ(Global::localPlayerInfo.getCueIdUsing(), 0);
}

TEST_F(Shop, TheBagShowsOnlyOwnedCuesWhereverTheShopWasScrolled) {
    Global::localPlayerInfo.buyCue(10);
    openShop(ShopMode::All);
    EXPECT_EQ(list->itemCount(), 11);
    // Scrolled to the end of eleven rows first, so the two rows of the bag would be out of view if
    // the old scroll position were kept.
    list->jumpToEnd();
    tap("btnBag");
    EXPECT_EQ(list->itemCount(), 2);
    EXPECT_TRUE(showsText("Normal") && showsText("Ghost Flower"));
    EXPECT_EQ(buttonOf(1)->name(), "btnUse");

    shop->setShopMode(ShopMode::All);
    runTicks(4);
    // Rows are added over several ticks: four of the eleven are there after four ticks.
    EXPECT_EQ(list->itemCount(), 4);
}

TEST_F(Shop, ARowUnderTheTitleBarTakesNoTap) {
    // Plenty of coins, so that a missing purchase is due to the covered row and not to the price.
    Global::localPlayerInfo.coins.set(99'999);
    openShop(ShopMode::All);
    // Scrolls in steps of one percent, without animation, until the button of row 1 has risen to y
    // = 670.
    for (float percent = 0; buttonPoint(1).y < 670; ++percent) list->scrollToPercent(percent, 0, false);
    tap(buttonPoint(1));
    EXPECT_TRUE(server->purchases.empty());
}

TEST_F(Shop, ACatalogueWithLevelsBeyondTheBadgesShowsNoMissingPicture) {
    // Pairs of the level sent and the level kept: -3, 4 and INT_MAX become 0, while 3 stays.
    const std::pair<int, int> levels[] = {{-3, 0}, {4, 0}, {INT_MAX, 0}, {3, 3}};
    std::string catalogue;
    for (int id = 1; const auto& [level, kept] : levels) {
        // The doubled braces are how fmt writes a plain brace. The url comes from the local list,
        // so the level is what varies.
        catalogue += fmt::format(R"({}{{"id":{},"level":{},"url":"{}"}})", catalogue.empty() ? "" : ",", id,
                                 level, Cue::localCueList()[id].url);
        ++id;
    }
    rapidjson::Document reply;
    ASSERT_TRUE(parseJson(reply, R"({"all":[)" + catalogue + "]}"));
    getCueList(getCueListFromRapidjson(reply, "all"));

    std::vector<std::string> missing;
    watchMissing([&](std::string_view line) { missing.emplace_back(line); });
    openShop(ShopMode::All);
    // The watcher holds a reference to the local vector, so it is removed as soon as the shop has
    // opened.
    watchMissing({});
    EXPECT_EQ(missing, std::vector<std::string>());
    for (int id = 1; const auto& [level, kept] : levels) EXPECT_EQ(Cue::getCueInfoById(id++)->level, kept);
}

TEST_F(Shop, PricesAndDiscountsFromAReplyShowAsWholeCoinsThatAreNeverBelowZero) {
    const struct {
        const char* price;
        const char* discount;
        // The charge is price * discount / 100, cut to whole coins and kept between 0 and INT_MAX.
        // So 999 at 50 gives 499.5 and then 499, and the largest price at 200 stays at INT_MAX.
        // Two negative numbers give 0 although their product is positive, so the signs cannot
        // cancel out.
        int charged;
    } cases[] = {{"999", "50", 499},
                 {"2147483647", "200", INT_MAX},
                 {"2147483647", "50", 1'073'741'823},
                 {"1000", "-100", 0},
                 {"-500", "100", 0},
                 {"-2147483648", "-2147483648", 0},
                 {"16777217", "100", 16'777'217}};
    std::string catalogue;
    for (int id = 1; const auto& hostile : cases) {
        catalogue +=
            fmt::format(R"({}{{"id":{},"price":{},"discount":{},"url":"{}"}})", catalogue.empty() ? "" : ",",
                        id, hostile.price, hostile.discount, Cue::localCueList()[id].url);
        ++id;
    }
    rapidjson::Document reply;
    ASSERT_TRUE(parseJson(reply, R"({"all":[)" + catalogue + "]}"));
    getCueList(getCueListFromRapidjson(reply, "all"));

    Global::localPlayerInfo.coins.set(0);
    openShop(ShopMode::All);
    // Row and id agree because row 0 holds the default cue and the catalogue's ids start at 1.
    for (int row = 1; const auto& hostile : cases) {
        const std::string shown = fmt::format("       {}", hostile.charged);
        bool found = false;
        UiUtils::visitNode(list->item(row), [&](Node* node) {
            // The whole text is compared, including its leading spaces, so a longer number that
            // merely contains the right one does not pass.
            if (const auto* label = dynamic_cast<Label*>(node)) found = found || label->text() == shown;
        });
        EXPECT_TRUE(found) << hostile.price << " " << hostile.discount;
        EXPECT_EQ(Cue::getCueInfoById(row++)->discountedPrice(), hostile.charged);
    }
}

TEST_F(Shop, DownloadingAllArtEndsWhenEveryCueHasArrivedOrFailed) {
    // The art of the default cues is already there, so the dialog closes at once.
    EXPECT_TRUE(DownloadAllCueDataMsgBox::show(screen, true)->bClosed);

    // Names under .invalid never resolve, so this twelfth cue is bound to fail, and the failure
    // must end the dialog just as an arrival would.
    Cue::cueList.push_back({.id = 40, .url = "https://cues.invalid/40.tar.gz"});
    const auto* box = DownloadAllCueDataMsgBox::show(screen, true);
    EXPECT_TRUE(showsText("Downloading cue data...(11/12)"));
    EXPECT_FALSE(box->bClosed);
    runTicks(2);
    EXPECT_TRUE(box->bClosed);
    runSeconds(kSettleSeconds);
    EXPECT_TRUE(showsText("Failed to download texture for cue 40"));
}
