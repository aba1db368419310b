// The natives of BridgeTest.java.

#include <fmt/core.h>
#include <jni.h>

#include <thread>

#include "Classes/platform/Tool.h"
#include "Classes/server/Server.h"
#include "Classes/state/GameEvents.h"
#include "Classes/state/Global.h"
#include "engine/input/EventHub.h"
#include "engine/scene/Director.h"
#include "hosts/jni/JavaText.h"
#include "tests/support/Screen.h"
#include "tests/support/Ticks.h"

namespace {

// Set by start(), whose thread counts as the right one for every later callback.
std::thread::id mainThread;
// Grows with each callback until run() takes it.
std::string heard;

// A call on another thread is marked in the text itself, so it shows up in whatever compares the
// answers.
void hear(const std::string& what) {
    heard += what + (std::this_thread::get_id() == mainThread ? ";" : " on the wrong thread;");
}

/// The size shows that the text is true UTF-8 on this side, which a round trip alone would not.
std::string withSize(const std::string& text) {
    // JNI's modified UTF-8 writes an emoji as two halves of three bytes, 6 in all, where true
    // UTF-8 has 4. The count tells them apart.
    return fmt::format("{}|{} bytes", text, text.size());
}

// Joins the answers with "|" in a fixed order, so a changed answer can be told by its place.
// withSize() adds a "|" of its own, so the uid takes up two places.
std::string askEverything() {
    Tool::init(false, "", 0, "", false, "", 30, true, "");
    std::string answers = std::to_string(Tool::loadingMaxDuration);
    for (const std::string& text :
         {withSize(Tool::getUid()), Tool::getLang(), Tool::getNsCode(), Tool::getVersionCode()}) {
        answers += "|" + text;
    }
    for (const int number : {Tool::getNetworkStatus(), Tool::getGiftCount(), Tool::isShowCommunity(),
                             Tool::hasNativeAd(), Tool::hasVideo(2)}) {
        answers += "|" + std::to_string(number);
    }
    return answers + "|" + Tool::getCommentsContent(1);
}

}  // namespace

extern "C" {

JNIEXPORT void Java_org_voroziz_pool_BridgeTest_start(JNIEnv*, jclass) {
    using namespace GameEvents;
    // Comes before any listener is added, since hear() compares with it.
    mainThread = std::this_thread::get_id();
    test::useAssets();
    test::showScene();
    Server::init();
    Global::bDirectorInited = true;

    auto& events = engine::events();
    Tool::onLoadingCompleted = [] { hear("released"); };
    events.listenGlobally(kLoginFail, [] { hear("failed"); });
    events.listenGlobally(kShowExitMb, [] { hear("exit dialog"); });
    for (const auto& [event, word] : {std::pair{kVideoAdsOver, "video "}, {kGiftAdsOver, "gift "}}) {
        // The listener outlives the loop, so it takes its own copy of the word. The status is read
        // as an int, which the sender must have put in.
        events.listenGlobally(event, [word = word](const engine::CustomEvent& status) {
            hear(word + std::to_string(status.get<int>()));
        });
    }
    // This event brings no data: the player is read from the global at the moment the event
    // arrives.
    events.listenGlobally(kGetPlayerForLogin, [] {
        const EncryptedPlayerInfo& player = Global::localPlayerInfo;
        hear(fmt::format("{}|{}|{}|{}|{}", player.uid, withSize(player.nickName), player.avatar.localIndex,
                         player.email, player.loginType));
    });
}

JNIEXPORT jstring Java_org_voroziz_pool_BridgeTest_callEveryMethod(JNIEnv* env, jclass) {
    // Asked before the other calls, so none of them can change these answers.
    const std::string answers = askEverything();
    // The list holds functions of one type, without arguments; those that take some are called one
    // by one below.
    for (const auto call :
         {Tool::showAd, Tool::showBanner, Tool::hideBanner, Tool::rateGame, Tool::showGiftAd, Tool::giftClick,
          Tool::goCommunity, Tool::jumpMarket, Tool::closeNativeAd, Tool::clickFaceBookLogin,
          Tool::clickGoogleLogin, Tool::clickLogout, Tool::confirmExit}) {
        call();
    }
    // All numbers differ and one is negative, so a swapped argument or a lost sign would show.
    Tool::showNativeAd(1, 2, 3, 4, 5, -6);
    Tool::clickPlayVideoAds(3);
    // Covers an emoji beyond the 16-bit range, an empty text and a byte that is not UTF-8, all of
    // which must pass the conversion to Java.
    Tool::share("Zoë 🎱", "", "broken \xFF");
    Tool::copyClip("球");
    Tool::userComments(5);
    Tool::showLoadingAd();
    // What is heard in these ticks stays in the text until the next run().
    test::runSeconds(0.1f);
    Tool::exitGame();
    return toJava(env, answers);
}

JNIEXPORT jstring Java_org_voroziz_pool_BridgeTest_run(JNIEnv* env, jclass, jfloat seconds) {
    test::runSeconds(seconds);
    // Hands out the text and empties it, so each call returns only what came since the last one.
    return toJava(env, std::exchange(heard, {}));
}

JNIEXPORT jboolean Java_org_voroziz_pool_BridgeTest_isEnding(JNIEnv*, jclass) {
    return engine::director().isEnding();
}

}  // extern "C"
