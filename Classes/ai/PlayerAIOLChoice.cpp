// How the online opponent weighs the shots that are on, picks one and spoils it.

#include "Classes/ai/Personality.h"
#include "Classes/ai/PlayerAIOL.h"
#include "Classes/ai/ShotMath.h"
#include "Classes/rules/GameScene.h"
#include "Classes/rules/Racks.h"
#include "Classes/state/Global.h"
#include "Classes/table/CueBall.h"
#include "Classes/table/GameState.h"
#include "Classes/table/Table.h"
#include "engine/core/Random.h"

using namespace engine;
using namespace ShotMath;

namespace {

// Stands in for the weighted sum when a kind's factor is 0. Multiplying out would give 0, which
// beats a real shot with a negative sum.
constexpr float kWorthless = -10;

bool isPot(const GoodShot& shot) {
    return shot.kind == ShotKind::Direct || shot.kind == ShotKind::Combination;
}

/// Pixels from the cue ball to the aim point.
float cueBallTravel(const GoodShot& shot) {
    // The two points are in different units: cueBallPos is in pixels and aimPoint in metres, so
    // the aim point is converted first.
    return shot.cueBallPos.distanceTo(toPixels(shot.aimPoint));
}

// --- The terms of a shot's value, each before its weight

/// Scales a term only where it counts against the shot.
float scaleLoss(float term, float factor) {
    return term < 0 ? term * factor : term;
}

// The factor multiplies the whole sum, so it shrinks losses as well as gains. A sum of -50 stays
// -50 for a direct shot but becomes -20 for a combination.
float kindFactor(ShotKind kind) {
    switch (kind) {
        case ShotKind::Direct: return 1;
        case ShotKind::Combination: return 0.4f;
        case ShotKind::Touch: return 0.2f;
        case ShotKind::Cushion: return 0.05f;
        default: return 0;
    }
}

float shortness(const GoodShot& shot) {
    const float diagonal = Global::poolConfig.tableSize.at(1, 1).length();
    // The term is 1 at no distance and 0 at a quarter of the table's diagonal. At half the
    // diagonal it is -1, which scaleLoss softens to -0.2.
    return scaleLoss(1 - 4 * toPixels(shot.distance) / diagonal, 0.2f);
}

float fullness(const GoodShot& shot) {
    // A cut of -1 is the fullest hit and gives 1, and -0.3 gives 0. A cut of 0 gives about -0.43,
    // which is sharpened to about -0.51.
    return scaleLoss((-shot.cut - 0.3f) / 0.7f, 1.2f);
}

/// A ball near either cushion of its corner is guided in.
float cornerPosition(const GoodShot& shot) {
    const Size size = Global::poolConfig.tableSize;
    const Vec2 ball = shot.objectBall->position();
    const Vec2 outwards = Calc::getPocketDirection(shot.pocket);
    // The sign of each direction component tells which cushion belongs to the pocket: a negative x
    // means the left one, so the gap is ball.x itself.
    const float toCushion = std::min(outwards.x < 0 ? ball.x : size.width - ball.x,
                                     outwards.y < 0 ? ball.y : size.height - ball.y);
    const float term = scaleLoss(1 - 4 * toCushion / size.height, 0.3f);
    // Combinations keep a tenth of the term either way. A cushion shot has just its gain cut, so a
    // badly placed ball still counts in full against it.
    const bool isIndirect =
        shot.kind == ShotKind::Combination || (shot.kind == ShotKind::Cushion && term > 0);
    return isIndirect ? term * 0.1f : term;
}

/// A middle pocket is widest from straight ahead.
float middlePocketAngle(const GoodShot& shot) {
    const Vec2 pocket = PlayerAI::_pocket[shot.pocket];
    // The two middle pockets' numbers add up to kPocketCount - 1, which gives the one across the
    // table. The line between them is the straight approach.
    const Vec2 opposite = PlayerAI::_pocket[Calc::kPocketCount - 1 - shot.pocket];
    const float slant = Calc::signedAngle(opposite - pocket, shot.objectBall->getBodyPosition() - pocket);
    return 0.5f * std::cos(std::min(4.5f * slant, kPi)) - 0.5f * (shot.cut + 0.5f);
}

float positionValue(const GoodShot& shot, const Personality::Weights& weights) {
    // This must come before the terms below: both read objectBall, and middlePocketAngle uses the
    // pocket as an index into _pocket.
    if (!shot.objectBall || shot.pocket == GoodShot::kNoPocket) return 0;
    return Calc::isSidePocket(shot.pocket) ? weights.middlePocketAngle * middlePocketAngle(shot)
                                           : weights.cornerPosition * cornerPosition(shot);
}

float ballValue(const GoodShot& shot, float weight) {
    if (!shot.objectBall || !isPot(shot)) return 0;
    const BallNum number = shot.objectBall->number;
    // A red adds nothing and a ball numbered six higher adds the full weight. The cast comes
    // before the division, so the steps between are not lost to integer division.
    if (Global::gRule == GameRule::Snooker) return static_cast<float>(number - kRedNum) / 6 * weight;
    return Global::gRule == GameRule::Ball9 && number == kNineBallNum ? 30 + 6 * weight : 0;
}

/// Mostly the first of the sorted shots, and ever more rarely each next one that is nearly as good.
const GoodShot& pickNearBest(const std::vector<GoodShot>& sorted) {
    constexpr float kChanceOfNext = 0.3f;
    constexpr float kNearlyAsGood = 40;
    // One draw is held against the shrinking chances 0.3, 0.09 and 0.027. A draw of 0.05 passes
    // the first two and lands on the third shot, if the values allow it. The list must not be
    // empty.
    const float draw = random::libcUnit();
    std::size_t pick = 0;
    for (float chance = kChanceOfNext; draw < chance && pick + 1 < sorted.size(); chance *= kChanceOfNext) {
        // Each candidate is measured against the best shot, not its neighbour. With values 90, 60
        // and 45 the walk stops at the second, since 45 lies 45 below the top.
        if (sorted.front().value - sorted[pick + 1].value >= kNearlyAsGood) break;
        ++pick;
    }
    return sorted[pick];
}

// --- Force and error

float baseForce(const GoodShot& shot, const Personality& personality) {
    // A thinner cut passes on less speed, so force grows as the cut nears 0: 300 pixels at a cut
    // of -0.5 gives 20. Cuts of 0 and above are handled first, which also avoids dividing by zero.
    if (isPot(shot)) return shot.cut >= 0 ? kMaxForce : toPixels(shot.distance) / 30 / -shot.cut;
    const bool offCushion = shot.kind == ShotKind::Cushion;
    const float chanceOfFirm = offCushion ? personality.forceBias / 2 : personality.forceBias;
    // The comparison includes equality, so a forceBias of 0 gives kMinForce even on a draw of 0.
    if (chanceOfFirm <= random::libcUnit()) return kMinForce;
    return offCushion ? 50 : 80;
}

/// 1 for nothing of `full`, falling to 0.
float lackOf(const CryptoNum& amount, float full) {
    // With a full amount of 5000, 1250 gives 0.75. Amounts beyond full would turn negative and
    // reverse the error they scale, hence the floor at 0.
    return std::max(0.0f, 1 - static_cast<float>(amount.get()) / full);
}

// missAngle and makeNoise share this test, so the size of the turn and the point it turns about
// are chosen on the same condition.
bool hasBothBalls(const GoodShot& shot) {
    return shot.objectBall && shot.firstBall;
}

/// The turn, in radians, that about makes the shot miss.
float missAngle(const GoodShot& shot) {
    // The first form divides metres by metres, the second pixels by pixels. Without both balls, a
    // run of 500 pixels gives about 0.01 radians.
    const float angle = hasBothBalls(shot) ? std::atan2(3 * trueRadius(), shot.distance)
                                           : std::atan2(5.0f, cueBallTravel(shot));
    if (shot.kind == ShotKind::Combination) return 2 * angle;
    return shot.kind == ShotKind::Cushion ? 7 * angle : angle;
}

}  // namespace

GoodShot PlayerAIOL::aim() {
    gatherCandidates();
    const Vec2 position = cueBall()->position();
    // Stamps the cue ball's present position on the candidates. During a trial placement that is
    // the trial spot, so a shot still knows its origin after the ball is put back.
    for (GoodShot& candidate : _directShots) candidate.cueBallPos = position;
    clacValue(_directShots);
    sortByValue(_directShots);

    // The pick is copied, so the force and spin added below do not reach the entry in
    // _directShots. The fallback was not in the list, which is why the position is set again
    // afterwards.
    GoodShot shot = _directShots.empty() ? killSelf() : pickNearBest(_directShots);
    shot.cueBallPos = position;
    makeForceAndShotPoint(&shot);
    return shot;
}

// Whatever is found ends up in _directShots, the one list aim() reads. Combinations compete with
// direct pots there, while touches and then cushion shots are tried just when the list is still
// empty.
void PlayerAIOL::gatherCandidates() {
    clearGoodShot();
    directAim();
    if (mayPlayCombinations()) {
        combination();
        // The three-ball search is a last resort among the pots, run when neither simpler search
        // found one.
        if (_directShots.empty() && _comboShots.empty()) combination3();
        _directShots.insert(_directShots.end(), _comboShots.begin(), _comboShots.end());
    }
    if (_directShots.empty()) {
        touch();
        _directShots = _touchShots;
    }
    if (_directShots.empty()) {
        reflectToTouch();
        _directShots = _cushionShots;
    }
}

void PlayerAIOL::clacValue(GoodShot& shot) {
    const Personality::Weights& weights = Personality::ofOpponent().weights;
    const float factor = kindFactor(shot.kind);
    shot.value = factor == 0
                     ? kWorthless
                     : factor * (weights.shortness * shortness(shot) + positionValue(shot, weights) +
                                 weights.fullness * fullness(shot) + ballValue(shot, weights.ballBonus));
}

void PlayerAIOL::clacValue(std::vector<GoodShot>& shots) {
    for (GoodShot& shot : shots) clacValue(shot);
}

void PlayerAIOL::sortByValue(std::vector<GoodShot>& shots) {
    // Descending, so the front is the best. pickNearBest and the search for a placing spot both
    // rely on that.
    std::ranges::sort(shots, std::greater{}, &GoodShot::value);
}

void PlayerAIOL::sortArray(double from, double to, double* out, int count) {
    // The midpoint serves as the centre: a range from 2 to 6 is spread around 4.
    spreadAround((from + to) / 2, from, to, out, count);
}

void PlayerAIOL::makeForceAndShotPoint(GoodShot* shot) {
    const Personality& personality = Personality::ofOpponent();
    const float travel = cueBallTravel(*shot);
    // The run to the aim point adds to the base force, 10 for 400 pixels. The clamped result is
    // stored before stunSpin reads it below.
    shot->force = clampForce(baseForce(*shot, personality) + travel / 40);
    // Cushion shots leave here with their force set and their shotPoint untouched.
    if (shot->kind == ShotKind::Cushion) return;

    const float draw = random::libcUnit();
    // The threshold itself wavers: a spinChance of 0.5 with a randomness of 0.2 puts it between
    // 0.3 and 0.7.
    if (personality.spinChance + personality.randomness * signedUnit() > draw) {
        shot->shotPoint = {strayEnglish(), std::max(stunSpin(shot->force, travel), -1.0f)};
    }
}

void PlayerAIOL::reviseReflect(GoodShot* shot) {
    constexpr float kLargestTurn = 0.03f;
    if (shot->kind != ShotKind::Cushion || Global::gs.bBreak) return;

    const Size size = Global::poolConfig.tableSize;
    const std::array corners{size.at(0, 0), size.at(1, 0), size.at(1, 1), size.at(0, 1)};
    const Vec2 direction = (toPixels(shot->aimPoint) - shot->cueBallPos).normalized();
    std::optional<float> nearest;
    Vec2 along;
    // Finds the cushion the cue ball reaches first by testing the four sides, each running from
    // one corner to the next. If none is met, the aim stays as it was.
    for (std::size_t side = 0; side < corners.size(); ++side) {
        const Vec2 from = corners[side];
        const Vec2 to = corners[(side + 1) % corners.size()];
        float travel = 0;
        if (!Calc::circleLine(&travel, shot->cueBallPos, Global::poolConfig.ballRadius, direction, from, to))
            continue;
        if (nearest && travel >= *nearest) continue;
        nearest = travel;
        along = from - to;
    }
    if (!nearest) return;

    // Square to the cushion this is 0 and along it 1. At 45 degrees it is 0.5, which turns the aim
    // by 0.015 radians.
    const float flatness = std::abs(2 * std::abs(Calc::signedAngle(direction, along)) / kPi - 1);
    // The sign follows which way the cue ball runs along the cushion, so mirrored approaches are
    // turned in opposite directions.
    const float turn = flatness * (direction.dot(along) > 0 ? -kLargestTurn : kLargestTurn);
    shot->aimPoint = rotateAbout(shot->aimPoint, toMetres(shot->cueBallPos), turn);
}

// Turns the aim point by a random error and then shifts the force. A difficulty of 100 or more
// removes the random part of both, but the forceBias shift remains.
void PlayerAIOL::makeNoise(GoodShot* shot) {
    constexpr int kMaxDraws = 201;
    const EncryptedPlayerInfo& record = Global::opponentInfo;
    const Personality& personality = Personality::ofOpponent();
    const float inexperience = lackOf(record.exp, 5000);
    const float leniency = lackOf(record.difficulty, 100);

    // With no experience, a precision of 0.6 gives 0.2, a shot value of 50 adds 0.15 and a
    // randomness of 0.5 adds 0.1: 0.45 in all.
    const float shakiness = 0.5f * (1 - personality.aimPrecision) * inexperience +
                            0.3f * (1 - shot->value / 100) + 0.2f * personality.randomness;
    const float reach = shakiness * leniency * missAngle(*shot) / (record.lineFlag.get() != 0 ? 2.0f : 1.0f);
    const Vec2 pivot = hasBothBalls(*shot) ? shot->firstBall->getBodyPosition() : toMetres(shot->cueBallPos);
    // Each draw turns the original point. Turning the last result instead would let the errors add
    // up.
    const Vec2 intended = shot->aimPoint;
    // A person misses pots, but sees when the line points at the wrong ball.
    for (int draw = 0; draw < kMaxDraws; ++draw) {
        shot->aimPoint = rotateAbout(intended, pivot, reach * signedUnit());
        const Ball* met = getContactBall(shot->cueBallPos, toPixels(shot->aimPoint));
        // Meeting nothing is accepted as an ordinary miss. If all draws meet a wrong ball, the
        // last one stands.
        if (!met || !shot->firstBall || met->number == shot->firstBall->number) break;
    }

    const float habit = personality.forceNoise * signedUnit();
    const float whim = personality.randomness * signedUnit();
    // The random factors are multiplied together, so large slips are rare and most stay near zero.
    const float slip = inexperience * leniency * signedUnit() * (habit + whim);
    shot->force = clampForce(shot->force + 40 * (personality.forceBias + slip));
}

Ball* PlayerAIOL::getContactBall(Vec2 from, Vec2 to) {
    // `to` gives just the direction, so a ball beyond it counts too. Both points are in pixels,
    // and the result is null when no ball is in the way.
    const Vec2 direction = (to - from).normalized();
    Contact first;
    for (Ball* ball : game->table->balls) {
        if (!isLiveObject(ball)) continue;
        first.keepNearer(ball,
                         travelToContact(from, direction, ball->position(), Global::poolConfig.ballRadius));
    }
    return first.ball;
}

bool PlayerAIOL::isCollision(Vec2 from, Vec2 to, Ball* ball) {
    return getContactBall(from, to) == ball;
}

bool PlayerAIOL::isCollision(Vec2 from, float angle, const std::vector<Ball*>& balls) {
    // A point one unit along the angle is enough, since the distance to it plays no part.
    return isCollision(from, from + Vec2::fromAngle(angle), balls);
}

bool PlayerAIOL::isCollision(Vec2 from, Vec2 to, const std::vector<Ball*>& balls) {
    return std::ranges::find(balls, getContactBall(from, to)) != balls.end();
}

float PlayerAIOL::getAngleByDestPos(Vec2 dest) {
    return (dest - cueBall()->position()).angle();
}
