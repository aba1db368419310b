#include <gtest/gtest.h>

#include <cstdlib>

#include "Classes/platform/Tool.h"
#include "Classes/state/GameEvents.h"
#include "Classes/state/Global.h"
#include "engine/app/Display.h"
#include "engine/io/Store.h"
#include "engine/scene/Director.h"
#include "hosts/desktop/DesktopHost.h"
#include "tests/support/EventLog.h"
#include "tests/support/Screen.h"
#include "tests/support/Ticks.h"

using engine::director;
using engine::events;
using Names = test::EventLog::Names;

namespace {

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

    EXPECT_TRUE(heard.take().empty());
    test::runSeconds(0.1f);
    EXPECT_EQ(heard.take(), (Names{kLoginFail, kLoginFail, kGiftAdsOver, kShowExitMb}));
    EXPECT_FALSE(director().isEnding());
    EXPECT_FALSE(host.call("showAdvertise", "(I)V", {1})) << "the signature is part of the name";
}

TEST_F(Desktop, ToolsCanChangeItsAnswers) {
    const auto answers = [] {
        return std::tuple(Tool::getNetworkStatus(), Tool::hasVideo(1),
                          Tool::getCommentsContent(1).starts_with(R"({"res":"1")"));
    };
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
    const DesktopHost nextRun;
    EXPECT_EQ(Tool::getUid(), id);
}

TEST_F(Desktop, TakesLanguageAndCountryFromTheLocale) {
    unsetenv("LC_MESSAGES");
    setenv("LC_ALL", "", 1);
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
    EXPECT_FALSE(director().isEnding());
    test::runSeconds(1);
    EXPECT_TRUE(director().isEnding());
    EXPECT_EQ(director().exitStatus(), 0);
    EXPECT_FALSE(Global::bGameSaveDirty);
}

TEST_F(Desktop, AVideoBlocksInputAndRewardsOnceWhateverTheScreenDoes) {
    int inputs = 0;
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
    Tool::clickPlayVideoAds(2);
    useEveryInput();
    test::runSeconds(1);
    test::showScene();
    test::runSeconds(1.8f);
    useEveryInput();
    EXPECT_TRUE(showsVideoCard());
    EXPECT_EQ(inputs, 0);
    EXPECT_TRUE(videos.empty());

    test::runSeconds(5);
    EXPECT_EQ(videos, std::vector{1});
    EXPECT_FALSE(showsVideoCard());
    useEveryInput();
    EXPECT_EQ(inputs, 3);
}

TEST_F(Desktop, EscapeLeavesAVideoWithoutRewardAndDoesNotReachTheGame) {
    engine::KeyListener* game = events().listenToKeys(nullptr);
    game->onPressed = game->onReleased = [](engine::Key) { ADD_FAILURE() << "the game heard the key"; };
    Tool::clickPlayVideoAds(1);
    test::runSeconds(1);
    events().keyDown(engine::Key::Back);
    test::runTicks(5);
    events().keyUp(engine::Key::Back);
    test::runSeconds(5);
    EXPECT_EQ(videos, std::vector{0});
    EXPECT_FALSE(showsVideoCard());
}

}  // namespace
