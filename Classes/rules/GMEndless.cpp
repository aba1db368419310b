/*
 * Runs a single player's score game on the training table. After each shot `juge` plays on if a
 * ball was potted and the cue ball was not; otherwise `endRun` stores a new top score, rates the
 * player and shows the result. `initPlayer` fetches the labels that `initGame` fills, so it has to
 * come first.
 */
#include "Classes/rules/GMEndless.h"

#include <fmt/core.h>

#include "Classes/rules/GameScene.h"
#include "Classes/state/Global.h"
#include "Classes/table/GameState.h"
#include "Classes/table/PlayerHuman.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"

using namespace engine;

namespace {

constexpr float kComboPerStar = 6;
constexpr float kScorePerStar = 3000;

}  // namespace

GMEndless::GMEndless(GameScene* scene) : GMTraining(scene) {
    showRulesOnFirstRun(Global::gameSaveData.bFirstEndless);
}

void GMEndless::initPlayer() {
    if (clearPlayers()) return;
    Node* header = loadHeader("csb/HeaderExtre.csb");
    comboLabel = header->child<Text>("fnt_combo");
    bestLabel = header->child<Text>("fnt_history");
    header->child<Button>("btn_help")->onClick = [this] { showHelpMsgBox(false); };

    person_ = seatSinglePerson();
    person_->setPrefixOfScore("SCORE");
    person_->setScoreUi(header->child("fnt_score"));
}

void GMEndless::initGame() {
    GMTraining::initGame();
    showCombo();
    bestLabel->setText(std::to_string(Global::gameSaveData.endlessBestScore));
}

void GMEndless::showCombo() {
    comboLabel->setText(fmt::format("COMBO  {}", comboCount));
}

void GMEndless::juge() {
    // `endRun` clears this flag, so a finished run is not rated again.
    if (!bGameRunning) return;
    quitUnreal();
    if (!Global::gs.bPotted || Global::gs.bCueBallPotted) return endRun();
    retirePottedBalls();
    playOn();
    showCombo();
}

void GMEndless::endRun() {
    person_->perfect = false;
    // An equal score leaves the save data untouched.
    if (person_->score > Global::gameSaveData.endlessTopScore) {
        Global::gameSaveData.endlessTopScore = person_->score;
        Global::bGameSaveDirty = true;
    }
    rate(*person_, kComboPerStar, kScorePerStar);
    bGameRunning = false;
    // A run without a combo passes no player to the result.
    gameScene->result(person_->maxCombo > 0 ? person_ : nullptr);
}
