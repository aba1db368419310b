/*
 * Scores potting shots, announces turns, opens the rules and dresses the header. `updateReward`
 * leads the scoring: it counts the shot, prompts its points and, for a winning shot, adds the
 * closing bonuses and runs the continuation after them. The points come from `gs` and
 * `comboCount`, so both must still describe the finished shot.
 */
#include <fmt/core.h>

#include <algorithm>

#include "Classes/dialogs/rewards/IntroMsgBox.h"
#include "Classes/rules/GMBase.h"
#include "Classes/rules/GameScene.h"
#include "Classes/state/Global.h"
#include "Classes/state/LanguageUtils.h"
#include "Classes/state/SoundManager.h"
#include "Classes/table/GameState.h"
#include "Classes/table/PlayerHuman.h"
#include "Classes/ui/Toast.h"
#include "engine/render/Sprite.h"
#include "engine/widgets/Layout.h"

using namespace engine;
using Global::gs;

namespace {

constexpr float kMessageSeconds = 2;
constexpr float kFirstRulesDelay = 0.3f;
constexpr float kHoleScale = 0.9f;

constexpr int kPotPoints = 100;
constexpr int kPointsPerCombo = 10;
constexpr int kReflectPoints = 200;
constexpr int kLuckyPoints = 200;
constexpr int kPointsPerExtraBall = 50;
constexpr int kWinnerPoints = 100;
constexpr int kPerfectPoints = 500;

/// Null for a computer player that keeps the turn.
const char* turnToastKey(bool person, const Player* previous) {
    if (!previous) return person ? "strGameYouBreaking" : "strGameOppoBreaking";
    if (previous->getPlayerType() == PlayerType::Human) return person ? "strGameContinue" : "strGameOppoTurn";
    return person ? "strGameYouTurn" : nullptr;
}

void showBorder(Player* player, const std::string& frame) {
    // The cast yields null for a missing border as well as for one that is no sprite, and both are
    // passed over.
    if (auto* border = dynamic_cast<Sprite*>(GMBase::getPlayerBorder(player))) {
        border->setImage(frame, ImageSource::Frame);
    }
}

}  // namespace

// --- Score prompts

PlayerHuman* GMBase::countPottingShot() {
    // A computer's pots count towards the combo too, though they earn no prompts.
    ++comboCount;
    auto* person = gs.bHumanShooter ? dynamic_cast<PlayerHuman*>(attackPlayer) : nullptr;
    if (!person) return nullptr;
    // A best combo of zero marks the person's first pot. This must be checked before the next line
    // raises it.
    if (person->maxCombo == 0) person->perfect = true;
    person->maxCombo = std::max(person->maxCombo, comboCount);
    return person;
}

void GMBase::updateReward(const Callback& continuation) {
    PlayerHuman* person = countPottingShot();
    // A computer's win has no prompts to wait for, so the continuation is passed on at once.
    if (!person) return notify(continuation);
    promptShot(*person);
    if (!continuation) return;
    award(*person, "Winner", kWinnerPoints);
    if (person->perfect) award(*person, "Perfect", kPerfectPoints);
    Toast::runAfterPrompt(gameScene, continuation);
}

void GMBase::award(PlayerHuman& person, const char* feat, int points) {
    person.updateScore(points, fmt::format("{} + {}", feat, points));
}

void GMBase::promptShot(PlayerHuman& person) {
    if (comboCount == 1) {
        // A first pot gives its 100 points without a combo text. The third in a row gives 100 + 10
        // * 2 = 120 under "Combo + 3".
        person.updateScore(kPotPoints, 0.0f);
    } else {
        person.updateScore(kPotPoints + kPointsPerCombo * (comboCount - 1),
                           fmt::format("Combo + {}", comboCount));
    }
    if (gs.bCueBallCushionFirst && gs.bOwnBallPotted) award(person, "Reflect", kReflectPoints);
    // Lucky means that the ball struck first is not among those that fell.
    if (std::ranges::count(gs.pottedBalls, gs.firstHitBall) == 0) award(person, "Lucky", kLuckyPoints);
    const int potted = static_cast<int>(gs.pottedBalls.size());
    // The bonus counts all the potted balls, not just those after the first: two give 100, three
    // give 150.
    if (potted > 1) award(person, "Multiple", kPointsPerExtraBall * potted);
}

// The two shares are added before rounding down. A combo of 5 at 4 per star gives 1.25, a score of
// 900 at 1200 per star gives 0.75, and together they make 2 stars. Neither divisor may be zero.
void GMBase::rate(PlayerHuman& person, float comboPerStar, float scorePerStar) {
    const float earned =
        static_cast<float>(person.maxCombo) / comboPerStar + static_cast<float>(person.score) / scorePerStar;
    person.setStar(std::clamp(static_cast<int>(earned), 0, LevelSaveData::kMaxStars));
}

// --- Messages

void GMBase::showMessage(const std::string& text, Color color) {
    Toast::showToast(text, color, kMessageSeconds);
}

// Also sets `bHumanShooter` for the coming turn, on which the scoring relies. `attackPlayer` must
// still be the previous shooter.
void GMBase::showPlayerToast(Player* player) {
    gs.bHumanShooter = player->getPlayerType() == PlayerType::Human;
    const bool personContinues = attackPlayer && attackPlayer->getPlayerType() == PlayerType::Human;
    // The sound is kept for a turn that comes to a person anew, not for one that goes on.
    if (gs.bHumanShooter && !personContinues) SoundManager::playEffect("sound/YourTurn.mp3");
    if (const char* key = turnToastKey(gs.bHumanShooter, attackPlayer)) {
        showMessage(LanguageUtils::getRcString(key));
    }
}

void GMBase::showRules(bool autoHide) {
    IntroMsgBox* rules = gameScene->getHelpMsgBox();
    rules->bAutoHide = autoHide;
    // The handlers capture the scene, not the referee. Whatever the opening halts, the closing
    // must resume, or the game would stay frozen.
    rules->onOpen = [scene = gameScene] {
        scene->pause();
        scene->pauseGame();
    };
    rules->onClose = [scene = gameScene] {
        scene->resume();
        scene->resumeGame();
    };
    rules->open();
}

void GMBase::showRulesOnFirstRun(bool& firstRun) {
    // Clears the flag and tests its old value in one step, so a second call does nothing.
    if (!std::exchange(firstRun, false)) return;
    // Marks the settings as changed, since the cleared flag lives in them.
    Global::bGameSaveDirty = true;
    gameScene->scheduleOnce("delayPopup", kFirstRulesDelay, [this] { showRules(true); });
}

// --- The header

Node* GMBase::loadHeader(const std::string& layout) {
    Node* header = loadLayoutOrBlank(layout);
    gameScene->setHeader(header);
    return header;
}

Node* GMBase::getPlayerBorder(Player* player) {
    return player ? player->getPlayerBorder() : nullptr;
}

void GMBase::focusPlayerUi(Player* player) {
    // The opponent comes first: a single person may be their own opponent, and the highlight must
    // then be the frame that stays. A null opponent is skipped.
    showBorder(player->opponent, "kelto_header_border.png");
    showBorder(player, "kelto_header_border2.png");
}

Sprite* addHeaderBallHole(Node* panel, Vec2 position) {
    Sprite* hole = Sprite::fromFrame("kelto_header_tips_back.png");
    hole->setScale(kHoleScale);
    hole->setPosition(position);
    panel->addChild(hole);
    return hole;
}
