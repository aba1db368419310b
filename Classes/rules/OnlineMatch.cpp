/*
 * Adds the online side to a referee: connection checks, verdicts held back while a player is away,
 * and a simulated opponent that may drop out or flee. A heartbeat reports the local player's
 * connection, while timers on the screen drive the opponent's. Both lead to connectFail() and
 * connectSuccess(), which keep one flag per side in Global. A shot passes admitShot() before the
 * referee judges it; if judging is disabled the shot is counted as pending, and releaseVerdict()
 * calls the referee again once both sides are back.
 */
#include "Classes/rules/OnlineMatch.h"

#include <fmt/printf.h>

#include "Classes/ai/PlayerAIOL.h"
#include "Classes/platform/Tool.h"
#include "Classes/rules/GMBase.h"
#include "Classes/rules/GameScene.h"
#include "Classes/state/Global.h"
#include "Classes/state/LanguageUtils.h"
#include "Classes/ui/Avatar.h"
#include "Classes/ui/Toast.h"
#include "engine/core/Random.h"
#include "engine/core/Scheduler.h"
#include "engine/render/ProgressSprite.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace {

constexpr Timing kHeartbeat{.interval = 3, .delay = 1};
constexpr char kFleeKey[] = "delayAiFlee";
constexpr char kDropKey[] = "delayAiDisconnect";
constexpr char kReturnKey[] = "delayAiConnect";
/// After each verdict.
constexpr float kChanceToDrop = 0.01f;
// Applies to opponents who have dropped: 0.01 * 0.02 means that about one verdict in 5000 loses
// the opponent for good.
constexpr float kChanceToStayAway = 0.02f;
constexpr float kToastSeconds = 2;
constexpr int kWinnerExp = 10;

void startStopwatch(MyTimer& timer) {
    constexpr double kInterval = 30;
    // The callback is empty because the timer just measures elapsed time.
    timer.schedule({}, 0, kInterval, 0, MyTimer::Mode::CountUp);
}

void hideTurnRing(Player& player) {
    player.getProgress()->setVisible(false);
    player.getProgressLight()->stopAllActions();
    player.getProgressLight()->setVisible(false);
}

void introduce(Player& player, const EncryptedPlayerInfo& record) {
    player.setNickname(record.getNickName());
    // Handed the address of the record's avatar, so the record should outlive the player's
    // display; the callers pass records kept in Global.
    if (Avatar* avatar = player.getPlayerAvatar()) avatar->setDataSource(&record.avatar);
}

// Holds references, so that adding to a tally changes the player's record itself.
struct Tally {
    CryptoNum& played;
    CryptoNum& won;
};

Tally tallyOfRule(EncryptedPlayerInfo& record) {
    switch (Global::gRule) {
        case GameRule::Ball8: return {record.battles8, record.battles8Win};
        case GameRule::Ball9: return {record.battles9, record.battles9Win};
        default: return {record.battlesSnooker, record.battlesSnookerWin};
    }
}

}  // namespace

OnlineMatch::OnlineMatch(GMBase& referee) : referee_(referee) {
    disconnectTimer.name = "game_manager";
    // The flags are global and outlast a screen, so a new match has to clear what the last one
    // left.
    Global::bLocalDisconnect = false;
    Global::bAiDisconnect = false;
    scheduler().schedule(this, "HeartBeat", kHeartbeat, [this](float) { beat(); });
}

OnlineMatch::~OnlineMatch() {
    // The heartbeat captures this object and must not fire after it is gone.
    scheduler().cancelAll(this);
    Global::timerAiDisconnect.unschedule();
    Global::timerLocalDisconnect.unschedule();
}

// --- Connections

void OnlineMatch::beat() {
    Tool::checkNet([this](int status) {
        const Scene* running = director().runningScene();
        // Checked inside the callback, because checks may have been switched off or another scene
        // started by the time the answer comes.
        if (!bNetCheckEnabled || !running || running->tag() != referee_.gameScene->tag()) return;
        if (status == Tool::kNetworkUp) {
            // Misses must be consecutive: one good answer restarts the count, and a status that is
            // neither up nor down leaves it alone. Past the threshold connectFail() is called
            // again and again, but returns at once because its flag is set.
            heartbeatMisses = 0;
            connectSuccess(referee_.localPlayer);
        } else if (status == Tool::kNetworkDown && ++heartbeatMisses >= disconnectThreshold) {
            connectFail(referee_.localPlayer);
        }
    });
}

void OnlineMatch::connectFail(Player* player) {
    if (player == referee_.localPlayer) {
        if (std::exchange(Global::bLocalDisconnect, true)) return;
        referee_.gameScene->setPlayerDisconnect(GameScene::kLocalSide, Global::localPlayerInfo.getNickName());
        startStopwatch(disconnectTimer);
        startStopwatch(Global::timerLocalDisconnect);
    } else {
        if (std::exchange(Global::bAiDisconnect, true)) return;
        // No dialog yet for the opponent: play goes on, and the countdown appears once a verdict
        // has to wait for it.
        opponent()->showDisconnectUI(true);
    }
    Player* shooter = playerAtTable();
    if (!shooter) return;
    shooter->disconnect();
    // Judging is disabled here just when the local player is shooting. It is not disabled twice,
    // because that would clear verdicts already waiting.
    if (shooter == referee_.localPlayer && bJugeEnabled) setJugeEnable(false);
}

void OnlineMatch::connectSuccess(Player* player) {
    const bool isLocal = player == referee_.localPlayer;
    // Does nothing unless that side was away, so the routine successful heartbeats end here.
    if (!std::exchange(isLocal ? Global::bLocalDisconnect : Global::bAiDisconnect, false)) return;

    if (isLocal) {
        disconnectTimer.unschedule();
        Global::timerLocalDisconnect.unschedule();
    } else {
        Global::timerAiDisconnect.unschedule();
        opponent()->showDisconnectUI(false);
    }
    const int side = isLocal ? GameScene::kLocalSide : GameScene::kOpponentSide;
    referee_.gameScene->setPlayerConnect(side);
    if (Player* shooter = playerAtTable()) shooter->resumeConnect(side);
    // Comes last, since it tests the flag cleared above.
    releaseVerdict();
}

// --- The verdict

void OnlineMatch::setJugeEnable(bool enabled) {
    bJugeEnabled = enabled;
    // Disabling discards waiting verdicts. Enabling keeps the count, which releaseVerdict() reads
    // right afterwards.
    if (!enabled) pendingJuges = 0;
}

void OnlineMatch::releaseVerdict() {
    if (bJugeEnabled || !referee_.bGameRunning || Global::bLocalDisconnect) return;
    if (Global::bAiDisconnect) {
        // The opponent went while the local player was away; only its countdown can end this wait.
        if (pendingJuges > 0) showOpponentAway();
        return;
    }
    // Enabled before judging, because juge() passes through admitShot() again and would otherwise
    // be put back in the queue. Several pending verdicts lead to a single call, and admitShot()
    // resets the count.
    setJugeEnable(true);
    if (pendingJuges > 0) referee_.juge();
}

void OnlineMatch::showOpponentAway() {
    referee_.gameScene->setPlayerDisconnect(GameScene::kOpponentSide, Global::opponentInfo.getNickName());
}

void OnlineMatch::beforeGame() {
    bJugeEnabled = true;
    pendingJuges = 0;
    // A flight planned in the previous game must not end the new one.
    referee_.gameScene->unschedule(kFleeKey);
}

void OnlineMatch::beforeTurn(const Player* player) {
    // The local player may still shoot while the opponent is away, but the verdict waits for the
    // opponent's return or the end of its countdown.
    if (Global::bAiDisconnect && player == referee_.localPlayer) setJugeEnable(false);
}

// Returns true if the referee may judge now. A held-back shot is counted, not lost, and if the
// opponent is the one away its countdown is shown.
bool OnlineMatch::admitShot() {
    if (!referee_.bGameRunning) return false;
    if (!bJugeEnabled) {
        if (Global::bAiDisconnect) showOpponentAway();
        ++pendingJuges;
        return false;
    }
    pendingJuges = 0;
    hideTurnRings();
    return true;
}

void OnlineMatch::hideTurnRings() {
    hideTurnRing(*referee_.localPlayer);
    hideTurnRing(*referee_.opponentPlayer);
}

// --- The opponent's whims

void OnlineMatch::afterVerdict() {
    // Fleeing makes sense only while the game goes on, but the opponent may drop even after the
    // verdict that ended it.
    if (referee_.bGameRunning) considerFlight();
    considerDropping();
}

void OnlineMatch::considerFlight() {
    GameScene& scene = *referee_.gameScene;
    if (!isOpponentDiscouraged()) return;
    const bool shootsNext = referee_.attackPlayer != referee_.localPlayer;
    // Half as likely when the opponent is about to shoot: a ratio of 0.4 becomes 0.2. A ratio of 0
    // never passes the test below.
    const float chance = opponent()->getFleeRatio() / (shootsNext ? 2.0f : 1.0f);
    if (chance <= random::libcUnit() || scene.isScheduled(kFleeKey)) return;
    scene.scheduleOnce(kFleeKey, random::between(1.5f, 10.5f), [this] { flee(); });
}

void OnlineMatch::considerDropping() {
    GameScene& scene = *referee_.gameScene;
    if (Global::bAiDisconnect || scene.isScheduled(kDropKey) || random::libcUnit() >= kChanceToDrop) return;
    // The drop comes 3 to 15 seconds later and the return, if there is one, 2 to 15 seconds after
    // that. Both timers belong to the screen and look up the opponent when they fire.
    scene.scheduleOnce(kDropKey, random::between(3, 15), [this, &scene] {
        connectFail(opponent());
        if (random::libcUnit() <= kChanceToStayAway) return;
        scene.scheduleOnce(kReturnKey, random::between(2, 15), [this] { connectSuccess(opponent()); });
    });
}

void OnlineMatch::flee() {
    // Tested again because the game may have ended during the delay.
    if (!referee_.bGameRunning) return;
    dismissOpponent(LanguageUtils::getRcString("strGamePlayerEscaped"));
    // With no continuation, the pool version returns without waiting for its prompts, and the game
    // finishes on the next line.
    referee_.updateReward({});
    referee_.finishGame(referee_.localPlayer);
}

void OnlineMatch::opponentTimedOut() {
    if (!referee_.bGameRunning) return;
    dismissOpponent("Player %s escaped.");
    referee_.finishGame(referee_.localPlayer);
}

// The shared part of both ways to lose the opponent; the caller finishes the game afterwards.
// bEscaped has to be set by then, because the result dialog reads it. The announcement needs one
// %s for the nickname.
void OnlineMatch::dismissOpponent(const std::string& announcement) {
    opponent()->bEscaped = true;
    opponent()->stop();
    referee_.stopPlay();
    setJugeEnable(false);
    hideTurnRings();
    // Nobody waits for a player who has left.
    referee_.gameScene->unschedule(kDropKey);
    // Updates the opponent's row if the disconnection dialog is open, and does nothing otherwise.
    referee_.gameScene->setPlayerConnect(GameScene::kOpponentSide);
    opponent()->showDisconnectUI(false);
    Toast::showToast(fmt::sprintf(announcement, Global::opponentInfo.getNickName()), colors::kWhite,
                     kToastSeconds);
}

// --- The players

std::unique_ptr<Player> OnlineMatch::makeOpponent() const {
    return std::make_unique<PlayerAIOL>(referee_.gameScene);
}

void OnlineMatch::introducePlayers() {
    introduce(*referee_.localPlayer, Global::localPlayerInfo);
    introduce(*referee_.opponentPlayer, Global::opponentInfo);
}

void OnlineMatch::countGame(const Player* winner) {
    const bool localWon = winner == referee_.localPlayer;
    // When the opponent wins, its record gains a win and 10 experience, and both records gain a
    // game played.
    tallyOfRule(localWon ? Global::localPlayerInfo : Global::opponentInfo).won += 1;
    tallyOfRule(Global::localPlayerInfo).played += 1;
    tallyOfRule(Global::opponentInfo).played += 1;
    // The local player's experience is the server's to give.
    if (!localWon) Global::opponentInfo.exp += kWinnerExp;
}

void OnlineMatch::showCombo(const Callback& continuation) {
    Player& shooter = *referee_.attackPlayer;
    ++referee_.comboCount;
    ++shooter.combo;
    shooter.opponent->combo = 0;
    // Tested before maxCombo is raised, so it holds for the shooter's first combo. After combos of
    // 1 and 2 and a reset by the other player, a new combo of 1 leaves maxCombo at 2 and does not
    // set the mark again.
    if (shooter.maxCombo == 0) shooter.perfect = true;
    shooter.maxCombo = std::max(shooter.maxCombo, shooter.combo);

    const auto prompt = [this](const std::string& text) {
        Toast::showPrompt(referee_.gameScene, {}, text, false, {}, {});
    };
    prompt(fmt::format("Combo + {}", shooter.combo));
    if (!continuation) return;
    if (shooter.perfect) prompt("Perfect");
    Toast::runAfterPrompt(referee_.gameScene, continuation);
}

PlayerAIOL* OnlineMatch::opponent() const {
    // The unchecked cast relies on makeOpponent() having built the player in that seat.
    return static_cast<PlayerAIOL*>(referee_.opponentPlayer);
}

Player* OnlineMatch::playerAtTable() const {
    // Null between games, when a lost or restored connection has no shooter to stop or resume.
    return referee_.bGameRunning ? referee_.attackPlayer : nullptr;
}
