// The login roads and the query for a player's page.

#include "Classes/platform/Callbacks.h"
#include "Classes/platform/Tool.h"
#include "Classes/server/ReplyHandlers.h"
#include "Classes/server/RequestUtils.h"
#include "Classes/server/Server.h"
#include "Classes/state/AsyncUtils.h"
#include "Classes/state/CryptoUtils.h"
#include "Classes/state/GameEvents.h"
#include "Classes/state/Global.h"
#include "engine/core/Scheduler.h"
#include "engine/input/EventHub.h"
#include "engine/scene/Director.h"

using engine::events;

namespace {

constexpr float kToastSeconds = 3;

/// The server starts on a worker, and a host may report a login at any moment.
void whenServerIsReady(const engine::Callback& request) {
    // While the server is not ready, the check is repeated through `delayCall`, so the caller is
    // never blocked. The tries have no limit.
    if (Server::isReady()) return request();
    AsyncUtils::delayCall(0, [request] { whenServerIsReady(request); });
}

// `bLoginCalled` is set even before the director is up. The event is dropped in that case, so the
// flag is then the only trace that a login has ended.
void endLogin(const char* event) {
    Global::bLoginCalled = true;
    if (Global::bDirectorInited) events().emit(event);
}

// Fills a temporary record for the listeners of the query. A page of the local player also
// refreshes the local record.
void showPage(int code, const std::string& gameId, const PlayerData& page) {
    EncryptedPlayerInfo player;
    player.gameId = gameId;
    player.bNewPlayer = false;
    player.bQueryFailed = code != ResultCode::kSuccess;
    applyPage(page, player);
    if (!Global::bDirectorInited) return;

    // Success is required here, so a failed query of the player's own page leaves the local record
    // as it was.
    if (code == ResultCode::kSuccess && gameId == Global::localPlayerInfo.gameId) {
        applyPage(page, Global::localPlayerInfo);
        saveLocalIdentity();
        Tool::announceLocalPlayer();
    }
    // The event carries a pointer to a local variable. A listener must copy whatever it wants to
    // keep after this function returns.
    events().emit(GameEvents::kGetPlayerForQuery, &std::as_const(player));
}

}  // namespace

void Tool::announceLocalPlayer() {
    events().emit(GameEvents::kCoinsChanged);
    events().emit(GameEvents::kExpChanged);
    events().emit(GameEvents::kAvatarChanged);
    events().emit(GameEvents::kNicknameChanged, Global::localPlayerInfo.nickName);
}

void Tool::clickAnonymityLogin() {
    // The uid and the saved record are read when the scheduled step runs, not at the click.
    engine::scheduler().scheduleOnce(&engine::director(), "simulateNetDelay", 0, [] {
        // Not the local record: a logged-out menu fills that with a stand-in.
        const EncryptedSavedPlayerInfo& saved = Global::onlinePlayerSaveData;
        getPlayerForLogin(getUid(), saved.nickName, std::to_string(saved.avatarIndex), "", "", "anonymity");
    });
}

void Tool::getPlayerForLogin(const std::string& loginId, const std::string& nickname,
                             const std::string& avatar, const std::string& email,
                             const std::string& /*extra*/, const std::string& loginType) {
    // This is reported before the server has been asked. Its verdict comes later, through
    // `bLogined` and the event.
    Callbacks::onLogin(loginType, true);
    const auto onAnswer = [loginId, email, loginType](int code) {
        // Any code but success also clears a login that stood before.
        Global::bLogined = code == ResultCode::kSuccess;
        if (Global::bLogined) {
            Global::localPlayerInfo.uid = loginId;
            Global::localPlayerInfo.email = email;
            Global::localPlayerInfo.loginType = loginType;
            announceLocalPlayer();
        }
        // The same event ends a refused login, so listeners have to look at `bLogined`.
        endLogin(GameEvents::kGetPlayerForLogin);
    };
    whenServerIsReady(
        [=] { Server::loginToGetData(loginId, email, nickname, avatar, "", 0, "", loginType, onAnswer); });
}

void Tool::afterAutoLoginFail() {
    Global::bLogined = false;
    endLogin(GameEvents::kLoginFail);
}

void Tool::afterLoginFail(const std::string& message) {
    // On this road the first argument is the failure message, where a login that goes ahead passes
    // its type.
    Callbacks::onLogin(message, false);
    afterAutoLoginFail();
    if (Global::bDirectorInited) showToast("Failed to login.", kToastSeconds);
}

// The answer is matched by `gameId`, which is captured because the record itself may not carry it.
void Tool::getPlayerForQuery(const std::string& gameId) {
    // The callback's values come in the order of the record's fields.
    Server::getUserPageInfo(
        Global::localPlayerInfo.uid, gameId, Global::localPlayerInfo.token,
        [gameId](int code, const auto&... values) { showPage(code, gameId, {values...}); });
}

std::string Tool::getTokenForGuest(const std::string& text) {
    return CryptoUtils::RSAPublicEncrypt(text, RequestUtils::_rsaPublicKey());
}
