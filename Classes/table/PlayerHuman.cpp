/*
 * Runs the turn and the score of the person at this device. attack takes the cue, sets the aim,
 * switches touch on and rings the balls from hintedBalls before the base class goes on. A scored
 * prompt calls the delayed updateScore when it arrives; that one changes the score at once and
 * schedules countScoreUp on the label until the shown number has caught up. clear replaces
 * gameToken_, which cuts off prompts still under way.
 */
#include "Classes/table/PlayerHuman.h"

#include <fmt/core.h>

#include <algorithm>

#include "Classes/dialogs/online/UserDetailMsgBox.h"
#include "Classes/platform/Callbacks.h"
#include "Classes/rules/GMBase.h"
#include "Classes/rules/GameScene.h"
#include "Classes/rules/LevelInfo.h"
#include "Classes/state/GameEvents.h"
#include "Classes/state/Global.h"
#include "Classes/state/SoundManager.h"
#include "Classes/table/Cue.h"
#include "Classes/table/GameState.h"
#include "Classes/table/GameUI.h"
#include "Classes/table/Table.h"
#include "Classes/ui/Toast.h"
#include "engine/input/EventHub.h"

using namespace engine;

namespace {

/// How far right of the label's position the number stands when there is a prefix.
constexpr float kPrefixWidth = 50;
constexpr bool bEnterShopInOnlineMode = false;
constexpr float kCountUpSteps = 11;
constexpr float kCountUpInterval = 0.05f;
// Only an upper bound, since countScoreUp unschedules itself much sooner.
constexpr int kMostCountUpSteps = 1000;
constexpr float kSecondsAfterCountUp = 0.2f;
constexpr const char* kAfterCountUpKey = "runCallback";

void openProfileCard(GameScene& scene) {
    SoundManager::playEffect("sound/btn.mp3");
    MsgBox* dialog = scene.getPlayerInfoMsgBox();
    // Only this kind of dialog has the buttons and the id to fill in; another kind opens as it is.
    if (auto* card = dynamic_cast<UserDetailMsgBox*>(dialog)) {
        card->setBtnShopVisible(bEnterShopInOnlineMode);
        card->setBtnModifyVisible(false);
        card->setGameId(Global::localPlayerInfo.gameId);
    }
    dialog->open();
    if (Global::bOnlineMode) {
        Callbacks::onGameSceneOnlineModeLeftAvatarClick();
    } else {
        Callbacks::onGameSceneAiModePlayerAvatarClick();
    }
}

/// The green balls of the running level, which are racked first.
std::vector<Ball*> levelTargets(const GMBase& manager) {
    const LevelInfo& level = Global::levels.at(Global::levelSaveData.currentLevel);
    // Skips entry 0, so a level with three object balls yields entries 1 to 3. The cap keeps the
    // range from going beyond kLastBallNum.
    const auto first = manager.ballsByNumber.begin() + 1;
    return {first, first + std::min<std::ptrdiff_t>(std::ssize(level.objectBalls), kLastBallNum)};
}

}  // namespace

PlayerHuman::PlayerHuman(GameScene* scene) : Player(scene), gameToken_(std::make_shared<char>()) {
    switchCueListener_ = events().listen(scene->table->cueBall->cue, GameEvents::kSwitchCue, Callback([this] {
                                             // A cue switched outside this player's turn is picked
                                             // up later, when attack calls takeOwnCue.
                                             if (Global::gs.shooter == this) takeOwnCue();
                                         }));
}

PlayerHuman::~PlayerHuman() {
    // The listener's callback holds a bare pointer to this player, so it must not outlive it.
    switchCueListener_->remove();
}

void PlayerHuman::clear() {
    Player::clear();
    star = 0;
    scoreAnimStart_ = scoreAnimShown_ = 0;
    // A waiting callback is dropped here without being run.
    scoreCallback_ = {};
    gameToken_ = std::make_shared<char>();
    if (scoreLabel) scoreLabel->unschedule(kAfterCountUpKey);
    setScore(0);
}

void PlayerHuman::attack() {
    takeOwnCue();
    GameUI* driver = GameUI::getInstance();
    if (Global::gMode != GameMode::Tutorial) {
        // The snooker break starts at angle 0 instead of at the nearest ball; the tutorial leaves
        // the aim untouched.
        if (Global::gRule == GameRule::Snooker && Global::gs.bBreak) {
            driver->setSightAngle(0);
        } else {
            driver->takeAimToNearestBall();
        }
    }
    driver->setTouchEnabled(true);
    for (Ball* ball : hintedBalls()) {
        // The list can hold potted balls, as the 8-ball group keeps them, and those get no ring.
        if (ball && ball->bOnTable) ball->showTargetHint(true);
    }
    Player::attack();
}

std::vector<Ball*> PlayerHuman::hintedBalls() const {
    if (Global::gMode == GameMode::Levels) return levelTargets(*game->gm);
    if (Global::gMode != GameMode::Match || targetBalls.empty()) return {};
    // Only the front ball is ringed in 9-ball. The check for an empty list above is what makes
    // front() valid here.
    if (Global::gRule == GameRule::Ball9) return {targetBalls.front()};
    // While the 8-ball table is still open there is no group to point out, so no ball is ringed.
    const bool hasGroup = Global::gRule == GameRule::Ball8 && ballType != BallType::Open;
    return hasGroup || Global::gRule == GameRule::Snooker ? targetBalls : std::vector<Ball*>{};
}

void PlayerHuman::setPlayerNode(Node* node) {
    Player::setPlayerNode(node);
    // The scene is captured now, so a later setGame does not change which scene this click uses.
    onPortraitClick([scene = game] { openProfileCard(*scene); });
}

void PlayerHuman::disconnect() {
    if (!Global::bLocalDisconnect) return;
    GameUI::getInstance()->setTouchEnabled(false);
    // The turn clock is left running; resumeConnect finds out whether it ended in the meantime.
    bInControl = false;
}

void PlayerHuman::resumeConnect(int side) {
    if (side != GameScene::kLocalSide || bAttackFinished) return;
    bInControl = true;
    // A clock still scheduled means that time is left, so the controls come back. Otherwise it ran
    // out while the player was away, and the turn is ended now, with bInControl already set again.
    if (turnTimer.isScheduled()) {
        GameUI::getInstance()->setTouchEnabled(true);
    } else {
        timeOver();
    }
}

std::string PlayerHuman::formatScore(int points) const {
    return fmt::format("{}  {}", prefixOfScore, points);
}

void PlayerHuman::updateScore(int delta, const std::string& text, Callback done) {
    // Without a label the score stays unchanged and `done` runs at once.
    if (!scoreLabel) return notify(std::move(done));
    // The label's position is in its parent's space while the prompt belongs to the scene, so it
    // is converted by way of world space.
    Vec2 target = game->toLocal(scoreLabel->parent()->toWorld(scoreLabel->position()));
    if (!prefixOfScore.empty()) target.x += kPrefixWidth;
    // The prompt arrives later and only holds the token weakly. Once clear or the destructor has
    // let the token go, `this` is not touched.
    Toast::showPrompt(game, target, text, delta < 0, {},
                      [this, delta, done = std::move(done), sameGame = std::weak_ptr(gameToken_)] {
                          if (!sameGame.expired()) updateScore(delta, 0.0f, done);
                      });
}

void PlayerHuman::updateScore(int delta, float delay, Callback done) {
    if (!scoreLabel) return notify(std::move(done));
    // A change without a callback keeps the one that is already waiting.
    if (done) scoreCallback_ = std::move(done);
    // A count under way goes on from the number on the label. If the label shows about 15 on its
    // way from 10 to 20 and 5 more arrive, it counts from 15 to 25 without jumping.
    if (!scoreLabel->isScheduled(kCountUpKey)) scoreAnimShown_ = static_cast<float>(score);
    scoreAnimStart_ = scoreAnimShown_;
    score += delta;
    scoreLabel->schedule(kCountUpKey, {kCountUpInterval, kMostCountUpSteps - 1, delay},
                         [this](float) { countScoreUp(); });
}

void PlayerHuman::countScoreUp() {
    const auto goal = static_cast<float>(score);
    const float step = (goal - scoreAnimStart_) / kCountUpSteps;
    scoreAnimShown_ += step;
    // From 0 to 110 the step is 10: nine ticks show 10 to 90, and the tenth is within one step of
    // the goal, so the exact score is written. Absolute values make this work for losses too, and
    // a change of 0 ends on the first tick.
    if (std::abs(goal - scoreAnimShown_) > std::abs(step)) {
        return setLblScoreString(formatScore(static_cast<int>(scoreAnimShown_)));
    }
    setLblScoreString(formatScore(score));
    scoreLabel->unschedule(kCountUpKey);
    if (!scoreCallback_) return;
    // The member is emptied before the call, so the callback may start another count with a
    // callback of its own.
    scoreLabel->scheduleOnce(kAfterCountUpKey, kSecondsAfterCountUp,
                             [this] { notify(std::exchange(scoreCallback_, {})); });
}
