// What is left when no pot is on: touching a target ball, straight or off the cushions, and the last resorts.

#include "Classes/ai/PlayerAI.h"
#include "Classes/ai/ShotMath.h"
#include "Classes/rules/GameScene.h"
#include "Classes/table/CueBall.h"
#include "Classes/table/Table.h"

using namespace engine;
using namespace ShotMath;

namespace {

// Bounds the recursion of avoidBlock: counted from a depth of 0, at most seven directions are
// tried.
constexpr int kMaxTurns = 6;
// Every cushion shot gets this same cut, so the choice among them rests on distance.
constexpr float kCushionShotCut = -0.4f;
constexpr std::array kMirrorSides{-1, 0, 1};

// Returns the first blocker in list order, which need not be the nearest. Balls behind the
// striker, or past the target along the line of contact, do not count.
const Ball* firstBlocker(const std::vector<Ball*>& balls, const Ball& striker, Vec2 contact,
                         const Ball& target) {
    const Vec2 start = striker.getBodyPosition();
    const Vec2 goal = target.getBodyPosition();
    const float clearance = 2 * searchRadius();
    for (const Ball* ball : balls) {
        if (!ball->bOnTable || ball == &striker || ball == &target) continue;
        const Vec2 centre = ball->getBodyPosition();
        const bool isBehind = (centre - start).dot(contact - start) <= 0;
        const bool isBeyond = (centre - goal).dot(goal - contact) > 0;
        if (!isBehind && !isBeyond && Calc::posSegment(centre, contact, start) < clearance) return ball;
    }
    return nullptr;
}

// Reflects about the low edge for side -1 and the high edge for side 1. Between 0 and 10, a value
// of 3 becomes -3 or 17, and side 0 leaves it at 3.
float mirror(float value, int side, float low, float high) {
    return side == 0 ? value : 2 * (side < 0 ? low : high) - value;
}

/// Moves a coordinate that lies on an edge of the table to where a ball's centre meets that cushion.
float ontoMirror(float value, float length) {
    constexpr float kOnEdge = 1.1920929e-06f;
    if (std::abs(value) < kOnEdge) return value + trueRadius();
    if (std::abs(value - length) < kOnEdge) return value - trueRadius();
    return value;
}

// Ball images that the line misses give no travel and are passed over, so the ball stays null when
// nothing is met.
Contact firstImageMet(const std::vector<PlayerAI::BallMirror>& images, Vec2 from, Vec2 direction) {
    const float radius = trueRadius();
    Contact first;
    for (const PlayerAI::BallMirror& image : images) {
        first.keepNearer(image.ball, travelToContact(from, direction, image.pos, radius));
    }
    return first;
}

// Solves for where the ray and the mouth's line meet: the point must be ahead of `from` and
// between the mouth's ends. From (0, 0) along (1, 0), a mouth from (2, -1) to (2, 3) gives 2 along
// the ray and 0.25 along the mouth, a crossing.
bool rayCrosses(Vec2 from, Vec2 direction, const Calc::Mouth& mouth) {
    const Vec2 across = mouth.to - mouth.from;
    const float slant = direction.cross(across);
    if (slant == 0) return false;
    const float alongRay = (mouth.from - from).cross(across) / slant;
    const float alongMouth = (mouth.from - from).cross(direction) / slant;
    return alongRay > 0 && alongMouth >= 0 && alongMouth <= 1;
}

}  // namespace

// Tries the line to the target turned by `angle`, and on meeting a blocker adds the turn that
// passes it and calls itself again. It fails once the turned line misses the target. `shot` may be
// null and is filled only on success.
bool PlayerAI::avoidBlock(GameScene* scene, const Ball& striker, const Ball& target, GoodShot* shot,
                          double angle, int depth) {
    const Vec2 start = striker.getBodyPosition();
    const Vec2 goal = target.getBodyPosition();
    const Vec2 direction = Calc::rotate(goal - start, angle).normalized();
    const auto travel = travelToContact(start, direction, goal, searchRadius());
    if (!travel) return false;
    const Vec2 contact = start + direction * *travel;

    if (const Ball* blocker = firstBlocker(scene->table->balls, striker, contact, target)) {
        const double turn = Calc::getAvoidAngle(start, trueRadius(), direction, blocker->getBodyPosition(),
                                                trueRadius(), goal);
        // A turn against the angle so far would swing back towards a ball already avoided, so the
        // search gives up: 0.1 followed by -0.05 has a negative product. At angle 0 either side is
        // open.
        const bool turnsBack = angle * turn < 0;
        return !turnsBack && depth < kMaxTurns &&
               avoidBlock(scene, striker, target, shot, angle + turn, depth + 1);
    }
    if (shot) {
        shot->aimPoint = contact;
        shot->distance = *travel;
        // The same scale as for pots: -1 when the line runs through the target's centre, about
        // -0.87 when it meets the ball 30 degrees off.
        shot->cut = -direction.dot((goal - contact).normalized());
    }
    return true;
}

GoodShot PlayerAI::touch() {
    for (Ball* target : targetBalls) {
        GoodShot shot;
        shot.kind = ShotKind::Touch;
        shot.objectBall = target;
        if (isLiveObject(target) && avoidBlock(game, *cueBall(), *target, &shot)) _touchShots.push_back(shot);
    }
    return fullestHit(_touchShots);
}

Vec2 PlayerAI::createMirrorForPos(Vec2 point, int sideX, int sideY) const {
    return {mirror(point.x, sideX, _cushionArea.x, _cushionArea.maxX()),
            mirror(point.y, sideY, _cushionArea.y, _cushionArea.maxY())};
}

// Appends one reflected copy of the table to the three image lists, so createAllMirrors has to
// clear them first. The cue ball gets no image, since isLiveObject leaves it out.
void PlayerAI::createMirrors(int sideX, int sideY) {
    const auto addImages = [&](const std::vector<Ball*>& balls, std::vector<BallMirror>& images) {
        for (Ball* ball : balls) {
            if (isLiveObject(ball))
                images.push_back({ball, createMirrorForPos(ball->getBodyPosition(), sideX, sideY)});
        }
    };
    addImages(game->table->balls, _ballMirrors);
    addImages(targetBalls, _targetMirrors);

    const Size size = playAreaInside(0).size();
    // Mouth ends on the table's edge are first moved in by a ball's radius: with a length of 2 and
    // a radius of 0.03, 0 becomes 0.03 and 2 becomes 1.97.
    const auto imageOfEnd = [&](Vec2 end) {
        return createMirrorForPos({ontoMirror(end.x, size.width), ontoMirror(end.y, size.height)}, sideX,
                                  sideY);
    };
    for (const Calc::Mouth& mouth : _pocketMouth)
        _mouthMirrors.push_back({imageOfEnd(mouth.from), imageOfEnd(mouth.to)});
}

// Nine copies: the table itself and its eight neighbours, which allows at most one reflection
// along each axis.
void PlayerAI::createAllMirrors() {
    _ballMirrors.clear();
    _targetMirrors.clear();
    _mouthMirrors.clear();
    for (const int sideX : kMirrorSides) {
        for (const int sideY : kMirrorSides) createMirrors(sideX, sideY);
    }
}

// Unfolds the cushions: a straight line to a target's image stands for a path that bounces off
// them. The line is kept if the first ball image on it belongs to a target, not necessarily the
// one aimed at, and it crosses no mouth image.
GoodShot PlayerAI::reflectToTouch() {
    createAllMirrors();
    const Vec2 start = cueBall()->getBodyPosition();
    for (const BallMirror& image : _targetMirrors) {
        const Vec2 direction = (image.pos - start).normalized();
        const Contact first = firstImageMet(_ballMirrors, start, direction);
        // Also drops a line that met nothing, as a null ball is not among the targets.
        if (!isTarget(first.ball)) continue;
        const auto isCrossed = [&](const Calc::Mouth& mouth) { return rayCrosses(start, direction, mouth); };
        if (std::ranges::any_of(_mouthMirrors, isCrossed)) continue;

        GoodShot& shot = _cushionShots.emplace_back();
        shot.kind = ShotKind::Cushion;
        // The point may lie beyond a cushion, in a mirrored copy; it still gives the right
        // heading.
        shot.aimPoint = start + direction * first.travel;
        shot.cut = kCushionShotCut;
        shot.distance = first.travel;
        shot.objectBall = first.ball;
    }
    if (_cushionShots.empty()) return {};

    const GoodShot* choice = &_cushionShots.front();
    for (const GoodShot& shot : _cushionShots) {
        if (shot.distance < choice->distance && shot.distance >= 2 * _ballRadius) choice = &shot;
    }
    return *choice;
}

bool PlayerAI::isTarget(const Ball* ball) const {
    return std::ranges::find(targetBalls, ball) != targetBalls.end();
}

GoodShot PlayerAI::randomAim() {
    GoodShot shot;
    shot.aimPoint = toMetres(randomTablePoint());
    shot.cut = -1;
    shot.distance = kUnknownDistance;
    return shot;
}

// Plays the cue ball straight at the middle of the first mouth, in index order, that it can enter
// from where it lies. Other balls on the way are not looked at, and with no such pocket the aim is
// random.
GoodShot PlayerAI::killSelf() {
    const Vec2 start = cueBall()->getBodyPosition();
    for (int pocket = 0; pocket < Calc::kPocketCount; ++pocket) {
        const Calc::Mouth& mouth = _pocketMouth[pocket];
        const Vec2 middle = (mouth.from + mouth.to) / 2;
        if (!Calc::isGoal(start, _ballRadius, middle - start, mouth.from, mouth.to)) continue;

        GoodShot shot;
        shot.aimPoint = middle;
        shot.cut = -1;
        shot.distance = start.distanceTo(middle);
        shot.pocket = pocket;
        return shot;
    }
    return randomAim();
}
