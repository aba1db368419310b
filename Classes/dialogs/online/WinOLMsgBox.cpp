/*
 * Runs what follows an online game: it reports the result, shows the gains and arranges a rematch.
 * `setParam` starts a round by clearing the last one, setting timers that answer for the opponent
 * and sending the report. The rematch is asked for once both sides are ready and the report has
 * been accepted, whichever comes last. Server replies go to free functions, which change the
 * global records and emit events; the dialog answers those events with its display and its
 * callbacks.
 */
#include "Classes/dialogs/online/WinOLMsgBox.h"

#include <fmt/core.h>

#include "Classes/dialogs/online/MatchingMsgBox.h"
#include "Classes/platform/Tool.h"
#include "Classes/server/Server.h"
#include "Classes/state/Global.h"
#include "Classes/state/LanguageUtils.h"
#include "Classes/state/NumberRange.h"
#include "engine/core/Random.h"
#include "engine/input/EventHub.h"
#include "engine/render/Sprite.h"
#include "engine/widgets/Button.h"

using namespace engine;

namespace {

constexpr char kAnswerKey[] = "AiDoSth";
constexpr char kGiveUpKey[] = "AiLeave";
constexpr int kMaxRetries = 3;
constexpr float kToastSeconds = 2;

// Kept outside the dialog, so the count is shared by all its instances; success or giving up sets
// it back to 0.
int retryCount = 0;

/// A loss takes no total below 0, whatever the server reports.
void applyGains(EncryptedPlayerInfo& player, int coins, int exp, int credits) {
    player.addCoins(coins);
    player.exp += exp;
    player.credits += credits;
    // The sum is made first and then brought into range: 5 credits and a loss of 8 give -3 for a
    // moment, then 0.
    for (CryptoNum* total : {&player.exp, &player.credits}) total->set(kCounts.clamp(total->get()));
}

// The server's answers may come after the dialog is gone: they change the records, then announce the outcome.

void onResultReply(int code, int coins, int exp, int credits, int foeCoins, int foeExp, int foeCredits) {
    if (code != ResultCode::kSuccess) return events().emit(GameEvents::kUpdateGameResultFailure);
    applyGains(Global::localPlayerInfo, coins, exp, credits);
    applyGains(Global::opponentInfo, foeCoins, foeExp, foeCredits);
    events().emit(GameEvents::kUpdateGameResultSuccess,
                  GameEvents::GameResultGains{coins, exp, credits, foeCoins, foeExp, foeCredits});
}

void refuseRematch(int code) {
    events().emit(GameEvents::kNextPlayerFailed, code);
}

void onRematchReply(int code, const std::string& nickname, const std::string& avatar, int cueId,
                    const std::string& gameId, const std::string& matchId, int cost) {
    EncryptedPlayerInfo& opponent = Global::opponentInfo;
    if (code != ResultCode::kSuccess) return refuseRematch(code);
    // Both refusals come before the first change, so a refused rematch leaves the records as they
    // were.
    if (opponent.coins.get() < cost) return refuseRematch(WinOLMsgBox::kOpponentCannotPay);

    opponent.gameId = gameId;
    opponent.avatar = AvatarInfo(avatar);
    opponent.cueIdUsing.set(cueId);
    opponent.nickName = nickname;
    // Both sides pay the stake here, and both take the new match id, under which
    // `updateGameResult` reports the next result.
    for (EncryptedPlayerInfo* player : {&opponent, &Global::localPlayerInfo}) {
        player->matchId = matchId;
        player->addCoins(-cost);
    }
    events().emit(GameEvents::kNextPlayerCallback);
}

std::string explainRefusal(int code) {
    switch (code) {
        case ResultCode::kPlayerShortOfCoins:
            return LanguageUtils::getRcString("strNextGameFailedReasonCoins");
        case ResultCode::kOpponentShortOfCoins:
            return LanguageUtils::getRcString("strNextGameFailedReasonIllegal");
        default:
            return fmt::format("{} (code:{})", LanguageUtils::getRcString("strNextGameFailedReasonOther"),
                               code);
    }
}

}  // namespace

bool WinOLMsgBox::init() {
    if (!MsgBox::init()) return false;
    setModal(true);
    bAnimated = false;
    bNativeAdWanted = false;
    nativeAdKind = NativeAdKind::WinOnline;
    loadDialog("csb/WinMsgBoxOL.csb");
    dialogSize = {780, 480};
    dialogScale = 1;  // The layout spans the screen, but only its middle has to fit.

    left_ = findColumn("left");
    right_ = findColumn("right");
    banner_ = dialog->child<Sprite>("winner");
    LanguageUtils::setSpriteForMuiltLanguage(banner_, "kelto_winol_winner");
    bindButtons();
    bindCustomEvent();
    return true;
}

void WinOLMsgBox::bindButtons() {
    const auto bind = [this](const char* name, const Callback& action) {
        Button* button = dialog->child<Button>(name);
        // `action` refers to a member of the dialog, so a callback assigned later is the one that
        // runs. A temporary passed here would be gone by the time of the tap.
        button->onClick = [&action] { notify(action); };
        return button;
    };
    btnShare_ = bind("btn_share", onShare);
    btnMatch_ = bind("btn_match", onMatch);
    btnReturn_ = bind("btn_return", onReturn);
    btnReady_ = dialog->child<Button>("btn_ready");
    btnReady_->onClick = [this] {
        notify(onReady);
        ready(Side::Local);
    };
    LanguageUtils::setBtnTextureForMuiltLanguage(btnMatch_, "kelto_winol_btn_match");
    LanguageUtils::setBtnTextureForMuiltLanguage(btnReady_, "kelto_winol_btn_ready");
}

void WinOLMsgBox::bindCustomEvent() {
    events().listen(this, GameEvents::kUpdateGameResultSuccess, [this](const CustomEvent& event) {
        onReported(event.get<GameEvents::GameResultGains>());
    });
    events().listen(this, GameEvents::kUpdateGameResultFailure, [this] { onReportFailed(); });
    events().listen(this, GameEvents::kNextPlayerCallback, [this] {
        getLoading()->setVisible(false);
        notify(onNextGame);
    });
    events().listen(this, GameEvents::kNextPlayerFailed,
                    [this](const CustomEvent& event) { onRematchRefused(event.get<int>()); });
}

void WinOLMsgBox::open() {
    MsgBox::open();
    // The button keeps its corner of the screen when an advert has moved the panel.
    const Vec2 shift = dialogPos - size().center();
    // If the panel has moved by (-30, 40), the button goes to (81, 632) within it, which cancels
    // the shift on the screen.
    btnReturn_->setPosition({51 + std::abs(shift.x), 672 - std::abs(shift.y)});
}

void WinOLMsgBox::setParam(Side winner, float aiDelay, bool aiLeaves) {
    winner_ = winner;
    gains_ = {};
    localReady_ = opponentReady_ = opponentLeft_ = false;
    // Timers of an earlier round would otherwise make the opponent ready or leave in this one.
    unscheduleAll();
    resetLook();

    if (aiLeaves) {
        scheduleOnce(kAnswerKey, aiDelay, [this] { leave(); });
    } else {
        scheduleOnce(kAnswerKey, aiDelay, [this] { ready(Side::Opponent); });
        // With a delay of 3 s the opponent is ready at 3 s and gives up between 11 and 28 s,
        // unless `nextGame` cancels this timer first.
        scheduleOnce(kGiveUpKey, aiDelay + random::between(8, 25), [this] { leave(); });
    }
    updateGameResult();
}

void WinOLMsgBox::updateGameResult() {
    getLoading()->setVisible(true);
    resultUploaded_ = false;
    const EncryptedPlayerInfo& me = Global::localPlayerInfo;
    Server::updateGameResult(me.uid, me.matchId, winner_ == Side::Local ? 1 : 0, me.token, onResultReply);
}

void WinOLMsgBox::onReported(const GameEvents::GameResultGains& gains) {
    retryCount = 0;
    resultUploaded_ = true;
    getLoading()->setVisible(false);
    gains_ = gains;
    showAnimation();
    // Both sides may have become ready while the report was under way; `ready` held the rematch
    // back then, so it starts here.
    if (bothReady()) nextGame();
}

void WinOLMsgBox::onReportFailed() {
    // The first report and three repeats make four attempts before `onFailure` is told.
    if (retryCount < kMaxRetries) {
        ++retryCount;
        Tool::showToast(LanguageUtils::getRcString("strUpdateResultFaild0"), kToastSeconds);
        return updateGameResult();
    }
    retryCount = 0;
    getLoading()->setVisible(false);
    notify(onFailure, LanguageUtils::getRcString("strUpdateResultFaild1"));
}

void WinOLMsgBox::ready(Side who) {
    if (who == Side::Opponent && opponentLeft_) return;
    // Remembering the earlier state keeps a second tap on the ready button from asking for the
    // rematch twice.
    const bool wereBothReady = bothReady();
    setPlayerState(who, "READY");
    (who == Side::Local ? localReady_ : opponentReady_) = true;
    if (bothReady() && !wereBothReady && resultUploaded_) nextGame();
}

void WinOLMsgBox::leave() {
    // `exchange` returns the old value, so a second call, from a timer or a refusal, does nothing.
    if (std::exchange(opponentLeft_, true)) return;
    // Clearing this keeps a later tap on ready from starting a rematch with an opponent who has
    // gone.
    opponentReady_ = false;
    setPlayerState(Side::Opponent, "LEAVE");
    setBtnMode(true, true);
}

void WinOLMsgBox::nextGame() {
    unschedule(kGiveUpKey);
    getLoading()->setVisible(true);
    const EncryptedPlayerInfo& me = Global::localPlayerInfo;
    // With this flag set, a side that cannot pay is found without asking the server. The refusal
    // goes out as the same event, so `onRematchRefused` handles both kinds.
    if (Global::bCoinsDeterminingByLocalData) {
        const int stake = Global::getOnlineLevelCoins(Global::onlineLevel);
        if (me.coins.get() < stake) return refuseRematch(ResultCode::kPlayerShortOfCoins);
        if (Global::opponentInfo.coins.get() < stake) return refuseRematch(kOpponentCannotPay);
    }
    Server::getNextPlay(me.uid, me.token, static_cast<int>(Global::onlineLevel),
                        Global::gRule == GameRule::Ball8 ? 0 : 1, me.matchId, Global::opponentInfo.gameId,
                        MatchingMsgBox::adFlag(), MatchingMsgBox::buyFlag(), onRematchReply);
}

void WinOLMsgBox::onRematchRefused(int code) {
    getLoading()->setVisible(false);
    // An opponent who cannot pay is shown as having left, without a failure message; other
    // refusals are passed on with their reason.
    if (code == kOpponentCannotPay) {
        leave();
    } else {
        notify(onFailure, explainRefusal(code));
    }
}
