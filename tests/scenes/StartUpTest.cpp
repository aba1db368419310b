/*
 * Follows the game from launch to the menu and checks what happens when the login, the saved game
 * or the packaged files are not as they should be. Most cases start the application inside the
 * test under a simulated clock and measure game time between screens. Cases about several launches
 * in a row run the driver program instead, as a separate process on a chosen data folder, and read
 * the state it prints. Saved games are prepared beforehand, either written as the game does,
 * damaged on purpose, or held by a second database connection.
 */
#include <fmt/core.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "Classes/dialogs/online/UserModifyMsgBox.h"
#include "Classes/dialogs/rewards/ExitMsgBox.h"
#include "Classes/platform/Tool.h"
#include "Classes/scenes/AppDelegate.h"
#include "Classes/scenes/CheckFile.h"
#include "Classes/scenes/FirstLoadingScene.h"
#include "Classes/scenes/LevelScene.h"
#include "Classes/scenes/LoadTexture.h"
#include "Classes/scenes/MainScene.h"
#include "Classes/server/FakeServer.h"
#include "Classes/server/ResultCode.h"
#include "Classes/server/Server.h"
#include "Classes/state/CryptoUtils.h"
#include "Classes/state/GameEvents.h"
#include "Classes/state/Global.h"
#include "Classes/state/SaveUtils.h"
#include "engine/audio/Audio.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/input/EventHub.h"
#include "engine/io/Files.h"
#include "engine/io/Store.h"
#include "engine/render/FrameCache.h"
#include "engine/scene/Director.h"
#include "engine/widgets/Text.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/Screen.h"
#include "tests/support/StoreFiles.h"
#include "tests/support/UiTest.h"

using namespace engine;
using namespace test;

namespace {

/// The desktop, but slow to release the loading screen.
class AdvertHost : public DesktopHost {
public:
    // Asks for a far longer wait than the loading screen otherwise has, and counts the requests
    // for an advert before passing them on, so the desktop host still handles them.
    std::optional<Value> call(std::string_view method, std::string_view signature,
                              const Arguments& arguments) override {
        if (method == "getLoadingMaxDuration") return 5000;
        if (method == "showLoadingAdvertise") ++adverts;
        return DesktopHost::call(method, signature, arguments);
    }

    int adverts = 0;
};

// Answers the login as expired, through the scheduler, so the loading screen is already waiting
// when the answer arrives.
class ExpiredLoginServer : public FakeServer {
    void loginToGetData(const std::string&, const std::string&, const std::string&, const std::string&,
                        const std::string&, int, const std::string&, const std::string&,
                        const Reply<LoginData>& reply) override {
        scheduler().post([reply] { reply(ResultCode::kLoginExpired, {}); });
    }
};

/// Another program that holds the saved game: its own connection, in a transaction of its own.
class ForeignHold {
public:
    // Makes sure that the table and one player record exist before any hold begins, so that the
    // game has something to read once it gets its turn.
    explicit ForeignHold(const std::string& path) {
        sqlite3_open(path.c_str(), &database_);
        run("CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value BLOB)");
        // A returning player named Ronnie, as the game saves one.
        run("REPLACE INTO kv VALUES('i2v7Ak4', X'6D0173CACFA8CB4C03A008B0653100CB4A020B')");
    }
    // The object owns the connection, and a copy would close it a second time.
    ForeignHold(const ForeignHold&) = delete;
    ForeignHold& operator=(const ForeignHold&) = delete;
    // Closing with the transaction still open rolls it back, so a case may end without releasing
    // the hold.
    ~ForeignHold() { sqlite3_close(database_); }

    /// Keeps everyone else from reading or writing.
    void holdExclusively() { run("BEGIN EXCLUSIVE"); }
    void release() { run("COMMIT"); }

private:
    // The fatal assertion needs a function that returns nothing and is not allowed in a
    // constructor, which is why each statement goes through here. It leaves only this function, so
    // the caller carries on after a failure.
    void run(const char* sql) {
        ASSERT_EQ(sqlite3_exec(database_, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    }

    sqlite3* database_ = nullptr;
};

constexpr char kGameKey[] = "HpmtmX1";
constexpr char kLevelKey[] = "wxPz4cB";
constexpr char kPlayerKey[] = "i2v7Ak4";
/// How the game tells of a damaged record, or of damage in every one.
constexpr char kDamageNotice[] =
    "Your saved game was damaged. A copy of it was kept, and what could be read was carried over.";

/// A returning player's saved game as the game writes it: tutorial taken, level 1 cleared, 540 coins.
void saveReturningPlayer() {
    FakeServer server;
    UserTable& table = server.userTable;
    table.gameId.set(1);
    // The literal is copied with its closing zero, which ends the text in the fixed-size field.
    std::ranges::copy("Zoe", table.nickName);
    std::ranges::copy("0", table.items);
    table.coins.set(540);
    table.lastLoginTime.set(1'735'732'800);
    server.saveData();
    GameSaveData game;
    game.bFirstMainMenu = false;
    SaveUtils::saveData(game, kGameKey);
    LevelSaveData levels;
    levels.maxLevel = 1;
    levels.stars[0] = 3;
    SaveUtils::saveData(levels, kLevelKey);
    EncryptedSavedPlayerInfo player;
    player.setNickName("Zoe");
    SaveUtils::saveData(player, kPlayerKey);
    // The saves may still be under way. Callers go on to copy the store, damage it or hand it to
    // another process, so all of it has to be written first.
    SaveUtils::waitForSaves();
}

// Changes the lowest bit of the middle byte and keeps the length, so the record is still present
// but no longer what the game wrote. The key must exist, since value() throws otherwise.
void flipABit(const char* key) {
    std::string value = store().get(key).value();
    value[value.size() / 2] ^= 1;
    ASSERT_TRUE(store().set(key, value));
}

/// Copies of damaged stores in the folder.
int damagedCopies(const std::string& folder) {
    int copies = 0;
    // A match adds 1, because the truth value converts to a number.
    for (const std::string& name : namesIn(folder)) copies += name.starts_with("store.damaged-");
    return copies;
}

/// A launch of the game, under the driver, on the saved game in the folder. What `state` printed, or
/// the log of a run that failed.
std::string launch(const std::string& folder, const std::string& script) {
    // Holds the script and both outputs of one run, so that runs cannot mix up their files. What
    // is needed is read before the function returns.
    const ScratchDirectory scratch;
    files().write(scratch.path("script"), script);
    // The paths stand in single quotes so that the shell does not split them at spaces.
    const std::string command =
        fmt::format("'{}' --data '{}' '{}' >'{}' 2>'{}'", VOROZIZ_DRIVE_PROGRAM, folder,
                    scratch.path("script"), scratch.path("output"), scratch.path("log"));
    // Only exit status 0 counts as a run. After any other the log is returned, so the checks that
    // follow fail and print the reason.
    const bool ran = std::system(command.c_str()) == 0;
    return files().read(scratch.path(ran ? "output" : "log")).value_or("");
}

// Sets up only the clock and the assets and does not call the base set-up, because launching the
// application is what these cases are about. Each case calls onLaunch itself, after preparing its
// files, host or server.
class StartUpTest : public UiTest {
protected:
    void SetUp() override {
        clock::simulate();
        useAssets();
    }

    template <class Screen>
    static bool isOn() {
        // Also false while there is no current screen, since the cast of a null pointer gives
        // null.
        return dynamic_cast<Screen*>(BaseScene::current()) != nullptr;
    }

    /// Seconds of game time until that screen runs; at most ten.
    template <class Screen>
    static double secondsUntil() {
        // Gives 0 if the screen is already there. If it never comes, the result is at least 10,
        // which fails the upper limits that the cases compare it with.
        const double start = director().gameTime();
        while (!isOn<Screen>() && director().gameTime() < start + 10) runTicks();
        return director().gameTime() - start;
    }

    AppDelegate application;
};

TEST_F(StartUpTest, LaunchLeadsThroughTheLoadingScreenToTheMenuLoggedIn) {
    ASSERT_TRUE(application.onLaunch());
    EXPECT_LT(secondsUntil<FirstLoadingScene>(), 0.15);
    // Going back while the game loads must not end it: the player is told to wait and loading goes
    // on, as the last check confirms.
    pressBack();
    EXPECT_TRUE(showsText("Please wait a moment."));
    // Tight on both sides, so a loading screen that ends too early fails as well as one that takes
    // too long.
    EXPECT_NEAR(secondsUntil<MainScene>() + kSettleSeconds, 3.3, 0.06);
    EXPECT_TRUE(Global::bLogined);
    EXPECT_TRUE(audio().isMusicPlaying());
    EXPECT_FALSE(director().isEnding());
}

// At 4.8 seconds the screen is still held by the wait of 5000 that the host asked for. The host's
// notice then ends it early, and a failed login in the same moment must neither hold up the switch
// nor ask for another advert.
TEST_F(StartUpTest, TheHostsNoticeEndsTheWaitForItsAdvertWhichIsAskedForOnce) {
    AdvertHost slowHost;
    application.onLaunch();
    runSeconds(4.8f);
    ASSERT_TRUE(isOn<FirstLoadingScene>());
    Tool::skipLoadingScence();
    runSeconds(0.1f);
    events().emit(GameEvents::kLoginFail);
    EXPECT_LT(secondsUntil<MainScene>(), 0.25);
    runSeconds(1);
    EXPECT_EQ(slowHost.adverts, 1);
}

// An answer that refuses the login still ends the wait for it, so the menu opens in the usual
// time, only without a player.
TEST_F(StartUpTest, AnExpiredLoginDoesNotHoldTheLoadingScreen) {
    setServerDelegate(std::make_unique<ExpiredLoginServer>());
    application.onLaunch();
    EXPECT_LT(secondsUntil<MainScene>(), 3.5);
    EXPECT_FALSE(Global::bLogined);
}

TEST_F(StartUpTest, ADamagedSaveIsKeptAsideAndThePlayerToldOnceAboveTheTutorial) {
    const std::string folder = files().writableDirectory();
    // A page full of the same letter is no database, so nothing can be carried over and the store
    // starts anew.
    files().write(folder + "store.db", std::string(4096, 'x'));
    const std::string notice =
        "Your saved game could not be read. A copy of it was kept, and a new one was started.";
    application.onLaunch();
    secondsUntil<MainScene>();
    runSeconds(kSettleSeconds);
    // The copy has to hold the damaged bytes unchanged. Its name contains the time, which the
    // simulated clock makes predictable.
    EXPECT_EQ(files().read(folder + "store.damaged-20250101-120000.db"), std::string(4096, 'x'));
    ASSERT_TRUE(showsText(notice));
    tap("btn_ok");
    EXPECT_FALSE(showsText(notice));
    // Confirming the message is what marks it as told. The tutorial was waiting underneath and
    // becomes visible now.
    EXPECT_FALSE(store().replacementUntold());
    EXPECT_TRUE(showsText("Next, I will show you how to play!"));

    // Leaving the menu and coming back builds a new scene, which starts the tutorial again but
    // must not repeat the news.
    BaseScene::goToScene(TargetScene::LevelSelect);
    secondsUntil<LevelScene>();
    BaseScene::goToScene(TargetScene::MainMenu);
    secondsUntil<MainScene>();
    runSeconds(kSettleSeconds);
    EXPECT_FALSE(showsText(notice));
    EXPECT_TRUE(showsText("Next, I will show you how to play!"));
}

TEST_F(StartUpTest, ADamagedRecordThatNoLaunchWritesIsToldAndKeptOnce) {
    saveReturningPlayer();
    const ScratchDirectory everyRecord;
    // Copied while the store is still whole, so that two stores come out of it: here every record
    // becomes 200 random bytes, while the original gets a single flipped bit.
    std::filesystem::copy_file(files().writableDirectory() + "store.db", everyRecord.path("store.db"));
    runSql(everyRecord.path("store.db"), "UPDATE kv SET value = randomblob(200)");
    flipABit(kLevelKey);

    // The damaged record stays in the store if no launch writes it, so each launch meets the
    // damage again. The game has to remember that it has told of it, or all later launches would
    // repeat the message and keep another copy.
    for (const std::string& folder : {files().writableDirectory(), everyRecord.path()}) {
        const std::string told =
            launch(folder, fmt::format("await {}\ntap btn_ok\nwait 1\nstate\n", kDamageNotice));
        EXPECT_NE(told.find(R"("screen":"MainScene")"), std::string::npos) << told;
        EXPECT_EQ(told.find(kDamageNotice), std::string::npos) << told;
        EXPECT_EQ(damagedCopies(folder), 1) << folder;
        for (int next = 2; next <= 4; ++next) {
            const std::string untold = launch(folder, "await MainScene\nwait 3\nstate\n");
            EXPECT_NE(untold.find(R"("screen":"MainScene")"), std::string::npos) << untold;
            // Searches for the words that all the notices begin with, so a notice with another
            // wording is caught too.
            EXPECT_EQ(untold.find("Your saved game"), std::string::npos)
                << "launch " << next << ": " << untold;
            EXPECT_EQ(damagedCopies(folder), 1) << "launch " << next << " of " << folder;
        }
    }
}

// Telling counts only when the player confirms it. The first two runs end with the message still
// open, so it comes back each time, while the copy made by the first run is enough for all of
// them.
TEST_F(StartUpTest, ARunThatEndsBeforeItsDamageIsReadTellsAgainButKeepsNoSecondCopy) {
    saveReturningPlayer();
    flipABit(kLevelKey);
    const std::string folder = files().writableDirectory();
    // Each run saves records of its own before it ends, so the store's bytes differ from the copy's.
    for (int run = 1; run <= 2; ++run) {
        // This script never taps the button, so the state is printed with the notice on screen.
        const std::string unread = launch(folder, fmt::format("await {}\nwait 3\nstate\n", kDamageNotice));
        EXPECT_NE(unread.find(kDamageNotice), std::string::npos) << "run " << run << ": " << unread;
        EXPECT_EQ(damagedCopies(folder), 1) << "run " << run;
    }
    // The third run confirms the message, and the fourth must then stay silent.
    const std::string read =
        launch(folder, fmt::format("await {}\ntap btn_ok\nwait 1\nstate\n", kDamageNotice));
    EXPECT_EQ(read.find(kDamageNotice), std::string::npos) << read;
    const std::string after = launch(folder, "await MainScene\nwait 3\nstate\n");
    EXPECT_EQ(after.find("Your saved game"), std::string::npos) << after;
    EXPECT_EQ(damagedCopies(folder), 1);
}

TEST_F(StartUpTest, TheNewsOfADamagedPlayerComesBeforeTheProfileEditorAndUnderNoToast) {
    saveReturningPlayer();
    // Damages the record of the account itself, which leaves a player without a profile, so the
    // menu has reason to open the editor as well.
    flipABit(FakeServer::kSaveKey);
    application.onLaunch();
    secondsUntil<MainScene>();
    runSeconds(2);
    ASSERT_TRUE(showsText(kDamageNotice));
    // The editor is held back while the news is up, so the player reads one thing at a time.
    EXPECT_EQ(openDialog<UserModifyMsgBox>(), nullptr);
    // The toast is asked for while the news is shown. It must wait instead of passing unseen, so
    // it still appears after the message is confirmed, although its 3 seconds would not have
    // started before.
    Tool::showToast("Failed to login.", 3);
    runSeconds(kSettleSeconds);
    EXPECT_FALSE(showsText("Failed to login."));

    tap("btn_ok");
    EXPECT_FALSE(showsText(kDamageNotice));
    EXPECT_NE(openDialog<UserModifyMsgBox>(), nullptr);
    EXPECT_TRUE(showsText("Failed to login."));
}

// Only the player's own confirmation may remove the message. When the menu closes its dialogs for
// another reason, the news has to stay or return, and the store still counts it as untold.
TEST_F(StartUpTest, NoClosingOfTheMenusDialogsTakesAwayTheNewsOfADamagedSave) {
    files().write(files().writableDirectory() + "store.db", std::string(4096, 'x'));
    const std::string notice =
        "Your saved game could not be read. A copy of it was kept, and a new one was started.";
    application.onLaunch();
    secondsUntil<MainScene>();
    runSeconds(kSettleSeconds);
    ASSERT_TRUE(showsText(notice));
    // A late answer of the login closes every dialog of the menu.
    events().emit(GameEvents::kLoginFail);
    runSeconds(kSettleSeconds);
    EXPECT_TRUE(showsText(notice));
    EXPECT_TRUE(store().replacementUntold());
}

// Measured in real time and not in game time, because the other program's hold lasts for 1.5 real
// seconds. The loading screen has to be up within 1 second, which is before the hold ends, so it
// cannot have waited for the store.
TEST_F(StartUpTest, TheLoadingScreenShowsWhileTheSavedGameWaitsForAnotherProgram) {
    using namespace std::chrono_literals;
    using Clock = std::chrono::steady_clock;
    ForeignHold other(files().writableDirectory() + "store.db");
    other.holdExclusively();
    const Clock::time_point start = Clock::now();
    std::thread releaser([&] {
        std::this_thread::sleep_for(1500ms);
        other.release();
    });
    application.onLaunch();
    secondsUntil<FirstLoadingScene>();
    const Clock::duration untilShown = Clock::now() - start;
    secondsUntil<MainScene>();
    // Joined before the checks: destroying a thread that was not joined would end the program, and
    // the thread uses a connection that must still exist.
    releaser.join();
    EXPECT_LT(untilShown, 1s);
    EXPECT_EQ(store().condition(), Store::Condition::Sound);
    // The name comes from the record that the other connection wrote, so the game did read the
    // store after waiting and did not start a new one.
    EXPECT_EQ(Global::localPlayerInfo.nickName, "Ronnie");
}

TEST_F(StartUpTest, ASavedGameThatAnotherProgramKeepsFromBeingReadEndsTheGameWritingNothing) {
    const std::string path = files().writableDirectory() + "store.db";
    const std::string notice =
        "Your saved game is in use by another program. Close that program, then start the game again.";
    ForeignHold other(path);
    other.holdExclusively();
    // Taken while the hold is on, as the state that the file must still have after the game has
    // ended.
    const std::optional<std::string> before = files().read(path);
    application.onLaunch();
    secondsUntil<FirstLoadingScene>();
    runSeconds(kSettleSeconds);
    // The rest of the case needs a store that can tell a hold on reading from one on writing only.
    // Where it reports just InUse, the case is skipped.
    if (store().condition() == Store::Condition::InUse)
        GTEST_SKIP() << "the store does not tell a hold that keeps it from being read";
    ASSERT_EQ(store().condition(), Store::Condition::InUseUnread);

    runSeconds(5);
    EXPECT_TRUE(showsText(notice));
    EXPECT_TRUE(isOn<FirstLoadingScene>());
    // The login must not even start, since it would work with a player who was never read.
    EXPECT_FALSE(Global::bLoginCalled);
    tap("btn_ok");
    EXPECT_TRUE(director().isEnding());
    EXPECT_EQ(director().exitStatus(), 1);
    // What the exit does.
    Global::saveData();
    // Gives any write that was wrongly queued the time to reach the file, so that the comparison
    // below would show it. The hold itself changed nothing, so releasing it leaves the bytes
    // alone.
    SaveUtils::waitForSaves();
    other.release();
    EXPECT_EQ(files().read(path), before);
}

// The dialog is created on its own, without a launch or a menu, and finds out the state of the
// store by itself.
TEST_F(StartUpTest, TheQuitQuestionSaysNothingIsSavedWhileAnotherProgramHoldsTheSavedGame) {
    ForeignHold other(files().writableDirectory() + "store.db");
    other.holdExclusively();
    const Ptr<ExitMsgBox> dialog = create<ExitMsgBox>();
    dialog->setMode(ExitMsgBox::Mode::Quit);
    EXPECT_EQ(dialog->dialog->child<Text>("quit_detail")->text(), "Your progress could not be saved.");
}

TEST_F(StartUpTest, ADamagedPackageEndsTheGameAndNamesTheFile) {
    std::string logged;
    // The watcher writes to a local variable, so it is taken off again before the case ends. The
    // line is copied because the view is valid only during the call.
    watchLog([&](std::string_view line) {
        if (line.find("packaged") != line.npos) logged = line;
    });
    const int size = static_cast<int>(files().size("csb/MainTop.csb"));
    // One byte more than the real size makes an intact file look damaged, without touching it.
    CheckFile::_fileList = {{"res/csb/MainTop.csb", size + 1}};
    application.onLaunch();
    runSeconds(0.3f);
    watchLog({});
    EXPECT_TRUE(director().isEnding());
    EXPECT_NE(director().exitStatus(), 0);
    EXPECT_NE(logged.find("res/csb/MainTop.csb"), std::string::npos);
}

TEST_F(StartUpTest, TheFileCheckNamesTheFileWhereItLies) {
    std::vector<std::string> lines;
    watchLog([&](std::string_view line) {
        if (line.find("packaged") != line.npos) lines.emplace_back(line);
    });
    const auto size = static_cast<std::int32_t>(files().size("csb/MainTop.csb"));
    CheckFile::_fileList = {{"res/csb/MainTop.csb", size + 1}};
    // The two entries fail in different ways. A file that exists with another size is named by the
    // place where it was found, and one that does not exist by the place where it was looked for,
    // with "res/" replaced by the asset folder.
    EXPECT_FALSE(CheckFile::check());
    CheckFile::_fileList = {{"res/nothing.png", 0}};
    EXPECT_FALSE(CheckFile::check());
    watchLog({});
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "The packaged file " + files().find("csb/MainTop.csb") + " has the wrong size.",
                         "The packaged file " + files().assetRoot() + "nothing.png is missing."}));
}

// Starts from a list that passes and spoils one thing at a time: first an added entry for a file
// that does not exist, then a digest of other content. The entry is removed before the digest
// changes, so each failure has a single cause.
TEST_F(StartUpTest, TheFileCheckComparesDigestsAndWantsEveryFile) {
    const std::string path = "res/csb/MainTop.csb";
    CheckFile::_md5List = {{path, CryptoUtils::GetMD5(*files().read("csb/MainTop.csb"))}};
    EXPECT_TRUE(CheckFile::check());
    EXPECT_GT(CheckFile::_fileList.size(), 100u);

    CheckFile::_fileList.push_back({"res/nothing.png", 0});
    EXPECT_FALSE(CheckFile::check());
    CheckFile::_fileList.pop_back();
    CheckFile::_md5List[0].digest = CryptoUtils::GetMD5("other");
    EXPECT_FALSE(CheckFile::check());
    // Finished means that the check has run to its end, not that it passed, as the last result was
    // a failure.
    EXPECT_TRUE(CheckFile::isFinished());
}

TEST_F(StartUpTest, TheBackgroundSavesAndStopsTimeAndMusic) {
    application.onLaunch();
    runSeconds(2);
    // Marks the save as due. The flag is cleared again only if going to the background really
    // saves.
    Global::bGameSaveDirty = true;
    application.onEnterBackground();
    // Five seconds would be more than enough to reach the menu, so still being on the loading
    // screen shows that game time stood still.
    runSeconds(5);
    EXPECT_FALSE(Global::bGameSaveDirty);
    EXPECT_TRUE(audio().isMusicPaused());
    EXPECT_TRUE(isOn<FirstLoadingScene>());

    application.onEnterForeground();
    EXPECT_FALSE(audio().isMusicPaused());
    // About 2 of the roughly 3.3 seconds had passed before the pause, so the remainder is short. A
    // loading screen that began again would take too long.
    EXPECT_LT(secondsUntil<MainScene>(), 1.5);
}

// The listener counts one report for each entry of the texture list, whether or not the target
// needs that sheet, so the loading can tell when it is complete.
TEST_F(StartUpTest, ASwitchKeepsOnlyTheSheetsOfItsTarget) {
    application.onLaunch();
    secondsUntil<MainScene>();
    std::size_t reports = 0;
    events().listenGlobally(GameEvents::kTextureLoaded, [&] { ++reports; });

    BaseScene::goToScene(TargetScene::LevelSelect);
    EXPECT_LT(secondsUntil<LevelScene>(), 0.4);
    EXPECT_EQ(reports, LoadTexture::_textureList.size());
    EXPECT_TRUE(frames().hasSheet("plist/kelto_atlas7.plist"));
    EXPECT_FALSE(frames().hasSheet("plist/kelto_atlas1.plist"));

    // There are four targets, numbered from 0, so 4 is outside the range. Such a request must load
    // nothing and report nothing, which leaves the count unchanged.
    LoadTexture::loadTexture(static_cast<TargetScene>(4));
    runTicks(2);
    EXPECT_EQ(reports, LoadTexture::_textureList.size());
}

TEST_F(StartUpTest, ASheetWithoutItsFrameListIsReportedAndTheSwitchGoesOn) {
    application.onLaunch();
    secondsUntil<MainScene>();
    // Adds one sheet loaded at once and one loaded in the background, because the two take
    // different paths and both must report the failure.
    for (const bool sync : {true, false}) {
        LoadTexture::_textureList.push_back(
            {.name = sync ? "local/kelto_loading0" : "local/kelto_toast_back0",
             .neededFor = {false, true, false, false},
             .sync = sync});
    }
    BaseScene::goToScene(TargetScene::LevelSelect);
    runSeconds(0.2f);
    EXPECT_TRUE(showsText("Texture local/kelto_loading0.plist load/unload failed!"));
    EXPECT_TRUE(showsText("Texture local/kelto_toast_back0.plist load/unload failed!"));
    // A sheet that failed still counts as dealt with. Otherwise the switch would wait for it and
    // never reach the level screen.
    EXPECT_LT(secondsUntil<LevelScene>(), 0.4);
}

}  // namespace
