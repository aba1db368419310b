/*
 * Tests the desktop host through the calls the game makes, and how the program keeps a second copy
 * off its data folder. The Desktop tests run in this process: the game calls Tool, the host
 * answers, and results that come later arrive as events during ticks. The Copies tests fork
 * processes that hold the folder or start the real program, then judge it by its exit status, its
 * log and the files it leaves. Each process started there must be killed or waited for by its
 * test.
 */
#include <fcntl.h>
#include <fmt/core.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>

#include "Classes/platform/Tool.h"
#include "Classes/state/GameEvents.h"
#include "Classes/state/Global.h"
#include "Classes/state/SaveUtils.h"
#include "engine/app/Display.h"
#include "engine/io/Files.h"
#include "engine/io/FolderHold.h"
#include "engine/io/Store.h"
#include "engine/scene/Director.h"
#include "hosts/desktop/DesktopHost.h"
#include "tests/support/EventLog.h"
#include "tests/support/FailingDisk.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/Screen.h"
#include "tests/support/Ticks.h"

using engine::director;
using engine::events;
using Names = test::EventLog::Names;

namespace {

// The host is a member and so exists before SetUp() and every call to Tool. Finished videos are
// collected as their status: 1 for a reward, 0 for none.
class Desktop : public testing::Test {
protected:
    void SetUp() override {
        test::useAssets();
        test::showScene();
        Global::bDirectorInited = true;
        events().listenGlobally(GameEvents::kVideoAdsOver, [this](const engine::CustomEvent& event) {
            videos.push_back(event.get<int>());
        });
    }

    static bool showsVideoCard() { return director().runningScene()->findChild("VideoCard") != nullptr; }

    DesktopHost host;
    std::vector<int> videos;
};

TEST_F(Desktop, HasEveryMethodThatTheGameCalls) {
    using namespace GameEvents;
    test::EventLog heard({kLoginFail, kGiftAdsOver, kShowExitMb});
    Tool::init(false, "", 0, "", false, "", 30, true, "");
    for (const auto call :
         {Tool::showLoadingAd, Tool::showAd, Tool::showBanner, Tool::hideBanner, Tool::giftClick,
          Tool::closeNativeAd, Tool::goCommunity, Tool::jumpMarket, Tool::clickLogout,
          Tool::clickFaceBookLogin, Tool::clickGoogleLogin, Tool::showGiftAd, Tool::rateGame}) {
        call();
    }
    Tool::showNativeAd(1, 2, 3, 4, 5, 6);
    Tool::share("a", "b", "c");
    Tool::userComments(5);
    Tool::copyClip("Grüße");
    EXPECT_EQ(engine::display().clipboardText(), "Grüße");
    EXPECT_EQ(Tool::loadingMaxDuration + Tool::hasNativeAd() + Tool::isShowCommunity() + Tool::getGiftCount(),
              0);
    EXPECT_NE(Tool::getVersionCode(), "0");

    // Nothing may be heard yet: results arrive in a later tick, never inside the call that asks
    // for them.
    EXPECT_TRUE(heard.take().empty());
    test::runSeconds(0.1f);
    EXPECT_EQ(heard.take(), (Names{kLoginFail, kLoginFail, kGiftAdsOver, kShowExitMb}));
    EXPECT_FALSE(director().isEnding());
    // "(I)V" is the JNI notation for a method that takes an int and returns nothing. A name with
    // the wrong signature must be refused.
    EXPECT_FALSE(host.call("showAdvertise", "(I)V", {1})) << "the signature is part of the name";
}

TEST_F(Desktop, ToolsCanChangeItsAnswers) {
    const auto answers = [] {
        return std::tuple(Tool::getNetworkStatus(), Tool::hasVideo(1),
                          Tool::getCommentsContent(1).starts_with(R"({"res":"1")"));
    };
    // An unknown name, a number with something after it and an empty text are all refused, and the
    // next check shows that the answers stayed as they were. "0x" must not pass as 0.
    EXPECT_FALSE(host.setAnswer("weather", "1") || host.setAnswer("video", "0x") ||
                 host.setAnswer("video", ""));
    EXPECT_EQ(answers(), std::tuple(1, 1, false));
    EXPECT_TRUE(host.setAnswer("network", "-1") && host.setAnswer("video", "0") &&
                host.setAnswer("rating", "1"));
    EXPECT_EQ(answers(), std::tuple(-1, 0, true));
}

TEST_F(Desktop, KeepsItsDeviceId) {
    const std::string id = Tool::getUid();
    EXPECT_EQ(id.size(), 32u);
    // As at the exit.
    SaveUtils::waitForSaves();
    const DesktopHost nextRun;
    EXPECT_EQ(Tool::getUid(), id);
}

// Does without the fixture, whose host would be made before the disk is full.
TEST(DeviceId, ARefusedWriteIsMadeAtTheNextSaveWithTheSameId) {
    constexpr char kKey[] = "DesktopDeviceId";
    test::FailingDisk disk;
    const test::ScratchDirectory folder;
    engine::files().setWritableDirectory(folder.path());
    ASSERT_TRUE(engine::store().isOpen());
    disk.setFull(true);
    const DesktopHost host;
    const std::string id = Tool::getUid();
    SaveUtils::waitForSaves();
    // The id is in use although it could not be stored, so the host must remember to write it
    // later.
    EXPECT_FALSE(engine::store().get(kKey));

    disk.setFull(false);
    // An ordinary save of the game carries the id along; nobody asks the host again.
    Global::saveData();
    SaveUtils::waitForSaves();
    // A second Store on the same file shows what reached the disk, not what the first one holds in
    // memory.
    EXPECT_EQ(engine::Store(folder.path("store.db")).get(kKey), id);
    const DesktopHost nextRun;
    EXPECT_EQ(Tool::getUid(), id);
}

TEST_F(Desktop, TakesLanguageAndCountryFromTheLocale) {
    // LC_ALL and LC_MESSAGES take precedence over LANG. One is removed and the other set to empty,
    // which counts as unset, so LANG decides.
    unsetenv("LC_MESSAGES");
    setenv("LC_ALL", "", 1);
    // The encoding and the part after "@" are dropped and the country is put in lower case.
    // Without a country it is "us", and without a language "en us".
    for (const auto& [locale, expected] : {std::pair{"de_AT.UTF-8@euro", "de at"},
                                           {"fr", "fr us"},
                                           {"C.UTF-8", "en us"},
                                           {"POSIX", "en us"},
                                           {"", "en us"}}) {
        setenv("LANG", locale, 1);
        EXPECT_EQ(Tool::getLang() + " " + Tool::getNsCode(), expected) << locale;
    }
}

TEST_F(Desktop, ConfirmingTheExitSavesAndEndsWell) {
    Global::bGameSaveDirty = true;
    Tool::confirmExit();
    test::runSeconds(1);
    // The end comes between one and two seconds after the call, and the save has to be made by
    // then.
    EXPECT_FALSE(director().isEnding());
    test::runSeconds(1);
    EXPECT_TRUE(director().isEnding());
    EXPECT_EQ(director().exitStatus(), 0);
    EXPECT_FALSE(Global::bGameSaveDirty);
}

TEST_F(Desktop, AVideoBlocksInputAndRewardsOnceWhateverTheScreenDoes) {
    int inputs = 0;
    // Listeners without a node outlast the change of scene below. One round of useEveryInput()
    // counts 3: a touch, a key and the wheel.
    events().listenToTouches(nullptr)->onBegan = [&](const engine::Touch&) { return ++inputs > 0; };
    events().listenToKeys(nullptr)->onPressed = [&](engine::Key) { ++inputs; };
    events().listenToWheel(nullptr)->onScroll = [&](float, engine::Vec2) { ++inputs; };
    const auto useEveryInput = [] {
        events().scrollWheel(1, {10, 10});
        events().touchDown({10, 10});
        events().touchUp({10, 10});
        events().keyDown(engine::Key::Return);
        events().keyUp(engine::Key::Return);
    };

    Tool::clickPlayVideoAds(2);
    // A second request during a video must not lead to a second reward.
    Tool::clickPlayVideoAds(2);
    useEveryInput();
    test::runSeconds(1);
    // The card must move to the new scene, and the video's time must go on: after 2.8 s it is
    // still showing.
    test::showScene();
    test::runSeconds(1.8f);
    useEveryInput();
    EXPECT_TRUE(showsVideoCard());
    EXPECT_EQ(inputs, 0);
    EXPECT_TRUE(videos.empty());

    test::runSeconds(5);
    // One reward for two requests, and the card is gone, so the next round of input reaches the
    // game.
    EXPECT_EQ(videos, std::vector{1});
    EXPECT_FALSE(showsVideoCard());
    useEveryInput();
    EXPECT_EQ(inputs, 3);
}

TEST_F(Desktop, EscapeLeavesAVideoWithoutRewardAndDoesNotReachTheGame) {
    engine::KeyListener* game = events().listenToKeys(nullptr);
    // Both handlers fail the test, because the release must be kept from the game as well as the
    // press.
    game->onPressed = game->onReleased = [](engine::Key) { ADD_FAILURE() << "the game heard the key"; };
    Tool::clickPlayVideoAds(1);
    test::runSeconds(1);
    events().keyDown(engine::Key::Back);
    // Press and release are ticks apart, so the release may come when the card is already gone.
    test::runTicks(5);
    events().keyUp(engine::Key::Back);
    // Long enough for a whole video: the 0 must remain the only result, with no late reward.
    test::runSeconds(5);
    EXPECT_EQ(videos, std::vector{0});
    EXPECT_FALSE(showsVideoCard());
}

/// The saves of copies of the real program, started with that data home.
class Copies : public testing::Test {
protected:
    // 600 waits of a tenth of a second make the minute that a copy is given.
    static constexpr int kPatienceTenths = 600;
    static constexpr auto kTenth = std::chrono::milliseconds(100);

    void SetUp() override {
        ASSERT_TRUE(engine::files().createDirectory(folder));
        // The store is closed again at the end of this statement, so no open file of this process
        // is in the way of the copies.
        ASSERT_TRUE(engine::Store(store).set("key", "value"));
        // Long ago, so that a write of today would show in the file's time.
        const timespec past[2] = {{.tv_sec = 1'000'000'000, .tv_nsec = 0},
                                  {.tv_sec = 1'000'000'000, .tv_nsec = 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, store.c_str(), past, 0), 0);
    }

    /// How a copy of the game holds the folder: as this version does, or as the version before did, by a
    /// lock on `running.lock` alone.
    enum class Version { This, Before };

    /// A process that holds the folder until it is killed.
    pid_t holdInAnotherProcess(Version version = Version::This) const {
        int ready[2];
        if (pipe(ready) != 0) return -1;
        const pid_t holder = fork();
        if (holder == 0) {
            // Declared outside the branch, so the hold lasts as long as the child does.
            std::optional<engine::FolderHold> hold;
            bool held = false;
            if (version == Version::This) {
                hold.emplace(folder);
                held = !hold->isHeldElsewhere();
            } else {
                held = lockTheOldWay() >= 0;
            }
            const char answer = held ? 'y' : 'n';
            // Ends without running destructors or exit handlers, which the child has only as
            // copies of its parent's.
            if (write(ready[1], &answer, 1) != 1) std::_Exit(EXIT_FAILURE);
            // A signal with a handler would wake pause(), hence the loop. The child must never
            // return into the tests.
            for (;;) pause();
        }
        char held = 'n';
        if (holder < 0 || read(ready[0], &held, 1) != 1 || held != 'y') return -1;
        close(ready[0]);
        close(ready[1]);
        return holder;
    }

    /// Locks `running.lock` as the version before held the folder; the descriptor, or -1 when another
    /// process holds it.
    int lockTheOldWay() const {
        // O_CLOEXEC keeps a program started from this process from inheriting the lock.
        const int lockFile = open((folder + "running.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        // A file that cannot be opened gives -1 here as well. The caller closes a valid
        // descriptor, which also ends the lock.
        if (lockFile < 0 || flock(lockFile, LOCK_EX | LOCK_NB) == 0) return lockFile;
        close(lockFile);
        return -1;
    }

    /// With its log in `log`.
    pid_t startCopy() const {
        // The parent returns at once with the child's id; everything below runs in the child.
        const pid_t copy = fork();
        if (copy != 0) return copy;
        // Emptied at each start, so logged() shows the latest copy only.
        const int output = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        setenv("XDG_DATA_HOME", home.path().c_str(), 1);
        // These two let the program run without a screen or a sound device.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (output < 0 || dup2(output, STDERR_FILENO) < 0) std::_Exit(EXIT_FAILURE);
        execl(VOROZIZ_PROGRAM, VOROZIZ_PROGRAM, nullptr);
        // Reached only when the program could not be started. That status is 1, like a refused
        // second copy's, so the tests also compare the log.
        std::_Exit(EXIT_FAILURE);
    }

    /// The exit status; -1 after a signal, or when it is still running after a minute and so is killed.
    static int waitForEnd(pid_t copy) {
        int status = 0;
        for (int tenths = 0; tenths < kPatienceTenths && waitpid(copy, &status, WNOHANG) == 0; ++tenths) {
            std::this_thread::sleep_for(kTenth);
        }
        // 0 means that the copy is still running. If the loop has already collected it, this call
        // fails with -1 and leaves the status as it was.
        if (waitpid(copy, &status, WNOHANG) == 0) {
            kill(copy, SIGKILL);
            waitpid(copy, &status, 0);
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string logged() const { return engine::files().read(log).value_or(""); }

    // Comes first, since the paths below are built from it. The log lies beside the data folder,
    // not in it, so it does not count among the folder's files.
    const test::ScratchDirectory home;
    const std::string folder = home.path("voroziz/");
    const std::string store = folder + "store.db";
    const std::string log = home.path("log");
};

TEST_F(Copies, ASecondOneSaysSoAndLeavesTheStoreAloneUntilTheFirstDies) {
    const std::string before = engine::files().read(store).value();
    const pid_t first = holdInAnotherProcess();
    ASSERT_GT(first, 0);

    EXPECT_EQ(waitForEnd(startCopy()), 1);
    EXPECT_EQ(logged(), "Voroziz is already running.\n");
    struct stat file {};
    ASSERT_EQ(stat(store.c_str(), &file), 0);
    // An untouched time and equal bytes together show that the second copy did not even rewrite
    // the same content.
    EXPECT_EQ(file.st_mtim.tv_sec, 1'000'000'000);
    EXPECT_TRUE(engine::files().read(store) == before) << "the store's bytes changed";

    // A killed process cleans nothing up, so only the system can end its hold. Waiting for it
    // makes sure that this has happened before the next copy starts.
    kill(first, SIGKILL);
    waitpid(first, nullptr, 0);
    const pid_t next = startCopy();
    // By then it holds the folder.
    for (int tenths = 0; tenths < kPatienceTenths && logged().find("All texture loaded") == std::string::npos;
         ++tenths) {
        std::this_thread::sleep_for(kTenth);
    }
    EXPECT_TRUE(engine::FolderHold(folder).isHeldElsewhere()) << logged();
    // A request to end, unlike SIGKILL: the copy must close down in order and return 0.
    kill(next, SIGTERM);
    EXPECT_EQ(waitForEnd(next), 0) << logged();
}

TEST_F(Copies, TheVersionBeforeAndThisOneKeepEachOtherOut) {
    const pid_t before = holdInAnotherProcess(Version::Before);
    ASSERT_GT(before, 0);
    EXPECT_TRUE(engine::FolderHold(folder).isHeldElsewhere());
    const std::string bytes = engine::files().read(store).value();
    EXPECT_EQ(waitForEnd(startCopy()), 1);
    EXPECT_EQ(logged(), "Voroziz is already running.\n");
    EXPECT_TRUE(engine::files().read(store) == bytes) << "the store's bytes changed";
    kill(before, SIGKILL);
    waitpid(before, nullptr, 0);

    // The other way round: this version must also take the lock that the version before looks for.
    const pid_t now = holdInAnotherProcess(Version::This);
    ASSERT_GT(now, 0);
    EXPECT_LT(lockTheOldWay(), 0) << "the version before could play on a held folder";
    kill(now, SIGKILL);
    waitpid(now, nullptr, 0);
    // The lock file is still there after the kill, but a leftover file without a lock must not
    // count as a hold.
    const int lockFile = lockTheOldWay();
    EXPECT_GE(lockFile, 0) << "the hold outlived its process";
    close(lockFile);
}

TEST_F(Copies, AFifoForTheLockFileStillKeepsTheVersionBeforeOut) {
    // The name is taken by a pipe before anyone holds the folder. On Linux it opens for reading
    // and writing without waiting for a partner, and can be locked like a file.
    ASSERT_EQ(mkfifo((folder + "running.lock").c_str(), 0644), 0);
    const pid_t now = holdInAnotherProcess(Version::This);
    ASSERT_GT(now, 0);
    const int lockFile = lockTheOldWay();
    EXPECT_LT(lockFile, 0) << "the version before could play on a held folder";
    if (lockFile >= 0) close(lockFile);
    kill(now, SIGKILL);
    waitpid(now, nullptr, 0);

    const pid_t before = holdInAnotherProcess(Version::Before);
    ASSERT_GT(before, 0);
    EXPECT_TRUE(engine::FolderHold(folder).isHeldElsewhere());
    kill(before, SIGKILL);
    waitpid(before, nullptr, 0);
}

TEST_F(Copies, AFolderThatMayBeWrittenButNotReadIsHeldByItsLockFile) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    // Without the right to read, the folder itself cannot be opened for reading, so a hold cannot
    // rest on that alone.
    constexpr mode_t kWriteAndEnter = 0333;
    ASSERT_EQ(chmod(folder.c_str(), kWriteAndEnter), 0);
    const pid_t first = holdInAnotherProcess();
    // Not an ASSERT, so that the rights are given back below even after a failure.
    EXPECT_GT(first, 0);
    EXPECT_TRUE(engine::FolderHold(folder).isHeldElsewhere()) << "two copies could play on the folder";
    // With -1, kill() would signal every process that the user may signal.
    if (first > 0) kill(first, SIGKILL);
    waitpid(first, nullptr, 0);
    chmod(folder.c_str(), 0755);
}

TEST_F(Copies, NoDeletedFileEndsTheHold) {
    const pid_t first = holdInAnotherProcess();
    ASSERT_GT(first, 0);
    // Takes the lock file away too. A new file of that name could be locked by anyone, so the hold
    // must rest on more than the files in the folder.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) std::filesystem::remove_all(entry);

    EXPECT_TRUE(engine::FolderHold(folder).isHeldElsewhere());
    EXPECT_EQ(waitForEnd(startCopy()), 1);
    EXPECT_EQ(logged(), "Voroziz is already running.\n");
    // The second copy has to look for the hold before it creates anything.
    EXPECT_TRUE(std::filesystem::is_empty(folder)) << "the second copy made a file";
    kill(first, SIGKILL);
    waitpid(first, nullptr, 0);
}

}  // namespace
