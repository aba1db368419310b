/*
 * Drives the main menu and the dialogs it opens, starting from a player who is already logged in.
 * A case usually puts the globals into the state it needs, shows the menu, then taps nodes by name
 * or calls the menu directly, and reads the result from the current mode, the open dialogs, the
 * visible text or the globals. Where the state decides how the menu opens, it has to be set before
 * the menu is shown. The two store notice cases need no scene at all, since they only compare
 * text, and the gift case runs under a host that answers one call itself.
 */
#include <algorithm>
#include <cstdlib>
#include <set>

#include "Classes/dialogs/online/LoginMsgBox.h"
#include "Classes/dialogs/online/MatchingMsgBox.h"
#include "Classes/dialogs/online/RankingMsgBox.h"
#include "Classes/dialogs/online/TipsMsgBox.h"
#include "Classes/dialogs/online/UserDetailMsgBox.h"
#include "Classes/dialogs/online/YesOrNoMsgBox.h"
#include "Classes/dialogs/rewards/AimingLineMsgBox.h"
#include "Classes/dialogs/rewards/ConfigMsgBox.h"
#include "Classes/dialogs/rewards/LotteryMsgBox.h"
#include "Classes/dialogs/rewards/ShareMsgBox.h"
#include "Classes/dialogs/rewards/ShopMsgBox.h"
#include "Classes/dialogs/rewards/WheelMsgBox.h"
#include "Classes/platform/Natives.h"
#include "Classes/scenes/StoreNotice.h"
#include "Classes/state/GameEvents.h"
#include "Classes/ui/LoadingMsgBox.h"
#include "Classes/ui/MessageMsgBox.h"
#include "Classes/ui/MyBtn.h"
#include "Classes/ui/OKMsgBox.h"
#include "engine/input/EventHub.h"
#include "engine/io/Store.h"
#include "engine/render/Sprite.h"
#include "engine/text/Graphemes.h"
#include "engine/text/Label.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/LoadingBar.h"
#include "tests/scenes/MenuTest.h"

using namespace engine;
using namespace test;
using namespace MenuMode;
using namespace std::literals;

namespace {

using MainSceneTest = MenuTest;

// The global for the last mode is both input and output here: the scene reads it when it is
// created and writes back the mode it really opened in. A stored mode survives a login only if it
// is one to return to, so "Blank" and "Login2" both become kAfterLogin.
TEST_F(MainSceneTest, OpensInTheModeThatTheLoginAndTheLastVisitCallFor) {
    const struct {
        bool loggedIn, loginTried;
        const char* lastMode;
        const char* expected;
    } cases[] = {
        {true, true, "Blank", kAfterLogin},
        {true, true, kOnlineRuleSelect, kOnlineRuleSelect},
        {true, true, "Login2", kAfterLogin},
        {false, true, kOnlineRuleSelect, kAfterLogin},
        {false, false, kSingleRuleSelect, kSingleRuleSelect},
        {false, false, kOnlineRuleSelect, kAutoLogin},
    };
    // The rows run in order and each replaces the scene before it. The last one has to be the row
    // that ends in kAutoLogin, because the checks after the loop follow that login to its end.
    for (const auto& [loggedIn, loginTried, lastMode, expected] : cases) {
        Global::bLogined = loggedIn;
        Global::bLoginCalled = loginTried;
        Global::lastModeInMainScene = lastMode;
        showScreen(MainScene::createScene());
        EXPECT_EQ(Global::lastModeInMainScene, expected) << lastMode;
    }
    // A second is enough for the automatic login to be answered, which moves the menu on from
    // kAutoLogin by itself.
    runSeconds(1);
    EXPECT_TRUE(Global::bLogined);
    EXPECT_EQ(Global::lastModeInMainScene, kAfterLogin);
}

// Three ways back are tried in turn, each from a different depth: the back key from the level
// list, the return button from the online rules, and a tap on the background from the single
// player rules.
TEST_F(MainSceneTest, BackTheReturnButtonAndTheDarkBackgroundEachStepBack) {
    showMenu();
    tap("btn_online");
    tap("btn_9ball");
    EXPECT_EQ(menu->currentMode(), kBall9LevelSelect);
    EXPECT_TRUE(showsText("9-Ball") &&
                showsText(std::to_string(Global::getOnlineLevelCoins(OnlineLevel::High))));
    // The tutorial button belongs to the outer menu and must not stay visible over the level list.
    EXPECT_EQ(findVisible("BtnTutorial"), nullptr);

    pressBack();
    EXPECT_EQ(menu->currentMode(), kOnlineRuleSelect);
    tap("BtnReturnReturnLogin1");
    EXPECT_EQ(menu->currentMode(), kAfterLogin);
    tap("btn_single");
    // A point near the left edge, away from the cards, so that the tap lands on the background.
    tap(Vec2(20, 360));
    EXPECT_EQ(menu->currentMode(), kAfterLogin);
}

TEST_F(MainSceneTest, EveryButtonOpensItsDialog) {
    showMenu();
    // Each button is paired with a function that looks for one dialog type, so a button that opens
    // the wrong dialog fails just like one that opens nothing.
    const std::pair<const char*, std::function<MsgBox*()>> buttons[] = {
        {"BtnTutorial", openDialog<OKMsgBox>},  {"BtnConfig", openDialog<ConfigMsgBox>},
        {"BtnRank", openDialog<RankingMsgBox>}, {"BtnShop", openDialog<ShopMsgBox>},
        {"WheelBtn", openDialog<WheelMsgBox>},  {"btnLottery", openDialog<LotteryMsgBox>},
        {"btnCoins", openDialog<ShareMsgBox>},  {"btnIcon", openDialog<UserDetailMsgBox>},
    };
    for (const auto& [name, dialog] : buttons) {
        tap(name);
        EXPECT_NE(dialog(), nullptr) << name;
        // The dialog has to be gone before the next pass, or it would lie over the button that is
        // tapped next.
        menu->closeMsgBox(true, true);
        runSeconds(1);
    }
}

// The level is random, so the case collects what 60 starts draw and wants all three levels among
// them. With equal chances, one level would be left out in fewer than one run in a billion.
TEST_F(MainSceneTest, TheComputersDifficultyIsDrawnAtEachStart) {
    std::set<AILevel> drawn;
    Global::lastModeInMainScene = kSingleRuleSelect;
    showMenu();
    const auto* card = dynamic_cast<MyBtn*>(findVisible("btn_9ball"));
    // The callback is called directly and no time is run between the draws, so the card found once
    // serves for all of them.
    for (int i = 0; i < 60; ++i) {
        card->clickCallback();
        drawn.insert(Global::aiLevel);
    }
    EXPECT_EQ(drawn, (std::set{AILevel::Easy, AILevel::Medium, AILevel::Hard}));
    EXPECT_EQ(Global::gRule, GameRule::Ball9);
}

// Covers both sides of the limit: one coin less than the stake is refused with a question, and
// exactly the stake is enough.
TEST_F(MainSceneTest, ARoomWantsItsStakeAndOffersTheLongLineAfterAFirstOnlineGame) {
    Global::setGameRule(GameRule::Ball8);
    Global::longAiminglineLen.set(100);
    showMenu();
    const int stake = Global::getOnlineLevelCoins(OnlineLevel::Middle);
    Global::localPlayerInfo.coins.set(stake - 1);
    menu->enterRoomForLevel(OnlineLevel::Middle);
    EXPECT_NE(openDialog<YesOrNoMsgBox>(), nullptr);
    // A refused room must not be recorded as the chosen level, so this still reads Low and not
    // Middle.
    EXPECT_EQ(Global::onlineLevel, OnlineLevel::Low);
    pressBack();

    Global::localPlayerInfo.coins.set(stake);
    // One game of the other rule counts as the first online game too, since the rule set above is
    // Ball8.
    Global::localPlayerInfo.battles9.set(1);
    menu->enterRoomForLevel(OnlineLevel::Middle);
    // The offer comes before the match making, which starts only once the offer is closed. The
    // assertion is fatal because the next line uses the pointer.
    ASSERT_NE(openDialog<AimingLineMsgBox>(), nullptr);
    openDialog<AimingLineMsgBox>()->close();
    runTicks(2);
    EXPECT_NE(openDialog<MatchingMsgBox>(), nullptr);
    EXPECT_EQ(Global::onlineLevel, OnlineLevel::Middle);
}

// The flag works for one opening only: the menu clears it when it acts on it, so a later visit
// would not start another match. Stepping back then leads to the level list of the rule set here,
// although the player never tapped through it.
TEST_F(MainSceneTest, AnAutomaticMatchGoesStraightToMatchMaking) {
    Global::setGameRule(GameRule::Ball9);
    Global::bAutoMatch = true;
    showMenu();
    EXPECT_NE(openDialog<MatchingMsgBox>(), nullptr);
    EXPECT_FALSE(Global::bAutoMatch);
    menu->switchToPrevMode();
    EXPECT_EQ(menu->currentMode(), kBall9LevelSelect);
}

// Coins and experience change after the menu was built, so the bar has to read them again while it
// is open. The 570 points show as level text "3" and a bar at 57 percent, as 570 of 1000 would
// give.
TEST_F(MainSceneTest, TheTopBarFollowsThePlayer) {
    showMenu();
    Global::localPlayerInfo.coins.set(1'000'000);
    Global::localPlayerInfo.exp.set(570);
    menu->switchToMode(kSingleRuleSelect);
    runTicks(2);
    EXPECT_TRUE(showsText("1,000,000") && showsText("3"));
    EXPECT_FLOAT_EQ(dynamic_cast<LoadingBar*>(findVisible("exp_progress"))->percent(), 57);
}

// The tap on the online button is remembered across the login. It first leads only to kAfterLogin,
// and once the guest login succeeds the menu goes on to the online rules without a second tap.
TEST_F(MainSceneTest, AfterALogoutAnOnlineActionWaitsForTheLogin) {
    showMenu();
    menu->showLogoutDialog();
    runSeconds(kSettleSeconds);
    tap("btn_yes");
    EXPECT_EQ(Global::localPlayerInfo.nickName, "Not Logged In");

    tap("btn_online");
    EXPECT_EQ(menu->currentMode(), kAfterLogin);
    tap("btn_guest");
    EXPECT_TRUE(Global::bLogined);
    EXPECT_EQ(menu->currentMode(), kOnlineRuleSelect);
    // The login dialog must have closed itself, or it would cover the mode just opened.
    EXPECT_TRUE(menu->msgBoxList.empty());
}

// One dialog goes through all three failures, so each pass depends on the one before having
// enabled the button again. The counter shows that no failure is taken for a login.
TEST_F(MainSceneTest, TheLoginDialogGivesItsButtonBackAfterAnyFailure) {
    Global::bLogined = false;
    int logins = 0;
    LoginMsgBox* box = LoginMsgBox::show(
        screen, [&] { ++logins; }, true);
    runSeconds(kSettleSeconds);
    for (const char* failure :
         {GameEvents::kLoginFail, GameEvents::kLogTimeout, GameEvents::kGetPlayerForLogin}) {
        const auto* guest = dynamic_cast<MyBtn*>(findVisible("btn_guest"));
        guest->clickCallback();
        EXPECT_FALSE(guest->uiButton->isEnabled());
        // No time is run between this event and the checks, so the dialog has to recover while the
        // event is being handled.
        events().emit(failure);
        EXPECT_TRUE(guest->uiButton->isEnabled()) << failure;
        EXPECT_FALSE(box->getLoading()->isVisible());
    }
    EXPECT_EQ(logins, 0);
}

// The player stands in an online mode when the login expires. Only after the explanation is
// confirmed does the menu fall back to kAfterLogin and ask for the login.
TEST_F(MainSceneTest, AnExpiredLoginIsExplainedAndThenAskedFor) {
    Global::lastModeInMainScene = kOnlineRuleSelect;
    showMenu();
    userLogTimeout();
    runSeconds(kSettleSeconds);
    tap("btn_ok");
    EXPECT_EQ(menu->currentMode(), kAfterLogin);
    EXPECT_NE(openDialog<LoginMsgBox>(), nullptr);
}

// The first button leaves the message on view and only closing takes it away. Entering kAfterLogin
// again must not bring it back, although the update information is still set.
TEST_F(MainSceneTest, AnUpdateNoticeIsShownOnce) {
    Global::updateInfo = {.title = "Update", .message = "New cues", .bNeedUpdate = true};
    showMenu();
    tap("btn_ok");
    EXPECT_TRUE(showsText("New cues"));
    tap("btn_close");
    menu->switchToMode(kAfterLogin);
    runSeconds(kSettleSeconds);
    EXPECT_EQ(openDialog<TipsMsgBox>(), nullptr);
}

TEST_F(MainSceneTest, AStoreThatCouldNotBeUsedAsUsualIsToldOfWithItsOwnText) {
    using enum Store::Condition;
    // The home folder decides which paths are shortened to a tilde, so it is fixed here, replacing
    // the value of the machine that runs the test.
    setenv("HOME", "/home/zoe", 1);
    const char* const kStarted =
        "Your saved game could not be read. A copy of it was kept, and a new one was started.";
    const char* const kCarried =
        "Your saved game was damaged. A copy of it was kept, and what could be read was carried over.";
    // An empty text means there is nothing to tell. For a replaced store the count of carried
    // records picks the wording: 0 gives the text of a new start, 1 or 5 the one of a partial
    // rescue. The folder "/home/zoey" begins with the letters of the home folder but does not lie
    // in it, so it stays as it is, and the percent signs in another path must come out as typed
    // instead of being read as a format.
    const struct {
        Store::Condition condition;
        std::size_t carried;
        const char* path;
        const char* text;
    } cases[] = {
        {Sound, 0, "", ""},
        {Replaced, 0, "", kStarted},
        {Replaced, 1, "", kCarried},
        {Replaced, 5, "", kCarried},
        {InUse, 0, "", "Your saved game is in use by another program, so this game will not be saved."},
        {InUseUnread, 0, "",
         "Your saved game is in use by another program. Close that program, then start the game again."},
        {Unopenable, 0, "/home/zoe/.local/share/voroziz/store.db",
         "Your saved game at ~/.local/share/voroziz/store.db cannot be opened, so this game will not be "
         "saved."},
        {Unopenable, 0, "/home/zoey/store.db",
         "Your saved game at /home/zoey/store.db cannot be opened, so this game will not be saved."},
        {Unopenable, 0, "/srv/%s 100%/store.db",
         "Your saved game at /srv/%s 100%/store.db cannot be opened, so this game will not be saved."},
        {Unusable, 0, "", ""},
        {ReadOnly, 0, "", ""},
    };
    for (const auto& [condition, carried, path, text] : cases) {
        EXPECT_EQ(StoreNotice::textFor(condition, carried, path), text) << static_cast<int>(condition);
    }
}

TEST_F(MainSceneTest, ALongPathIsShortenedInItsMiddleUntilTheWholeTextFitsItsDialog) {
    setenv("HOME", "/home/zoe", 1);
    const std::string kStart = "Your saved game at ";
    const std::string kEnd = "/store.db cannot be opened, so this game will not be saved.";
    // Adds whole parts until the length in bytes is reached, so the result can be a little longer
    // than asked. For "saved-games" and 100 it is exact: 4 bytes of "/srv" and eight parts of 12.
    const auto folderOf = [](std::string_view part, std::size_t length) {
        std::string folder = "/srv";
        while (folder.size() < length) folder += "/" + std::string(part);
        return folder;
    };
    // A man, a woman, a girl and a boy, joined into one character.
    const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466";
    std::string families = "/srv/";
    // One family takes 25 bytes, four people of 4 and three joiners of 3, so this name has 500
    // bytes but only 20 characters to a reader.
    for (int count = 0; count < 20; ++count) families += family;
    // Paths of 42 and 109 characters, one near the longest that Linux allows, some in other scripts, and
    // a folder named by families.
    for (const std::string& folder : {"/srv/games/voroziz/first-player-s"s, folderOf("saved-games", 100),
                                      folderOf("Zoë's 🎱 folder", 4000), folderOf("日本語", 200), families}) {
        const std::string path = folder + "/store.db";
        const std::string text = StoreNotice::textFor(Store::Condition::Unopenable, 0, path);
        EXPECT_TRUE(MessageMsgBox::fits(text)) << text;
        // The sentence around the path has to be whole before the path can be cut out by length.
        // The ending includes the file name, so that is never shortened away.
        ASSERT_TRUE(text.starts_with(kStart) && text.ends_with(kEnd)) << text;
        const std::string shown = text.substr(kStart.size(), text.size() - kStart.size() - kEnd.size());
        const std::size_t ellipsis = shown.find("\u2026");
        ASSERT_NE(ellipsis, std::string::npos) << text;
        // The start is whole characters of the path, and as much of it as leaves the text on three lines.
        const std::string start = shown.substr(0, ellipsis);
        EXPECT_TRUE(path.starts_with(start) && start.size() >= 10) << text;
        // The offsets are sorted, which the binary search needs. After "/srv/" a cut may fall at
        // byte 30, behind the first family, but not at 34, which would tear the second one apart.
        EXPECT_TRUE(std::ranges::binary_search(engine::graphemeStarts(path), start.size())) << text;
    }
    // A path that fits is shown whole, without an ellipsis.
    const std::string fitting = "/srv/games/store.db";
    EXPECT_EQ(StoreNotice::textFor(Store::Condition::Unopenable, 0, fitting), kStart + "/srv/games" + kEnd);
}

/// The desktop, but with no gift advert to show.
struct GiftlessHost : DesktopHost {
    // The answer for the advert comes through the callback before this call has returned, so the
    // caller must cope with a result that arrives while it is still asking. Other methods go on to
    // the desktop host.
    std::optional<Value> call(std::string_view method, std::string_view signature,
                              const Arguments& arguments) override {
        if (method != "showGiftAd") return DesktopHost::call(method, signature, arguments);
        Natives::nativeGiftAdCallback(1);
        return Value();
    }
};

// Constructing the host is all that puts it in place, so it comes before the menu and lives until
// the case ends. The apology must be up within 1.5 seconds of the tap, and the loading dialog must
// not outstay it.
TEST_F(MainSceneTest, TheGiftButtonApologisesWhenTheHostHasNoAdvert) {
    GiftlessHost giftless;
    showMenu();
    menu->getOrCreateGiftBtn()->show();
    runSeconds(kSettleSeconds);
    tap("BtnGift");
    runSeconds(1.5f);
    EXPECT_TRUE(showsText("There is no present, please try again later!"));
    runSeconds(2);
    EXPECT_EQ(openDialog<LoadingMsgBox>(), nullptr);
}

}  // namespace
