/*
 * Plays a computer turn from the choice of a shot to the strike. Planning places the cue ball if
 * it is in hand, searches for a shot, and then derives force and spin from the cut and distance
 * that the search filled in; the aiming error comes last, so it leaves both figures alone. The
 * strike hangs on a chain of animations that hold only a weak pointer to the shot, which lets
 * `clear` abandon the turn at any point.
 */
#include "Classes/ai/PlayerAI.h"

#include "Classes/ai/ShotMath.h"
#include "Classes/rules/GameScene.h"
#include "Classes/rules/Racks.h"
#include "Classes/state/Global.h"
#include "Classes/table/Cue.h"
#include "Classes/table/GameState.h"
#include "Classes/table/GameUI.h"
#include "Classes/table/Table.h"
#include "engine/core/Random.h"

using namespace engine;
using namespace ShotMath;

namespace {

constexpr float kStraightCut = -0.99f;
constexpr float kHalfBallCut = -0.7f;
constexpr float kThinCut = -0.3f;
/// The follow that keeps the cue ball true off a cushion.
constexpr Vec2 kCushionShotPoint{0, 0.42f};

// Nearly full and very thin hits get full force, and so does the empty shot with its cut of 0.
// Between them the distance decides: a cut of -0.8 over 600 pixels gives 600 / 30 + 30 = 50, while
// a cut of -0.5 over 200 pixels gives 50 + 40 = 90.
float forceFor(const GoodShot& shot) {
    if (shot.cut < kStraightCut || shot.cut > kThinCut) return kMaxForce;
    const float pixels = toPixels(shot.distance);
    return clampForce(shot.cut < kHalfBallCut ? pixels / 30 + 30 : (shot.cut + 1) * 100 + pixels / 5);
}

float aimErrorDegrees(AILevel level) {
    switch (level) {
        case AILevel::Easy: return 0.3f;
        case AILevel::Medium: return 0.15f;
        default: return 0;
    }
}

}  // namespace

PlayerAI::PlayerAI(GameScene* scene)
    : Player(scene),
      _ballRadius(searchRadius()),
      _innerArea(aimingArea()),
      _cushionArea(playAreaInside(Global::poolConfig.ballRadius)) {
    const auto [width, height] = Global::poolConfig.tableSize;
    const float r = Global::poolConfig.ballRadius;
    // The corner targets lie one ball radius in from both edges, the middle ones on the edge
    // itself. The array is static, so each new player refills it in pixels; converting it without
    // the refill would shrink it again.
    _pocket = {{{r, r},
                {width / 2, 0},
                {width - r, r},
                {r, height - r},
                {width / 2, height},
                {width - r, height - r}}};
    for (Vec2& point : _pocket) point = toMetres(point);

    Calc::getPocketPos(_pocketMouth);
    for (Calc::Mouth& mouth : _pocketMouth) mouth = {toMetres(mouth.from), toMetres(mouth.to)};
}

PlayerType PlayerAI::getPlayerType() const {
    return PlayerType::Computer;
}

void PlayerAI::attack() {
    takeCue(0, 0);
    playing_ = std::make_shared<GoodShot>(planShot());
    makeNoise(playing_.get());
    // Before the animations, which finish at once when they have nothing to move.
    Player::attack();
    // Only the candidates go; the shot in play is a copy of its own in `playing_`.
    clearGoodShot();

    const std::weak_ptr<GoodShot> turn = playing_;
    const auto strike = [this, turn] {
        // Must come before any use of `this`: the shot also expires when the player is destroyed.
        if (turn.expired()) return;
        GameUI::getInstance()->shootBall();
        attackFinished();
    };
    GameUI::getInstance()->setSightAngleForPosWithAnimation(toPixels(playing_->aimPoint), [turn, strike] {
        const auto shot = turn.lock();
        if (!shot) return;
        GameUI::getInstance()->setShotPoint(shot->shotPoint);
        GameUI::getInstance()->setForceWithAnimation(shot->force, strike);
    });
}

void PlayerAI::clear() {
    Player::clear();
    clearGoodShot();
    playing_.reset();
}

// The order matters: the searches start from where the cue ball lies, so it has to be placed
// first, and force and spin need the finished shot.
GoodShot PlayerAI::planShot() {
    if (Global::gs.bBallInHand) placeMainBall();
    GoodShot shot = aim();
    shot.cueBallPos = cueBall()->position();
    makeForceAndShotPoint(&shot);
    return shot;
}

void PlayerAI::makeForceAndShotPoint(GoodShot* shot) {
    shot->force = forceFor(*shot);
    const float travel = cueBall()->position().distanceTo(toPixels(shot->aimPoint));
    // Force 50 over 500 pixels gives a backspin of -0.3 - 0.1 = -0.4. Force 10 over 1000 pixels
    // gives -1.7, which lies outside the unit disc and is scaled back to its rim below.
    Vec2 point{strayEnglish(), stunSpin(shot->force, travel)};
    if (shot->kind == ShotKind::Cushion) point = kCushionShotPoint;
    shot->shotPoint = point.length() > 1 ? point.normalized() : point;
}

void PlayerAI::makeNoise(GoodShot* shot) {
    if (Global::aiLevel == AILevel::Hard) return;
    const float error = toRadians(aimErrorDegrees(Global::aiLevel) * signedUnit());
    // Turning about the cue ball makes the miss grow with the distance: 0.3 degrees is about 5
    // pixels off after 1000.
    shot->aimPoint = rotateAbout(shot->aimPoint, cueBall()->getBodyPosition(), error);
}

void PlayerAI::sortArray(double from, double to, double* out, int count) {
    spreadAround(0, from, to, out, count);
}

void PlayerAI::clearGoodShot() {
    _directShots.clear();
    _comboShots.clear();
    _touchShots.clear();
    _cushionShots.clear();
}

CueBall* PlayerAI::cueBall() const {
    return game->table->cueBall;
}

void PlayerAI::takeCue(int cueId, int longSightLength) {
    cueBall()->cue->setCueId(cueId);
    cueBall()->cue->aimingLineAddition = longSightLength;
    GameUI::getInstance()->takeAimToNearestBall();
    GameUI::getInstance()->setTouchEnabled(false);
}

bool PlayerAI::mayPlayCombinations() const {
    // Only the first target is looked at, so it has to stand for the whole list.
    return Global::gRule != GameRule::Snooker || targetBalls.empty() ||
           targetBalls.front()->number == kRedNum;
}

float PlayerAI::strayEnglish() {
    return signedUnit() / 20;
}

float PlayerAI::stunSpin(float force, float travelPixels) {
    return -15 / force - travelPixels / 5000;
}

void PlayerAI::spreadAround(double favourite, double from, double to, double* out, int count) {
    const auto offCentre = [favourite](double value) { return std::abs(value - favourite); };
    // A single sample has no gap; counting one avoids a division by zero and yields `from`.
    const int gaps = std::max(count - 1, 1);
    // An insertion sort is stable and allocates nothing. Weighing both ends keeps mirrored samples exactly
    // tied.
    for (int i = 0; i < count; ++i) {
        out[i] = (from * (gaps - i) + to * i) / gaps;
        // Moves the new value behind those that are as near or nearer. From -1 to 1 with five
        // samples around 0 the result is 0, -0.5, 0.5, -1, 1.
        std::rotate(std::ranges::upper_bound(out, out + i, offCentre(out[i]), {}, offCentre), out + i,
                    out + i + 1);
    }
}
