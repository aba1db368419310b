/*
 * Takes the online opponent through its turn and through lost connections. `attack` stores the
 * chosen shot before anything moves, then either starts the act or, with a side away, holds the
 * shot back. A disconnection cancels the scheduled steps but keeps the shot, and `resumeConnect`
 * lays out a new act from it once neither side is away. The remaining code shows the countdown
 * beside the panel and draws the opponent's decisions from its personality.
 */
#include "Classes/ai/PlayerAIOL.h"

#include "Classes/ai/Personality.h"
#include "Classes/dialogs/online/UserDetailMsgBox.h"
#include "Classes/platform/Callbacks.h"
#include "Classes/rules/GameScene.h"
#include "Classes/state/Global.h"
#include "Classes/state/LanguageUtils.h"
#include "Classes/state/SoundManager.h"
#include "Classes/table/GameState.h"
#include "engine/core/Random.h"
#include "engine/core/Scheduler.h"

using namespace engine;

namespace {

constexpr char kMarkerName[] = "disconnected";
constexpr int kMarkerZOrder = 26;
constexpr int kSecondsToReturn = 60;
/// How much less of its act the opponent skips after its own absence.
constexpr float kSecondsToSettleIn = 3;

bool isASideAway() {
    return Global::bLocalDisconnect || Global::bAiDisconnect;
}

// Without a card of the expected type, the sound and the callback still happen.
void showOpponentCard(GameScene& scene) {
    SoundManager::playEffect("sound/btn.mp3");
    if (auto* card = dynamic_cast<UserDetailMsgBox*>(scene.getPlayerInfoMsgBox())) {
        card->setBtnShopVisible(false);
        card->setBtnModifyVisible(false);
        card->setPlayerInfo(Global::opponentInfo);
        card->open();
    }
    Callbacks::onGameSceneOnlineModeRightAvatarClick();
}

}  // namespace

// The scheduled steps hold a bare pointer to this player, so they must not outlive it.
PlayerAIOL::~PlayerAIOL() {
    cancelAct();
}

PlayerType PlayerAIOL::getPlayerType() const {
    return PlayerType::Online;
}

void PlayerAIOL::attack() {
    takeCue(Global::opponentInfo.getCueIdUsing(), Global::opponentInfo.getLongAiminglineLen());
    heldShot_ = chooseShot();
    reviseReflect(&heldShot_);
    makeNoise(&heldShot_);

    Player::attack();  // NOLINT(bugprone-parent-virtual-call): the robot's would plan a shot of its own
    if (isASideAway()) {
        holdShot();
        showAbsence();
    } else {
        simulate(heldShot_, {}, 0);
    }
}

// The break counts only with the ball in hand; otherwise the shot is sought from where the cue
// ball lies.
GoodShot PlayerAIOL::chooseShot() {
    if (!Global::gs.bBallInHand) return aim();
    if (Global::gs.bBreak) return openBall();
    return Global::gRule == GameRule::Snooker ? placeMainBallByBrute() : placeMainBallFor89();
}

void PlayerAIOL::clear() {
    PlayerAI::clear();
    cancelAct();
    shotHeld_ = false;
}

void PlayerAIOL::stop() {
    cancelAct();
    attackFinished();
}

// The act is cancelled first, so no step left over from it can strike after the turn has ended.
void PlayerAIOL::timeOver() {
    cancelAct();
    Player::timeOver();
}

void PlayerAIOL::disconnect() {
    // A local absence holds the shot even if the attack is finished, whereas the opponent's own
    // matters only during its attack.
    if (Global::bLocalDisconnect) {
        holdShot();
    } else if (Global::bAiDisconnect && !bAttackFinished) {
        holdShot();
        showAbsence();
    }
}

void PlayerAIOL::resumeConnect(int side) {
    // Has to be read before `shotHeld_` is reset below.
    const bool hasShotToPlay = shotHeld_ && !bAttackFinished;
    if (isASideAway()) {
        // The opponent's absence stays out of sight behind the local one, and only its row ends the wait.
        if (hasShotToPlay && !Global::bLocalDisconnect) showAbsence();
        return;
    }
    bInControl = true;
    shotHeld_ = false;
    if (!hasShotToPlay) return;

    // Passed on as the offset of the new act, so it is the number of seconds that count as over. A
    // value of 20 skips 20 seconds after a local absence and 17 after the opponent's own.
    const auto secondsLeft = static_cast<float>(turnTimer.getValue());
    if (side == GameScene::kLocalSide) {
        simulate(heldShot_, {}, secondsLeft);
    } else if (turnTimer.isScheduled()) {
        simulate(heldShot_, {}, secondsLeft - kSecondsToSettleIn);
    } else {
        timeOver();
    }
}

void PlayerAIOL::holdShot() {
    cancelAct();
    shotHeld_ = true;
    bInControl = false;
}

void PlayerAIOL::showAbsence() {
    // With both sides away, the local absence is the one shown.
    if (Global::bLocalDisconnect) {
        game->setPlayerDisconnect(GameScene::kLocalSide, Global::localPlayerInfo.getNickName());
    } else {
        game->setPlayerDisconnect(GameScene::kOpponentSide, Global::opponentInfo.getNickName());
    }
}

void PlayerAIOL::cancelAct() {
    scheduler().cancelAll(this);
}

Node* PlayerAIOL::disconnectMarker() {
    // Once moved, the marker is found directly under the scene; the header is searched only until
    // then.
    if (Node* marker = game->findChild(kMarkerName)) return marker;
    Node* header = playerNode ? playerNode->parent() : nullptr;
    Node* marker = header ? header->findChild(kMarkerName) : nullptr;
    if (!marker) return nullptr;

    // The header lies under the table, which the marker may overlap.
    marker->setPosition(game->toLocal(header->toWorld(marker->position())));
    game->addChild(marker, kMarkerZOrder);
    return marker;
}

void PlayerAIOL::showDisconnectUI(bool show) {
    Node* marker = disconnectMarker();
    if (!marker) return;
    marker->setVisible(show);
    if (!show) return;

    // The countdown may outlive the marker, hence the weak reference; the timer still stops itself
    // at zero.
    const auto showCount = [weakMarker = Weak(marker)](double elapsed) {
        const int left = std::max(kSecondsToReturn - static_cast<int>(std::lround(elapsed)), 0);
        if (Node* shown = weakMarker.get()) LanguageUtils::setLblString(shown, "num", std::to_string(left));
        if (left == 0) Global::timerAiDisconnect.unschedule();
    };
    // Shows the full 60 seconds at once instead of waiting for the first tick.
    showCount(0);
    Global::timerAiDisconnect.schedule(showCount, 0, 1, 0, MyTimer::Mode::CountUp);
}

// Every call draws afresh, so ask once and keep the answer.
bool PlayerAIOL::isContinue() const {
    return random::libcUnit() < Personality::ofOpponent().rematchChance;
}

float PlayerAIOL::getFleeRatio() const {
    return Personality::ofOpponent().fleeRatio;
}

void PlayerAIOL::setPlayerNode(Node* node) {
    Player::setPlayerNode(node);
    // The handler keeps the scene and not this player, so it stays usable if the player is
    // replaced.
    onPortraitClick([scene = game] { showOpponentCard(*scene); });
}
