/*
 * Builds the dialogs of the play screen on first use and decides what they do to the game.
 * Handlers are attached when a dialog is built, while settings that depend on the moment, such as
 * the exit dialog's mode, are refreshed on each request. Dialogs that pause the table share one
 * pair of open and close handlers, and the table restarts when the last of them has closed. The
 * disconnection dialog ties its countdowns to the online match.
 */
#include <algorithm>
#include <array>

#include "Classes/dialogs/online/DisconnectMsgBox.h"
#include "Classes/dialogs/online/UserDetailMsgBox.h"
#include "Classes/dialogs/rewards/ExitMsgBox.h"
#include "Classes/dialogs/rewards/IntroMsgBox.h"
#include "Classes/dialogs/rewards/PauseMsgBox.h"
#include "Classes/dialogs/rewards/PlayerInfoMsgBox.h"
#include "Classes/dialogs/rewards/PlayerInfoSNKMsgBox.h"
#include "Classes/dialogs/rewards/ShopMsgBox.h"
#include "Classes/platform/Callbacks.h"
#include "Classes/rules/GMBase.h"
#include "Classes/rules/GameScene.h"
#include "Classes/rules/OnlineMatch.h"
#include "Classes/scenes/LevelScene.h"
#include "Classes/state/Global.h"
#include "Classes/table/MsgBoxShotPoint.h"
#include "Classes/table/Table.h"

using namespace engine;

namespace {

constexpr char kPause[] = "PauseMsgBox";
constexpr char kExit[] = "ExitMsgBox";
constexpr char kHelp[] = "HelpMsgBox";
constexpr char kPlayerInfo[] = "PlayerInfoMsgBox";
constexpr char kDisconnect[] = "DisconnectMsgBox";
// The names that resumeGame() checks. A dialog given to pauseWhileOpen() must be listed here too,
// or closing another one would restart the table beneath it.
constexpr std::array kPausingDialogs{kPause, kExit, kHelp, kPlayerInfo, "ConfigMsgBox"};

constexpr double kSecondsToReconnect = 60;

}  // namespace

// --- Pausing

void GameScene::pauseGame() {
    if (!Global::bOnlineMode) table->pause();
}

void GameScene::resumeGame() {
    // With the exit dialog on top of the pause dialog, closing the upper one finds the lower still
    // open and leaves the table halted. The closing dialog must already have bClosed set when its
    // onClose runs, or it would block the restart itself.
    const auto isOpen = [this](const char* name) { return findOpenMsgBox(name) != nullptr; };
    if (std::ranges::none_of(kPausingDialogs, isOpen)) table->resume();
}

void GameScene::pauseWhileOpen(MsgBox& dialog) {
    dialog.onOpen = [this] { pauseGame(); };
    dialog.onClose = [this] { resumeGame(); };
}

MsgBox* GameScene::findOpenMsgBox(std::string_view name) const {
    MsgBox* dialog = getMsgBoxByName(name);
    return dialog && !dialog->bClosed ? dialog : nullptr;
}

PauseMsgBox* GameScene::getPauseMsgBox() {
    return getOrCreateMsgBox<PauseMsgBox>(kPause, [this](PauseMsgBox& dialog) {
        pauseWhileOpen(dialog);
        dialog.onResume = Callbacks::onGameSceneAiModeBtnResumeClick;
        dialog.onRestart = [this] {
            gm->newGame();
            Callbacks::onGameSceneAiModeBtnRestartClick();
        };
        dialog.onQuit = [this] { exit(); };
    });
}

// --- Leaving

MsgBox* GameScene::getPauseOrResult() const {
    // The pause dialog takes precedence if both are open.
    MsgBox* pause = findOpenMsgBox(kPause);
    return pause ? pause : findOpenMsgBox(kResultName);
}

MsgBox* GameScene::getExitMsgBox() {
    auto* dialog = getOrCreateMsgBox<ExitMsgBox>(kExit, [this](ExitMsgBox& built) {
        pauseWhileOpen(built);
        built.onYes = [this] { switchToPrevScene(); };
    });
    // Worked out on each call, since the dialog is kept and a game may have started or ended since
    // it was built. Leaving counts as an escape only during a running online game.
    const bool escapes = Global::bOnlineMode && gm->bGameRunning;
    dialog->setMode(escapes ? ExitMsgBox::Mode::Escape : ExitMsgBox::Mode::Return);

    const MsgBox* below = getPauseOrResult();
    dialog->bNativeAdWanted = !below;
    // Takes the place of the dialog beneath, so that it covers that one.
    if (below) dialog->dialogPos = below->dialogPos;
    return dialog;
}

// Offline, the first request during play opens the pause dialog, and a request while that or the
// result is showing asks whether to leave. Online there is no pausing, so the question comes at
// once. An open comment dialog swallows the request.
void GameScene::showQueryMsgBox() {
    if (findOpenMsgBox("CommentMsgBox")) return;
    if (Global::bOnlineMode || getPauseOrResult()) {
        getExitMsgBox()->open();
    } else {
        getPauseMsgBox()->open();
    }
}

void GameScene::switchToPrevScene() {
    if (Global::gMode == GameMode::Match) {
        Global::bOnlineMode ? Callbacks::onGameSceneOnlineModeExitMsgboxBtnYesClick()
                            : Callbacks::onGameSceneAiModeExitMsgboxBtnYesClick();
    }
    if (Global::gMode == GameMode::Levels || Global::gMode == GameMode::Editor) {
        LevelScene::_autoJumpToLevel = Global::levelSaveData.currentLevel;
        goToScene(TargetScene::LevelSelect);
    } else {
        goToScene(TargetScene::MainMenu);
    }
}

// --- The other dialogs

MsgBox* GameScene::getConfigMsgBox() {
    MsgBox* dialog = BaseScene::getConfigMsgBox();
    // The base class builds this dialog, so the handlers are attached on each call; repeating it
    // merely replaces them with equal ones.
    pauseWhileOpen(*dialog);
    return dialog;
}

IntroMsgBox* GameScene::getHelpMsgBox() {
    return getOrCreateMsgBox<IntroMsgBox>(kHelp, [this](MsgBox& dialog) { pauseWhileOpen(dialog); });
}

MsgBox* GameScene::getPlayerInfoMsgBox() {
    // The three classes share one dialog name, so resumeGame() needs a single entry for them.
    const auto pausing = [this](MsgBox& dialog) { pauseWhileOpen(dialog); };
    if (!Global::bOnlineMode) {
        if (Global::gRule == GameRule::Snooker)
            return getOrCreateMsgBox<PlayerInfoSNKMsgBox>(kPlayerInfo, pausing);
        return getOrCreateMsgBox<PlayerInfoMsgBox>(kPlayerInfo, pausing);
    }
    return getOrCreateMsgBox<UserDetailMsgBox>(kPlayerInfo, [this](UserDetailMsgBox& card) {
        pauseWhileOpen(card);
        card.setBtnModifyVisible(false);
        card.shopCallback = [this] {
            ShopMsgBox* shop = getShopMsgBox();
            shop->setShopMode(ShopMode::Owned);
            shop->open();
        };
    });
}

ShopMsgBox* GameScene::getShopMsgBox() {
    return getOrCreateMsgBox<ShopMsgBox>("ShopMsgBox");
}

MsgBoxShotPoint* GameScene::getShotPointMsgBox() {
    return getOrCreateMsgBox<MsgBoxShotPoint>("ShotPointMsgBox");
}

// --- Disconnections

DisconnectMsgBox* GameScene::getDisconnectMsgBox() {
    return getOrCreateMsgBox<DisconnectMsgBox>(kDisconnect, [this](MsgBox&) { createDisconnectCallback(); });
}

void GameScene::createDisconnectCallback() {
    onLocalDisconnectEnd = [] { goToScene(TargetScene::MainMenu); };
    // The manager is looked up when the countdown ends. A manager without an online layer gives a
    // null cast, and nothing happens.
    onAiDisconnectEnd = [this] {
        if (auto* match = dynamic_cast<OnlineMatch*>(gm)) match->opponentTimedOut();
    };
}

void GameScene::setPlayerDisconnect(int side, const std::string& nickname) {
    const bool isOpponent = side == kOpponentSide;
    const MyTimer& absence = Global::timerAiDisconnect;
    // An opponent already away for 12.4 seconds gets 60 - 12.4 = 47.6, cut to 47. The local
    // player, and an opponent whose timer is not running, get the full 60.
    const double secondsAway = isOpponent && absence.isScheduled() ? absence.getValue() : 0;

    // Must come before the callbacks are read below: building the dialog is what fills them in.
    DisconnectMsgBox* dialog = getDisconnectMsgBox();
    dialog->setPlayerDisconnect(side, nickname, static_cast<int>(kSecondsToReconnect - secondsAway),
                                isOpponent ? onAiDisconnectEnd : onLocalDisconnectEnd);
    // It may already be open for the other side; then just this side's row changes.
    if (dialog->bClosed) dialog->open();
}

void GameScene::setPlayerConnect(int side) {
    // Checks for an open dialog first, so that a reconnection never builds one just to update it.
    if (findOpenMsgBox(kDisconnect)) getDisconnectMsgBox()->setPlayerConnect(side);
}
