/*
 * Carries a game between a person and an opponent from the seating to the saved result. Seating
 * creates the players, loads the header and connects its panels and score labels to them. After a
 * shot, a rule can test for a pool foul and then punish it, let play go on or declare the shooter
 * the winner. These verdicts act on attackPlayer and read the shared shot record gs, so they must
 * run before the turn changes.
 */
#include "Classes/rules/VersusManager.h"

#include <fmt/core.h>

#include <algorithm>

#include "Classes/ai/PlayerAI.h"
#include "Classes/state/Global.h"
#include "Classes/state/LanguageUtils.h"
#include "Classes/table/GameState.h"
#include "Classes/table/PlayerHuman.h"
#include "engine/render/Sprite.h"

using namespace engine;
using Global::gs;

namespace {

constexpr int kCushionsOfALegalBreak = 4;

const char* robotName(AILevel level) {
    switch (level) {
        case AILevel::Easy: return "Robot - Easy";
        case AILevel::Medium: return "Robot - Medium";
        case AILevel::Hard: return "Robot - Hard";
    }
    return "Robot";
}

}  // namespace

VersusManager::VersusManager(GameScene* scene, std::string headerLayout)
    : GMBase(scene), headerLayout_(std::move(headerLayout)) {}

// --- Players and header

void VersusManager::initPlayer() {
    if (clearPlayers()) return;
    seatAgainst(std::make_unique<PlayerAI>(gameScene), headerLayout_);
    localPlayer->setNickname("Player");
    opponentPlayer->setNickname(robotName(Global::aiLevel));
}

Node* VersusManager::seatAgainst(std::unique_ptr<Player> opponent, const std::string& headerLayout) {
    // The players are seated first because setUpPanels and the score labels below work through
    // localPlayer and opponentPlayer.
    seatPlayers(std::make_unique<PlayerHuman>(gameScene), std::move(opponent));
    Node* header = loadHeader(headerLayout);
    setUpPanels(header);

    // In offline pool only the person scores.
    if (Node* score = header->findChild("fnt_score")) {
        LanguageUtils::setSpriteForMuiltLanguage(header->child<Sprite>("score_20"), "kelto_header_score");
        localPlayer->setScoreUi(score);
    } else {
        localPlayer->setScoreUi(header->child("fnt_score_left"));
        opponentPlayer->setScoreUi(header->child("fnt_score_right"));
    }
    return header;
}

void VersusManager::assignPanels(Node* left, Node* right) {
    right->setTag(Player::kRightPanelTag);
    localPlayer->setPlayerNode(left);
    opponentPlayer->setPlayerNode(right);
}

void VersusManager::setUpOwnRows(Node* header, int slots) {
    assignPanels(header->child("player_left"), header->child("player_right"));
    for (Player* player : {localPlayer, opponentPlayer}) {
        player->setBallThumbCount(slots);
        player->createBallImages();
        // Passing `slots` twice spreads the holes over exactly the width of the row.
        addHoles(player->playerNode->child("pnl_ball_back"), slots, slots);
    }
}

std::vector<Sprite*> VersusManager::addHoles(Node* row, int count, int slotsAcross) {
    std::vector<Sprite*> holes;
    for (int slot = 0; slot < count; ++slot) {
        // Puts the hole in the middle of its slot. With 7 slots across, slot 0 lies at 0.071 of
        // the width and slot 6 at 0.929, while an eighth hole would lie at 1.071.
        const float share = (static_cast<float>(slot) + 0.5f) / static_cast<float>(slotsAcross);
        holes.push_back(addHeaderBallHole(row, row->size().at(share, 0.5f)));
    }
    return holes;
}

// --- Verdicts

bool VersusManager::isPoolFoul() {
    // These three are fouls even when a ball was potted, so they are tested before the pot can
    // excuse missing cushions.
    if (gs.bNoBallHit || gs.bCueBallPotted || gs.bWrongFirstBall) return true;
    if (gs.bPotted) return false;
    // On the break a count of 3 is a foul and 4 is not. On later shots one cushion contact is
    // enough.
    return gs.bBreak ? gs.cushionCount < kCushionsOfALegalBreak : !gs.bCushionHit;
}

void VersusManager::punishFoul(const std::string& toastKey, int penalty) {
    const Callback handOver = [this] {
        setNeedReplaceCueBall(true);
        switchAttack();
    };
    // Null for a computer player, which therefore gets neither message nor deduction and hands
    // over at once.
    auto* person = dynamic_cast<PlayerHuman*>(attackPlayer);
    if (person) showMessage(LanguageUtils::getRcString(toastKey), kFoulRed);
    if (person && !Global::bOnlineMode) {
        // The hand-over is passed on as the continuation of the score change, so the turn is not
        // switched here directly. A penalty of 100 changes the score by -100 and shows "Foul -
        // 100".
        person->updateScore(-penalty, fmt::format("Foul - {}", penalty), inThisGame(handOver));
    } else {
        handOver();
    }
}

void VersusManager::punishOrdinaryFoul() {
    constexpr int kPenalty = 100;
    // While the record says break, the cue ball in hand would go to its spot whatever lies there.
    gs.bBreak = false;
    punishFoul("strGameIllegally2", kPenalty);
}

void VersusManager::playOn(bool sameShooter) {
    setNeedReplaceCueBall(false);
    if (sameShooter) {
        continueAttack();
    } else {
        switchAttack();
    }
}

void VersusManager::winAfterPrompts() {
    // Cleared before the prompts start, so the game no longer counts as running while they play.
    // The callback reads attackPlayer only when it runs, so the turn must not change before then.
    bGameRunning = false;
    updateReward(inThisGame([this] { finishGame(attackPlayer); }));
}

void VersusManager::recordGame(Player* winner, const Statistics& statistics) {
    Global::bGameSaveDirty = true;
    // The cast also gives null for a null winner, so a game without a human winner counts as a
    // loss and leaves the best figures alone.
    auto* person = dynamic_cast<PlayerHuman*>(winner);
    if (!person) {
        ++statistics.losses;
        return;
    }
    // `statistics` is const, but its first four members are references, so these lines write
    // straight to the saved figures.
    ++statistics.wins;
    statistics.bestCombo = std::max(statistics.bestCombo, person->maxCombo);
    statistics.bestScore = std::max(statistics.bestScore, person->score);
    rate(*person, statistics.comboPerStar, statistics.scorePerStar);
}
