/*
 * Drives a shot from aim to rest and holds the angle, force and spin that the table, force bar,
 * tuning control and spin widgets share. `init` takes the parts from a scene and binds their
 * callbacks, so it must run before the rest is used. Gestures lead to `setSightAngle` and the
 * force bar to `setForce`; `shootBall` then locks the controls and runs the cue's stroke, whose
 * hit launches the ball. When the balls rest, `onBallsStopped` clears the shot's settings and
 * hands over to `gm->juge`.
 */
#include "Classes/table/GameUI.h"

#include <algorithm>

#include "Classes/ai/PlayerAI.h"
#include "Classes/rules/GMHelp.h"
#include "Classes/rules/GameScene.h"
#include "Classes/state/Global.h"
#include "Classes/table/BallThumb.h"
#include "Classes/table/Cue.h"
#include "Classes/table/ForceBar.h"
#include "Classes/table/GameState.h"
#include "Classes/table/MsgBoxShotPoint.h"
#include "Classes/table/ShotPointBtn.h"
#include "Classes/table/Table.h"
#include "Classes/table/Tuning.h"
#include "Classes/ui/UiUtils.h"
#include "engine/core/Random.h"

using namespace engine;
using TipsMode = CueBall::TipsMode;

namespace {

constexpr float kFullTurn = 2 * kPi;
constexpr const char* kForceAnimation = "force";
constexpr const char* kAimAnimation = "sight_angle";
constexpr float kAnimationSeconds = 0.24f;
constexpr float kAnimationStep = 0.016f;
/// A gesture that ends within this many radians of the aim sets it without animation.
constexpr float kUnanimatedTurn = 0.03f;
/// The cosine of the angle within which the tutorial's aim snaps onto its guide.
constexpr float kTutorialSnap = 0.999f;
// The stroke, in seconds.
constexpr float kPushSeconds = 0.1f;
constexpr float kPauseSeconds = 0.2f;
constexpr float kDrawBackSeconds = 0.2f;

// Moves a value over 0.24 s in steps of 0.016 s, about 15 of them. With nothing to change, `done`
// is called before this returns, so callers must not count on a delay.
void animate(Node* node, const char* name, float from, float to, std::function<void(float)> apply,
             Callback done) {
    if (from == to) return notify(std::move(done));
    UiUtils::runCustomAction(node, name, std::move(apply), std::move(done), from, to, kAnimationSeconds,
                             kAnimationStep);
}

}  // namespace

GameUI* GameUI::getInstance() {
    static GameUI instance;
    return &instance;
}

void GameUI::init(GameScene* gameScene) {
    *this = GameUI();
    scene = gameScene;
    gm = scene->gm;
    table = scene->table;
    cueBall = table->cueBall;
    header = scene->header->findChild("header_content");
    basket = scene->basket;
    forceBar = scene->forceBar;
    tuning = scene->tuning;
    aimThumb = scene->aimThumb;
    shotPointBox = scene->getShotPointMsgBox();
    shotPointBtn = scene->shotPointBtn;

    table->ballStopCallback = [this] { onBallsStopped(); };
    bindAimingGestures();
    bindCollisionEvent();
}

// Resets for the table in use alone: if a new scene has already called `init`, the end of the old
// table must not wipe the new pointers.
void GameUI::forget(const Table* endingTable) {
    if (table == endingTable) *this = GameUI();
}

// A drag on the table reports its turn from where the gesture began, the tuning control from its
// last move, and a tap gives an absolute angle. Both kinds of gesture end on the current `angle`,
// which settles the aim without animation.
void GameUI::bindAimingGestures() {
    table->touchBeganCallback = tuning->onBegan = [this] { adjustSightBegan(); };
    table->touchEndedCallback = tuning->onEnded = [this] { adjustSightEnded(angle); };
    table->dragAngleCallback = [this](float turn) { adjustSightForIncOfStart(turn); };
    table->tapAngleCallback = [this](float target) { adjustSightEnded(target); };
    tuning->onMoved = [this](float turn) { adjustSightForIncOfPrev(turn); };
}

GMHelp* GameUI::tutorial() const {
    return Global::gMode == GameMode::Tutorial ? dynamic_cast<GMHelp*>(gm) : nullptr;
}

void GameUI::setForce(float value) {
    force = std::clamp(value, 0.0f, kMaxForce);
    forceBar->setForce(force);
    cueBall->cue->setForce(force);
}

// The target is clamped before `animate` compares it: at full force a request for 150 counts as no
// change.
void GameUI::setForceWithAnimation(float value, Callback done) {
    animate(
        forceBar, kForceAnimation, force, std::clamp(value, 0.0f, kMaxForce),
        [this](float step) { setForce(step); }, std::move(done));
}

void GameUI::stopForceAnimation() {
    UiUtils::stopCustomAction(forceBar, kForceAnimation);
}

// The widgets get the point in ball radii, while `shotPoint` is in metres for the cue's spin:
// (0.5, 0) becomes half a ball radius.
void GameUI::setShotPoint(Vec2 point) {
    point = Calc::limitToUnit(point);
    shotPointBox->setShotPoint(point);
    shotPointBtn->setShotPoint(point);
    shotPoint = point * toMetres(Global::poolConfig.ballRadius);
}

void GameUI::setSightAngle(float radians) {
    // `fmod` keeps the sign, so the result lies between -2 pi and 2 pi: 7 becomes about 0.72 and
    // -7 about -0.72.
    angle = std::fmod(radians, kFullTurn);
    if (GMHelp* lesson = tutorial()) {
        // The dot product of two unit directions is the cosine of the angle between them, so 0.01
        // and 2 pi - 0.01 count as close. The limit is about 2.6 degrees.
        if (Vec2::fromAngle(angle).dot(Vec2::fromAngle(lesson->targetAngle)) > kTutorialSnap) {
            angle = lesson->targetAngle;
            lesson->setForceMode();
        } else {
            lesson->updateRotateArrow();
        }
    }
    updateSight(angle);
}

float GameUI::calcAngleForPos(Vec2 position) const {
    return (position - cueBall->position()).angle();
}

void GameUI::setSightAngleWithAnimation(float radians, Callback done) {
    // Takes the shorter way round: from 0.1 to 6.2 the difference of 6.1 becomes about -0.18, so
    // the aim turns back through 0 instead of almost a full circle.
    const float shorterTurn = std::remainder(radians - angle, kFullTurn);
    animate(
        table, kAimAnimation, angle, angle + shorterTurn, [this](float step) { setSightAngle(step); },
        std::move(done));
}

void GameUI::setSightAngleForIncOfStartWithAnimation(float turn, Callback done) {
    setSightAngleWithAnimation(startAngle + turn, std::move(done));
}

void GameUI::setSightAngleForIncOfPrevWithAnimation(float turn, Callback done) {
    setSightAngleWithAnimation(angle + turn, std::move(done));
}

void GameUI::setSightAngleForPosWithAnimation(Vec2 position, Callback done) {
    setSightAngleWithAnimation(calcAngleForPos(position), std::move(done));
}

void GameUI::stopSightAngleAnimation() {
    UiUtils::stopCustomAction(table, kAimAnimation);
}

void GameUI::adjustSightBegan() {
    startAngle = angle;
    cueBall->setTipsMode(TipsMode::Turning);
}

void GameUI::adjustSightEnded(float target) {
    cueBall->setTipsMode(TipsMode::Aiming);
    if (std::abs(target - angle) > kUnanimatedTurn) {
        setSightAngleWithAnimation(target);
    } else {
        setSightAngle(target);
    }
}

Ball* GameUI::getNearestBall() const {
    return Player::getNearestBall(cueBall, table->balls);
}

void GameUI::takeAimToNearestBall() {
    const Ball* nearest = getNearestBall();
    // This bypasses `setSightAngle`, so nothing snaps to a lesson's guide.
    angle = nearest ? calcAngleForPos(nearest->position()) : random::unit() * kFullTurn;
    updateSight(angle);
}

void GameUI::setControlsEnabled(bool enabled) {
    table->setEnabled(enabled);
    tuning->setEnabled(enabled);
    forceBar->setEnabled(enabled);
    shotPointBtn->setEnabled(enabled);
}

void GameUI::setTouchEnabled(bool enabled) {
    setControlsEnabled(enabled);
    const bool inHand = enabled && Global::gs.bBallInHand;
    cueBall->setEnabled(inHand);
    // A connection can drop in mid-shot, and the cue must not come out to chase the ball.
    if (!table->bRunning) cueBall->setTipsMode(inHand ? TipsMode::InHand : TipsMode::Aiming);
}

void GameUI::setCueBallTipsMode(TipsMode mode) {
    cueBall->setTipsMode(mode);
    updateSight(angle);
}

void GameUI::resetCueBall() {
    cueBall->reset();
    if (Global::gRule == GameRule::Snooker) {
        const Player* player = gm->attackPlayer ? gm->attackPlayer : gm->localPlayer;
        PlayerAI::placeMainBall(scene, player->targetBalls);
    } else if (!Global::gs.bBreak) {
        table->setBallPosNoOverlap(cueBall, table->ballLayer->size().center());
    }
}

void GameUI::resetTable() {
    table->reset();
    // Needs the balls back in place, since it aims by their positions.
    takeAimToNearestBall();
    setForce(0);
    setShotPoint({});
}

void GameUI::shootBall() {
    if (force <= 0) return;
    cueBall->setTipsMode(TipsMode::Aiming);
    aimThumb->setTexture({});
    if (GMHelp* lesson = tutorial()) lesson->hideAllExt();
    Player* human = gm->getHuman();
    if (human && human == Global::gs.shooter) human->attackFinished();
    fixCollision();

    cueBall->setEnabled(false);
    setControlsEnabled(false);
    if (!shotPointBox->bClosed) shotPointBox->close();

    // Runs at the hit, after the push, and reads force, angle and spin only then. They must keep
    // their values until that moment, which is one reason to lock the controls first.
    const auto hit = [this] {
        cueBall->bCueFollows = false;
        table->shootBall(force, angle, cueBall->cue->getShotVecAddition(shotPoint));
    };
    const auto end = [this] { cueBall->bCueFollows = true; };
    cueBall->cue->runShotAction(hit, end, kPushSeconds, kPauseSeconds, kDrawBackSeconds);
}

void GameUI::cancelShot() {
    stopSightAngleAnimation();
    stopForceAnimation();
    // The first call completes a stroke that has hit the ball, the second drops one that has not.
    // A dropped stroke runs no callbacks, so `bCueFollows` is set back by hand.
    cueBall->cue->finishShotAction();
    cueBall->cue->stopShotAction();
    cueBall->bCueFollows = true;
    setForce(0);
}

void GameUI::onBallsStopped() {
    // After a very soft shot the cue is still leaving, and would refuse the next stroke.
    cueBall->cue->finishShotAction();
    // Cleared before `juge`, so that nothing it sets up for the next turn is overwritten.
    setForce(0);
    setShotPoint({});
    Global::gs.bBallInHand = false;
    gm->juge();
}
