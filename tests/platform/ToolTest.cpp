/*
 * Tests the traffic between the game and its host in both directions. Calls from Tool and
 * Callbacks end in a RecordingHost, which gives prepared answers and lists what was called.
 * Reports through Natives may come from another thread and take effect only when ticks run on the
 * main thread. The exit layer, the country tables and the native advert in the prize dialog are
 * covered as well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <thread>

#include "Classes/dialogs/rewards/LotteryResultMsgBox.h"
#include "Classes/platform/Callbacks.h"
#include "Classes/platform/Countries.h"
#include "Classes/platform/Natives.h"
#include "Classes/platform/Tool.h"
#include "Classes/state/GameEvents.h"
#include "Classes/state/Global.h"
#include "Classes/ui/OKMsgBox.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "tests/support/EventLog.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/Screen.h"
#include "tests/support/Ticks.h"
#include "tests/support/UiTest.h"

using test::RecordingHost;
using Names = RecordingHost::Names;

namespace {

// No host is set up here, so each call has to fall back. The first group ends the application with
// a failing status and logs nothing, while the four calls after it leave one log line each.
TEST(HostCalls, AMissingMethodEndsTheApplicationAndGivesItsFallback) {
    Names log;
    engine::watchLog([&](std::string_view line) { log.emplace_back(line); });
    EXPECT_EQ(Tool::getUid(), "0000000000000000");
    EXPECT_TRUE(engine::director().isEnding());
    EXPECT_NE(engine::director().exitStatus(), 0);
    EXPECT_EQ(Tool::getLang() + Tool::getNsCode() + Tool::getVersionCode(), "enus0");
    EXPECT_EQ(Tool::hasVideo(1), 0);
    EXPECT_EQ(Tool::getCommentsContent(1), R"({"res":"0"})");
    EXPECT_TRUE(log.empty());

    EXPECT_EQ(Tool::getNetworkStatus(), 1);
    EXPECT_EQ(Tool::getGiftCount(), -1);
    Tool::init(false, "", 0, "", false, "", 30, true, "");
    EXPECT_EQ(Tool::loadingMaxDuration, 2000);
    Tool::bLoadingCompleted = 1;
    Tool::exitGame();
    EXPECT_EQ(Tool::bLoadingCompleted, 0);
    // The watcher writes to a local list, so it is taken off before the ASSERT below, which could
    // leave the test early.
    engine::watchLog({});
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log.front(), "The getNetworkStatus method is not exits!");
}

TEST(HostCalls, TheDevicesCountryIsTheFirstWithItsCode) {
    RecordingHost host;
    // The lower-case code is found too. An id of 0 comes back for TD, ZZ and an empty code alike,
    // so it does not tell a match from a miss.
    for (const auto& [code, id] : {std::pair{"GB", 59}, {"tr", 11}, {"TD", 0}, {"ZZ", 0}, {"", 0}}) {
        host.answers["getCountryCode"] = std::string(code);
        EXPECT_EQ(Tool::getIconIndex(), id) << code;
    }
}

TEST(Countries, EveryCodeButTheFillersHasExactlyOneName) {
    // A set drops repeats, so an id listed twice would make the count fall short.
    const std::set<int> named(countryListIndex.begin(), countryListIndex.begin() + kCountryNameCount);
    EXPECT_EQ(named.size(), 225u);
    for (int id = 0; id < kCountryIdCount; ++id) {
        // An id must have a name exactly when its code is not the filler, except 239, which must
        // stay unnamed whatever its code is.
        EXPECT_EQ(named.contains(id), Countrys[id] != "--" && id != 239) << id;
    }
    EXPECT_EQ(std::tie(countryListName[211], countryListIndex[211]), std::tuple("United Kingdom", 59));
    EXPECT_EQ(std::tie(countryListName[224], countryListIndex[224]),
              std::tuple("Default", kDefaultCountryId));
    EXPECT_EQ(std::tie(countryListName[225], countryListIndex[225]), std::tuple("", 0));
}

TEST(HostReports, TheLoadingScreenIsReleasedOnceAndItsAdvertComesLater) {
    RecordingHost host;
    int releases = 0;
    Tool::onLoadingCompleted = [&] { ++releases; };
    // Two reports arrive before a tick runs, yet the callback may fire only once. The advert is
    // asked for in between, but reaches the host only after the further 0.1 seconds.
    Natives::nativeSkipLoading();
    Natives::nativeSkipLoading();
    EXPECT_EQ(Tool::bLoadingCompleted, 0);
    Tool::showLoadingAd();
    test::runTicks();
    EXPECT_EQ(std::tie(releases, Tool::bLoadingCompleted), std::tuple(1, 1));
    EXPECT_TRUE(host.takeCalls().empty());
    test::runSeconds(0.1f);
    EXPECT_EQ(host.takeCalls(), Names{"showLoadingAdvertise"});
}

TEST(HostReports, ComeOnTheMainThreadInOrderAndSomeWaitForTheDirector) {
    test::useAssets();
    using namespace GameEvents;
    test::EventLog events({kShowExitMb, kVideoAdsOver, kGiftAdsOver, kLoginFail});
    // Joining the thread means that every report has been made before the first check, so an empty
    // log there shows that nothing is published off the main thread. The ticks then deliver the
    // reports. The login flags must change whether or not the director is ready.
    const auto reportAll = [&] {
        Global::bLogined = true;
        std::thread([] {
            Natives::nativeVideoCallback(5, 1);
            Natives::loginfail("no");
            Natives::nativeGiftAdCallback(2);
            Natives::showloginui();
            Natives::nativeExitDialog();
        }).join();
        EXPECT_TRUE(events.take().empty());
        test::runTicks();
        EXPECT_TRUE(!Global::bLogined && Global::bLoginCalled);
        return events.take();
    };
    // Before the director is ready the video and login events are dropped and not kept for later:
    // the second round shows only its own five. Its two kLoginFail events come from loginfail and
    // showloginui.
    EXPECT_EQ(reportAll(), (Names{kGiftAdsOver, kShowExitMb}));
    Global::bDirectorInited = true;
    EXPECT_EQ(reportAll(), (Names{kVideoAdsOver, kLoginFail, kGiftAdsOver, kLoginFail, kShowExitMb}));
}

TEST(ExitLayer, EndsAllInputAndQuitsEvenWhenTheScreenChanges) {
    RecordingHost host;
    test::useAssets();
    Natives::nativeExit();
    test::runSeconds(2);
    EXPECT_TRUE(host.takeCalls().empty()) << "there is no screen to cover";

    engine::Scene* screen = test::showScene();
    bool heard = false;
    // This listener exists before the exit begins, so its silence shows that listeners already in
    // place are cut off too.
    engine::events().listenToKeys(nullptr)->onPressed = [&](engine::Key) { heard = true; };
    Natives::nativeExit();
    test::runTicks();
    engine::events().keyDown(engine::Key::Back);
    EXPECT_FALSE(heard);
    EXPECT_EQ(screen->children().size(), 4u);

    // The screen is replaced while the exit is pending, which must not cancel it: exitApp comes
    // somewhere between 1.4 and 2.4 seconds after this change.
    test::showScene();
    test::runSeconds(1.4f);
    EXPECT_TRUE(host.takeCalls().empty());
    test::runSeconds(1);
    EXPECT_EQ(host.takeCalls(), Names{"exitApp"});
}

using ExitLayerOverAScreen = test::UiTest;

TEST_F(ExitLayerOverAScreen, LeavesWhatPlaysOnUnderItTheListenersThatItHolds) {
    RecordingHost publisher;
    MsgBox* dialog = OKMsgBox::show(screen, "", {}, false);
    // A weak reference watches the listener without keeping it alive, so the last check can see it
    // end.
    const engine::Weak<engine::Listener> listener(dialog->backListener);
    Natives::nativeExit();
    test::runSeconds(0.5f);
    ASSERT_TRUE(listener.get());

    // Even a listener that is switched on again by hand must get no touches during the exit.
    listener.get()->setEnabled(true);
    engine::events().touchDown({1, 1});
    engine::events().touchUp({1, 1});
    EXPECT_FALSE(dialog->bClosed) << "no input comes back";

    dialog->close();
    test::runSeconds(0.5f);
    EXPECT_FALSE(listener.get()) << "it ends with its node";
}

TEST(Hooks, AskForAnAdvertOnlyAtTheirMoments) {
    RecordingHost host;
    // Each row pairs a hook with the host calls it must cause. The end of an AI game asks for an
    // advert only when its argument is false, and onAppExit asks for a rating while returning
    // false.
    const std::pair<std::function<void()>, Names> cases[] = {
        {Callbacks::onMainSceneBtnShopClick, {"showAdvertise"}},
        {Callbacks::onMainSceneBtnLotteryClick, {}},
        {[] { Callbacks::onMainSceneLotteryLayerBtnClick(-1); }, {}},
        {[] { Callbacks::onGameSceneLevelModeBtnClick(3, true, 12); }, {"showAdvertise"}},
        {[] { Callbacks::onGameSceneAiModeGameOver(true); }, {}},
        {[] { Callbacks::onGameSceneAiModeGameOver(false); }, {"showAdvertise"}},
        {[] { Callbacks::onGameSceneOnlineModeGameOver(true); }, {}},
        {[] { EXPECT_FALSE(Callbacks::onAppExit()); }, {"rateGame"}},
    };
    for (const auto& hook : cases) {
        hook.first();
        // Taking the calls also empties the list, so every row is judged on its own.
        EXPECT_EQ(host.takeCalls(), hook.second) << "case " << &hook - cases;
    }
}

using NativeAdverts = test::UiTest;

TEST_F(NativeAdverts, GoIntoThePrizeDialogOnlyWhenSwitchedOnAndReady) {
    RecordingHost publisher;
    const auto callsOfOneDialog = [&] {
        MsgBox* prize = LotteryResultMsgBox::show(screen, PrizeType::Nothing, 0, 5, true, false);
        // The arguments are copied while the dialog is open, because closing it can call the host
        // again and replace them.
        const Host::Arguments area = publisher.lastArguments;
        prize->close();
        test::runSeconds(kSettleSeconds);
        return std::pair(publisher.takeCalls(), area);
    };
    // With the switch off the host is not even asked; with it on but no advert ready, the question
    // is the only call.
    EXPECT_EQ(callsOfOneDialog().first, Names{});
    bShowNativeAds = true;
    EXPECT_EQ(callsOfOneDialog().first, Names{"hasNativeAd"});

    publisher.answers["hasNativeAd"] = 1;
    const auto [calls, area] = callsOfOneDialog();
    EXPECT_EQ(calls, (Names{"hasNativeAd", "showNativeAd", "closeNativeAd"}));
    EXPECT_EQ(area, (Host::Arguments{1, 660, 400, 106, 1280, 720}));
}

}  // namespace
