/*
 * Carries the host's reports over to the main thread. Each entry point only posts a closure to the
 * scheduler; when it runs, it calls `Tool` or emits an event for the screens, so no game state is
 * touched on the caller's thread.
 */
#include "Classes/platform/Natives.h"

#include "Classes/platform/Tool.h"
#include "Classes/state/GameEvents.h"
#include "Classes/state/Global.h"
#include "engine/core/Scheduler.h"
#include "engine/input/EventHub.h"

using engine::events;
using engine::scheduler;

namespace {

constexpr engine::Color kExitCover{0, 0, 0, 192};

}  // namespace

void Natives::nativeExit() {
    scheduler().post([] {
        Tool::showExitLayer("local/game_exit_icon.png", "local/game_exit_circle.png", "Game is exiting...",
                            kExitCover, false, Tool::TextureKind::File);
    });
}

void Natives::nativeSkipLoading() {
    scheduler().post(Tool::skipLoadingScence);
}

void Natives::nativeExitDialog() {
    scheduler().post([] { events().emit(GameEvents::kShowExitMb); });
}

void Natives::loginsuccess(const std::string& loginId, const std::string& nickname, const std::string& avatar,
                           const std::string& email, const std::string& extra, const std::string& loginType) {
    // Captures copies, because the caller's strings may be gone by the time the closure runs.
    scheduler().post([=] { Tool::getPlayerForLogin(loginId, nickname, avatar, email, extra, loginType); });
}

void Natives::showloginui() {
    scheduler().post(Tool::afterAutoLoginFail);
}

void Natives::loginfail(std::string message) {
    scheduler().post([message = std::move(message)] { Tool::afterLoginFail(message); });
}

void Natives::nativeVideoCallback(int placement, int status) {
    scheduler().post([=] { Tool::afterVideoAdsEnded(placement, status); });
}

void Natives::nativeGiftAdCallback(int status) {
    scheduler().post([status] {
        Tool::firebaseEvent("GiftAd", "status", status == 0 ? "show" : "notshow");
        events().emit(GameEvents::kGiftAdsOver, status);
    });
}

void Tool::afterVideoAdsEnded(int /*placement*/, int status) {
    // A result that arrives before the director is set up is dropped, not kept for later. The
    // placement is not passed on, so a listener must remember which video it asked for.
    if (Global::bDirectorInited) events().emit(GameEvents::kVideoAdsOver, status);
}
