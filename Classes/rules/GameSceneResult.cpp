/*
 * Shows how a game ended and starts what the player chooses next. result() may first offer the
 * comment dialog to a winning person, and showResult() then fills the dialog that fits the mode,
 * reports the end of the game, opens the dialog and saves. The offline and online dialogs differ
 * in class and buttons but share one name, and overloads of bindResultActions() and fillResult()
 * tell them apart. _bWin links the steps: it is set before the dialog is filled, and the level
 * buttons report it later.
 */
#include "Classes/ai/PlayerAIOL.h"
#include "Classes/dialogs/online/WinMsgBox.h"
#include "Classes/dialogs/online/WinOLMsgBox.h"
#include "Classes/platform/Callbacks.h"
#include "Classes/rules/GMLevel.h"
#include "Classes/rules/GameScene.h"
#include "Classes/state/Global.h"
#include "Classes/table/PlayerHuman.h"
#include "Classes/ui/OKMsgBox.h"
#include "engine/core/Random.h"

using namespace engine;

bool _bWin = false;

namespace {

/// False outside the challenge levels, where there is nothing to report.
bool reportLevelButton(int button) {
    if (Global::gRule != GameRule::Levels) return false;
    // Levels are stored from 0 and reported from 1, so a currentLevel of 4 goes out as 5.
    Callbacks::onGameSceneLevelModeBtnClick(button, _bWin, Global::levelSaveData.currentLevel + 1);
    return true;
}

/// Half of the opponents answer at once, and the others take their time.
float secondsToAnswer() {
    // Two separate draws: the first picks the quick or the slow group, the second the delay within
    // it.
    return random::libcUnit() < 0.5f ? random::between(0.5f, 1) : random::between(1, 8);
}

}  // namespace

MsgBox* GameScene::getWinMsgBox() {
    // Generic, so that the dialog's class selects the matching overload of bindResultActions().
    const auto bind = [this](auto& dialog) { bindResultActions(dialog); };
    if (Global::bOnlineMode) return getOrCreateMsgBox<WinOLMsgBox>(kResultName, bind);
    return getOrCreateMsgBox<WinMsgBox>(kResultName, bind);
}

void GameScene::bindResultActions(WinMsgBox& dialog) {
    dialog.setBtnMode(Global::gMode == GameMode::Match);
    dialog.onReturn = [this] {
        reportLevelButton(Callbacks::kLevelMenu);
        exit();
    };
    dialog.onNext = [this] {
        auto* levels = dynamic_cast<GMLevel*>(gm);
        if (!levels) return startNextGame();
        // Reported before the level changes, because the report reads the current level.
        reportLevelButton(Callbacks::kLevelNext);
        levels->changeToNextLevel();
        levels->newGame();
    };
    dialog.onRetry = [this] {
        if (!reportLevelButton(Callbacks::kLevelRetry)) Callbacks::onGameSceneAiModeBtnRetryClick();
        gm->newGame();
    };
}

void GameScene::bindResultActions(WinOLMsgBox& dialog) {
    dialog.onReturn = [this] { exit(); };
    dialog.onReady = Callbacks::onGameSceneOnlineModeBtnReadyClick;
    dialog.onShare = Callbacks::onGameSceneOnlineModeBtnShareClick;
    dialog.onMatch = [] {
        Callbacks::onGameSceneOnlineModeBtnMatchClick();
        Global::bAutoMatch = true;
        goToScene(TargetScene::MainMenu);
    };
    // The reference to the dialog stays valid because the handler is stored in that same dialog.
    dialog.onNextGame = [this, &dialog] {
        startNextGame();
        dialog.close();
    };
    dialog.onFailure = [this](const std::string& message) {
        OKMsgBox::show(
            this, message, [this] { switchToPrevScene(); }, true);
    };
}

void GameScene::startNextGame() {
    // The break alternates: whoever did not break the last game breaks the next.
    gm->newGame(gm->breakPlayer->getOpponent());
}

void GameScene::result(Player* winner) {
    // A null winner fails the cast as well and goes straight to the result.
    if (dynamic_cast<PlayerHuman*>(winner)) {
        showCommentMsgbox([this, winner](bool shown) { showResult(winner, shown); });
    } else {
        showResult(winner, false);
    }
}

void GameScene::showResult(Player* winner, bool ratingShown) {
    MsgBox* dialog = getWinMsgBox();
    // A second result while the dialog is open is dropped before it can change _bWin, report or
    // save.
    if (!dialog->bClosed) return;
    _bWin = dynamic_cast<PlayerHuman*>(winner) != nullptr;
    if (auto* offline = dynamic_cast<WinMsgBox*>(dialog)) fillResult(*offline, winner);
    if (auto* online = dynamic_cast<WinOLMsgBox*>(dialog)) fillResult(*online);

    closeMsgBox(true, false);
    if (Global::bOnlineMode) {
        Callbacks::onGameSceneOnlineModeGameOver(ratingShown);
    } else if (Global::gMode == GameMode::Match) {
        Callbacks::onGameSceneAiModeGameOver(ratingShown);
    }
    dialog->open();
    Global::saveData();
}

void GameScene::fillResult(WinMsgBox& dialog, Player* winner) {
    if (const auto* person = dynamic_cast<PlayerHuman*>(winner)) {
        // A losing person still sees their own combo and score, but gets no stars and no perfect
        // mark.
        dialog.setState(true, person->maxCombo, person->score, person->star, person->perfect);
    } else if (const Player* loser = gm->getHuman()) {
        dialog.setState(false, loser->maxCombo, loser->score, 0, false);
    } else {
        dialog.setState(false, 0, 0, 0, false);
    }
}

void GameScene::fillResult(WinOLMsgBox& dialog) {
    // Casting to a reference throws if the opponent is of another class, so an online game must
    // seat a PlayerAIOL.
    auto& opponent = dynamic_cast<PlayerAIOL&>(*gm->opponentPlayer);
    const auto winner = _bWin ? WinOLMsgBox::Side::Local : WinOLMsgBox::Side::Opponent;
    // An opponent who fled has nothing to consider: the delay is 0 and it counts as gone.
    if (opponent.bEscaped) return dialog.setParam(winner, 0, true);
    const bool staysOn = opponent.isContinue();
    dialog.setParam(winner, secondsToAnswer(), !staysOn);
}
