/*
 * Runs one search for an opponent, from the request to the start of the game. `startMatching`
 * resets the opponent's side, animates it and asks the server; the reply is turned into an event
 * that the dialog listens to. A match leads to two timers, one that reveals the opponent and one
 * that runs `onStart_` and closes. A refusal or an expired login drops the timers, tells the
 * player, runs `onCancel_` and closes.
 */
#include "Classes/dialogs/online/MatchingMsgBox.h"

#include <fmt/core.h>

#include "Classes/platform/Callbacks.h"
#include "Classes/platform/Tool.h"
#include "Classes/server/Server.h"
#include "Classes/state/GameEvents.h"
#include "Classes/state/Global.h"
#include "Classes/state/LanguageUtils.h"
#include "Classes/ui/UiUtils.h"
#include "engine/input/EventHub.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Actions.h"
#include "engine/widgets/Text.h"

using namespace engine;

namespace {

constexpr int kPlaceholderAvatar = 2;
constexpr int kSearchFrames = 7;
// Seconds after the reply.
constexpr float kRevealDelay = 1;
// Counted from the same moment as `kRevealDelay`, so the opponent is on view for 2 - 1 = 1 second
// before the game starts.
constexpr float kStartDelay = 2;
constexpr float kToastSeconds = 2;

}  // namespace

MatchingMsgBox* MatchingMsgBox::show(BaseScene* scene, int ballType, int level, const Callback& onCancel,
                                     const Callback& onStart, bool autoStart, bool modal) {
    auto* box = engine::create<MatchingMsgBox>();
    if (!box) return nullptr;
    box->setRule(ballType);
    box->level_ = level;
    box->onCancel_ = onCancel;
    box->onStart_ = onStart;
    box->present(scene, modal);
    if (autoStart) box->startMatching();
    return box;
}

bool MatchingMsgBox::init() {
    if (!MsgBox::init()) return false;
    bNativeAdWanted = false;
    // The title and both portraits are looked up in the loaded dialog, and `initUI` writes to the
    // portraits, so this order has to stay.
    loadDialog("csb/MatchMsgBox.csb");
    title_ = dialog->child<Sprite>("title");
    left_ = Portrait(*dialog, "left");
    right_ = Portrait(*dialog, "right");
    initUI();
    bindCustomEvent();
    return true;
}

void MatchingMsgBox::setRule(int ballType) {
    ballType_ = ballType;
    title_->setImage(ballType == 0 ? "kelto_match_title_b8.png" : "kelto_match_title_b9.png",
                     ImageSource::Frame);
}

void MatchingMsgBox::initUI() {
    left_.show(Global::localPlayerInfo);
    right_.avatar->setLocalIndex(kPlaceholderAvatar);
    right_.name->setText(LanguageUtils::getRcString("strMatchUnknown"));
}

void MatchingMsgBox::startMatching() {
    initUI();
    // Without this a second search would run its endless animation on top of the first.
    right_.avatar->sprite->stopAllActions();
    right_.avatar->sprite->run(act::forever(
        UiUtils::getOrCreateAnimation("matching_icon", "kelto_match_icon_%02d.png", 1, kSearchFrames, 1)));

    // The callback holds copies of the level and the rule but no pointer to the dialog, which it
    // reaches only through events.
    Server::getMatchPlay(level_, ballType_, adFlag(), buyFlag(),
                         [level = level_, ballType = ballType_](int code) {
                             const bool isMatched = code == ResultCode::kSuccess;
                             Callbacks::onMainSceneMatchResult(ballType, level, isMatched);
                             if (isMatched) {
                                 events().emit(GameEvents::kMatchPlayerCallback);
                             } else {
                                 events().emit(GameEvents::kMatchPlayerFailed, code);
                             }
                         });
}

void MatchingMsgBox::cancelMatching() {
    // The request is not recalled; a match that arrives later finds no callback to start a game
    // with.
    onStart_ = nullptr;
    right_.avatar->sprite->stopAllActions();
}

void MatchingMsgBox::bindCustomEvent() {
    events().listen(this, GameEvents::kMatchPlayerCallback, [this] { onMatched(); });
    events().listen(this, GameEvents::kMatchPlayerFailed,
                    [this](const CustomEvent& event) { onRefused(event.get<int>()); });
    // An expired login takes the place of the reply.
    events().listen(this, GameEvents::kLogTimeout, [this] { onRefused(ResultCode::kLoginExpired); });
}

void MatchingMsgBox::onMatched() {
    scheduleOnce("delayApplyMatch", kRevealDelay, [this] {
        right_.avatar->sprite->stopAllActions();
        right_.show(Global::opponentInfo);
    });
    scheduleOnce("delayStartGame", kStartDelay, runAndClose(onStart_));
}

void MatchingMsgBox::onRefused(int code) {
    // A refused reply and a login timeout can both arrive; only the first one counts.
    if (bClosed) return;
    // A login can expire after a match was found; this keeps the pending start from running.
    unscheduleAll();
    if (code == ResultCode::kPlayerShortOfCoins) {
        showNoCoinsDialog(screen());
    } else {
        Tool::showToast(fmt::format("{} (code:{})", LanguageUtils::getRcString("strMatchPlayerFailed"), code),
                        kToastSeconds);
    }
    notify(onCancel_);
    close();
}
