// The search of a turn, and its pots: direct ones and combinations.

#include "Classes/ai/PlayerAI.h"
#include "Classes/ai/ShotMath.h"
#include "Classes/rules/GameScene.h"
#include "Classes/state/Global.h"
#include "Classes/table/CueBall.h"
#include "Classes/table/Table.h"
#include "engine/core/Random.h"

using namespace engine;
using namespace ShotMath;

namespace {

// Each pocket window is sampled at this many directions, and the first one that passes the checks
// is used.
constexpr int kDirectionsPerPot = 10;
/// About 85 degrees: a thinner cut is not tried.
constexpr float kThinnestCut = -0.08f;
/// A direct pot that is both longer and thinner than these is played only when nothing else is found.
constexpr float kShortPot = toMetres(300.0f);
// About 66 degrees. Cuts are negative cosines: -1 is a full hit and values near 0 are grazes, so a
// smaller cut is a fuller one.
constexpr float kComfortableCut = -0.4f;

// The cosine of the angle at the ghost point between the way back to the striker and the way
// onward. With the striker at (0, 0), the ghost at (1, 0) and onward at (2, 0), the directions
// oppose and give -1.
float cutAt(Vec2 ghost, Vec2 striker, Vec2 onward) {
    return (striker - ghost).normalized().dot((onward - ghost).normalized());
}

/// The two legs of a shot: the striker's to the ghost point, then the object ball's to its goal.
struct Path {
    const Ball& striker;
    Vec2 ghost;
    const Ball& object;
    Vec2 goal;
    /// The direction that tells the balls ahead of the object ball from those beside the striker's leg.
    Vec2 onward;
};

// Each ball is measured against one leg only, chosen by its side of the object ball along
// `onward`. Balls behind the striker are passed over, and a gap of exactly two radii is still
// clear.
bool isClear(const Path& path, const std::vector<Ball*>& balls, const Ball* ignore, float radius) {
    const Vec2 start = path.striker.getBodyPosition();
    const Vec2 object = path.object.getBodyPosition();
    const Vec2 approach = path.ghost - start;
    for (const Ball* ball : balls) {
        if (!ball->bOnTable || ball == &path.striker || ball == &path.object || ball == ignore) continue;
        const Vec2 centre = ball->getBodyPosition();
        if ((centre - start).dot(approach) <= 0) continue;
        const bool isAhead = (centre - object).dot(path.onward) > 0;
        const float gap = isAhead ? Calc::posSegment(centre, object, path.goal)
                                  : Calc::posSegment(centre, path.ghost, start);
        if (gap < 2 * radius) return false;
    }
    return true;
}

// Solves for the step along `direction` that ends on the mouth line, which must not be parallel to
// it. From (0, 0) along (0, 2) to a mouth from (-1, 4) to (1, 4), the step is -8 / -4 = 2, giving
// (0, 4).
Vec2 crossingOfMouthLine(Vec2 from, Vec2 direction, Vec2 mouthStart, Vec2 mouthEnd) {
    const Vec2 across = mouthEnd - mouthStart;
    return from + direction * ((mouthStart - from).cross(across) / direction.cross(across));
}

void describe(GoodShot* shot, Vec2 ghost, float cut, float distance) {
    if (!shot) return;
    shot->aimPoint = ghost;
    shot->cut = cut;
    shot->distance = distance;
}

GoodShot asPot(GoodShot shot, ShotKind kind, Ball* first, Ball* potted, int pocket) {
    shot.kind = kind;
    shot.firstBall = first;
    shot.objectBall = potted;
    shot.pocket = pocket;
    return shot;
}

}  // namespace

// Whether a search succeeded is read from its list, not from the shot it returns, so the lists
// must start empty. Being short or comfortable is enough for the direct pot to be played at once:
// at 400 pixels with a cut of -0.3 it waits, at 200 pixels it does not.
GoodShot PlayerAI::aim() {
    clearGoodShot();
    const GoodShot direct = directAim();
    if (!_directShots.empty() && (direct.distance <= kShortPot || direct.cut <= kComfortableCut))
        return direct;

    if (mayPlayCombinations()) {
        if (GoodShot shot = combination(); !_comboShots.empty()) return shot;
        if (GoodShot shot = combination3(); !_comboShots.empty()) return shot;
    }
    if (GoodShot shot = touch(); !_touchShots.empty()) return shot;
    if (GoodShot shot = reflectToTouch(); !_cushionShots.empty()) return shot;
    return _directShots.empty() ? fallbackShot() : direct;
}

GoodShot PlayerAI::fallbackShot() {
    GoodShot shot;
    shot.distance = kUnknownDistance;
    if (const auto target = std::ranges::find_if(targetBalls, isLiveObject); target != targetBalls.end()) {
        shot.aimPoint = (*target)->getBodyPosition();
        return shot;
    }
    const Vec2 heading{static_cast<float>(random::integer(0, 1)), static_cast<float>(random::integer(0, 1))};
    shot.aimPoint = cueBall()->getBodyPosition() + heading.normalized() * toMetres(1000.0f);
    return shot;
}

// Visits at most one pot for each pair of ball and pocket. The striker may itself be in `objects`
// and is skipped. The pots come marked as direct, and the combinations mark them anew.
template <class Visit>
void PlayerAI::forEachPot(const Ball& striker, const std::vector<Ball*>& objects, Visit visit) {
    for (Ball* object : objects) {
        if (object == &striker || !isLiveObject(object)) continue;
        for (int pocket = 0; pocket < Calc::kPocketCount; ++pocket) {
            GoodShot pot;
            if (canShot(striker, *object, _pocketMouth[pocket].from, _pocketMouth[pocket].to, &pot,
                        nullptr)) {
                visit(asPot(pot, ShotKind::Direct, object, object, pocket));
            }
        }
    }
}

GoodShot PlayerAI::directAim() {
    forEachPot(*cueBall(), targetBalls, [this](const GoodShot& pot) { _directShots.push_back(pot); });
    return fullestHit(_directShots);
}

// In nine-ball a legal first contact may send any ball down, so the whole table counts; elsewhere
// only the player's own targets do.
const std::vector<Ball*>& PlayerAI::pottableBalls() const {
    return Global::gRule == GameRule::Ball9 ? game->table->balls : targetBalls;
}

// Works backwards from the pocket: with `first` as striker, the aim point of its pot is the place
// the cue ball must send it to. The potted ball is ignored on that way, since `first` is meant to
// hit it.
GoodShot PlayerAI::combination() {
    for (Ball* first : targetBalls) {
        if (!isLiveObject(first)) continue;
        forEachPot(*first, pottableBalls(), [this, first](const GoodShot& pot) {
            GoodShot lead;
            if (!canShot(*cueBall(), *first, pot.aimPoint, &lead, false, pot.objectBall)) return;
            lead.distance = 2 * lead.distance + pot.distance;
            // The product of two negative cuts is positive, so it is negated to keep smaller
            // meaning fuller: -0.9 and -0.8 give -0.72. With three cuts the sign comes out right
            // by itself.
            lead.cut = -(lead.cut * pot.cut);
            _comboShots.push_back(asPot(lead, ShotKind::Combination, first, pot.objectBall, pot.pocket));
        });
    }
    return fullestHit(_comboShots);
}

GoodShot PlayerAI::combination3() {
    for (Ball* middle : game->table->balls) {
        if (!isLiveObject(middle)) continue;
        forEachPot(*middle, pottableBalls(),
                   [this, middle](const GoodShot& pot) { addThreeBallChains(middle, pot); });
    }
    return fullestHit(_comboShots);
}

// Extends a pot by `middle` two steps back: `relay` brings `first` to where `middle` must be
// struck, and `lead` brings the cue ball to where `first` must be struck. The three object balls
// must be different.
void PlayerAI::addThreeBallChains(Ball* middle, const GoodShot& pot) {
    for (Ball* first : targetBalls) {
        if (first == middle || first == pot.objectBall || !isLiveObject(first)) continue;
        GoodShot relay;
        if (!canShot(*first, *middle, pot.aimPoint, &relay, false, pot.objectBall)) continue;
        GoodShot lead;
        if (!canShot(*cueBall(), *first, relay.aimPoint, &lead, false, middle)) continue;
        lead.distance = 2 * lead.distance + 1.3f * relay.distance + 0.8f * pot.distance;
        lead.cut = lead.cut * relay.cut * pot.cut;
        _comboShots.push_back(asPot(lead, ShotKind::Combination, first, pot.objectBall, pot.pocket));
    }
}

// Looks for a turn of the full-hit line that sends the object ball through the mouth. `shot` is
// written only on success.
bool PlayerAI::canShot(const Ball& striker, const Ball& object, Vec2 mouthStart, Vec2 mouthEnd,
                       GoodShot* shot, Ball* ignore) {
    const Vec2 start = striker.getBodyPosition();
    const Vec2 centre = object.getBodyPosition();
    double low = 0;
    double high = 0;
    if (!Calc::goal(&low, &high, start, _ballRadius, centre, _ballRadius, mouthStart, mouthEnd)) return false;

    std::array<double, kDirectionsPerPot> turns{};
    sortArray(low, high, turns.data(), kDirectionsPerPot);
    // Between touching balls the ghost point would be where the striker already is.
    const bool touching = start.distanceTo(centre) <= 2 * _ballRadius;
    // For touching balls the ghost point is one radius from the object ball instead of two, so it
    // still lies ahead of the striker and gives a direction to aim in.
    const Vec2 fullHit = (start - centre).normalized() * (touching ? _ballRadius : 2 * _ballRadius);

    for (const double turn : turns) {
        const Vec2 ghost = centre + Calc::rotate(fullHit, turn);
        if (!_innerArea.contains(ghost)) continue;
        const float cut = cutAt(ghost, start, centre);
        if (!(cut < kThinnestCut)) continue;  // Written so that a window that is not a number fails too.

        // The object ball leaves along the line from the ghost point through its own centre.
        const Vec2 goal = crossingOfMouthLine(centre, centre - ghost, mouthStart, mouthEnd);
        if (!isClear({striker, ghost, object, goal, centre - ghost}, game->table->balls, ignore, _ballRadius))
            continue;
        if (&striker == cueBall() && cueBallWouldDrop(start, ghost, centre)) continue;
        describe(shot, ghost, cut, centre.distanceTo(goal));
        return true;
    }
    return false;
}

// Follows the cue ball's straight way off the ghost point into each mouth. Force plays no part, so
// a soft shot is refused like a hard one.
bool PlayerAI::cueBallWouldDrop(Vec2 striker, Vec2 ghost, Vec2 object) const {
    const Vec2 deflection = -Calc::getNormal(ghost, object, striker);
    return std::ranges::any_of(_pocketMouth, [&](const Calc::Mouth& mouth) {
        return Calc::isGoal(ghost, _ballRadius, deflection, mouth.from, mouth.to);
    });
}

// Sends the object ball to a point instead of through a mouth, so there is just one ghost point:
// two radii behind the ball, seen from the target.
bool PlayerAI::canShot(GameScene* scene, const Ball& striker, const Ball& object, Vec2 target, GoodShot* shot,
                       bool near, Ball* ignore) {
    const float radius = searchRadius();
    const Vec2 centre = object.getBodyPosition();
    const float distance = centre.distanceTo(target);

    Vec2 ghost = (centre + target) / 2;
    float cut = -1;
    // With `near` set, a ball in the jaws is aimed at halfway to the target and counts as a full
    // hit, without the checks of cut and area.
    if (!near || distance >= kAtPocketRadii * radius) {
        ghost = centre + (centre - target).normalized() * (2 * radius);
        cut = cutAt(ghost, striker.getBodyPosition(), target);
        if (!aimingArea().contains(ghost) || cut >= kThinnestCut) return false;
    }
    if (!isClear({striker, ghost, object, target, target - centre}, scene->table->balls, ignore, radius))
        return false;
    describe(shot, ghost, cut, distance);
    return true;
}

bool PlayerAI::canShot(const Ball& striker, const Ball& object, Vec2 target, GoodShot* shot, bool near,
                       Ball* ignore) {
    return canShot(game, striker, object, target, shot, near, ignore);
}
