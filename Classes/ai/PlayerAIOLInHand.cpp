// The online opponent with the cue ball in hand: its breaks, and where it puts the ball after a foul.

#include "Classes/ai/PlayerAIOL.h"
#include "Classes/ai/ShotMath.h"
#include "Classes/rules/GameScene.h"
#include "Classes/state/Global.h"
#include "Classes/table/CueBall.h"
#include "Classes/table/Markings.h"
#include "Classes/table/Table.h"
#include "engine/core/Random.h"

using namespace engine;
using namespace ShotMath;

namespace {

/// A rehearsed snooker break, played without spin.
struct OpenningSkill {
    // Pixels. It passes through getCorrectPlacePos, so the ball may end up elsewhere while the
    // angle stays the same.
    Vec2 spot;
    float angle = 0;
    float force = 0;
    // The largest deviation either way: 25.35 with a spread of 5 gives about 20.35 to 30.35.
    float forceSpread = 0;
};

/// Anyone knows the first, and takes to the second against an experienced player. The rest are the experts'.
constexpr std::array<OpenningSkill, 6> _openSkills{{
    {{210.63f, 215.4035f}, 0, 19.097534f, 4},
    {{210.63f, 222.76985f}, -0.541889f, 25.347366f, 5},
    {{210.63f, 214.14867f}, 0.648962f, 100, 5},
    {{210.63f, 218.1978f}, 0.473532f, 28.846762f, 3},
    {{175.17041f, 190.45633f}, -2.790052f, 42.77422f, 4},
    {{210.63f, 217.95863f}, -0.057648f, 52.666351f, 3},
}};

/// The share of breaks played without preparation.
constexpr float kCasualBreak = 0.3f;
/// The rows of every grid of trial spots.
constexpr int kGridRows = 5;

bool isSnooker() {
    return Global::gRule == GameRule::Snooker;
}

GoodShot breakFrom(Vec2 spot) {
    GoodShot shot;
    // Marks the break as a real shot that is not a pot. The caller still has to set the aim point
    // and the force.
    shot.kind = ShotKind::Touch;
    shot.cueBallPos = spot;
    return shot;
}

const OpenningSkill& drawOpenningSkill() {
    constexpr int kFirstExpert = 5;
    constexpr float kRespectedExperience = 1000;
    if (Global::opponentInfo.aiSkill.get() >= kFirstExpert) {
        // Both bounds can be drawn, hence the size less one. Each of the six is equally likely
        // here.
        return _openSkills[random::integer(0, static_cast<int>(_openSkills.size()) - 1)];
    }
    const float respect = static_cast<float>(Global::localPlayerInfo.exp.get()) / kRespectedExperience;
    // Experience sets the chance of a coin toss between the first two. At 400 the toss happens 40%
    // of the time, so the second is played in about 20%; from 1000 on it is half.
    return _openSkills[respect > random::libcUnit() ? random::integer(0, 1) : 0];
}

/// Where a grid of trial spots lies: the D, or a like area behind the head string.
HalfDisc placingZone() {
    if (isSnooker()) return snookerD();
    const Vec2 centre = Global::poolConfig.tableSize.at(kHeadStringShare, 0.5f);
    // Taking off the ball's radius and 5 pixels keeps the rim clear of the cushions. A centre at
    // (200, 220) and a ball radius of 10 give a zone radius of 185.
    return {centre, std::min(centre.x, centre.y) - Global::poolConfig.ballRadius - 5};
}

Vec2 drawGridShift() {
    const Vec2 reach = isSnooker() ? Vec2{5, Global::poolConfig.ballRadius / 2} : Vec2{15, 20};
    // The sideways shift goes just to the left. A shift to the right would push the first column
    // over the line, where its spots are refused.
    return {-reach.x * random::libcUnit(), reach.y * signedUnit()};
}

/// A fuller hit, or a spot with more than one shot on, is worth a little value.
bool isBetterSpot(const std::vector<GoodShot>& sorted, const std::optional<GoodShot>& best) {
    constexpr float kWorseThanAny = -200;
    const GoodShot& top = sorted.front();
    const float gain = top.value - (best ? best->value : kWorseThanAny);
    // At 55 against 60 the gain is -5, yet a cut of -0.9 still beats one of -0.7. The kept value
    // can therefore sink a little from spot to spot.
    return gain > 20 || (gain > -10 && best && top.cut < best->cut) || (gain > -2 && sorted.size() > 1);
}

}  // namespace

GoodShot PlayerAIOL::openBall() {
    // One draw serves both games: in snooker it leads to the random break, in pool to playing from
    // where the cue ball lies.
    const bool isCasual = random::libcUnit() < kCasualBreak;
    if (isSnooker() && isCasual) return openBallRandom();

    GoodShot shot = isSnooker() ? openSnookerByPreset() : openPool(isCasual);
    // openPool and openSnookerByPreset leave firstBall unset and aim at a rough point, so both are
    // settled here. openBallRandom does this for itself.
    aimAtContact(shot, getContactBall(shot.cueBallPos, toPixels(shot.aimPoint)));
    return shot;
}

GoodShot PlayerAIOL::openSnookerByPreset() {
    constexpr float kAimPixels = 500;
    const OpenningSkill& skill = drawOpenningSkill();
    GoodShot shot = breakFrom(getCorrectPlacePos(skill.spot));
    shot.force = skill.force + skill.forceSpread * signedUnit();
    // The 500 pixels just carry the direction. aimAtContact later moves the point to the contact,
    // and it stays this far out when no ball is met.
    shot.aimPoint = toMetres(shot.cueBallPos + Vec2::fromAngle(skill.angle) * kAimPixels);
    return shot;
}

GoodShot PlayerAIOL::openPool(bool fromWhereItLies) {
    GoodShot shot =
        breakFrom(fromWhereItLies ? getCorrectPlacePos(cueBall()->position()) : getMainBallPlacePos());
    // Half of the breaks use full force, the others up to 10 less.
    shot.force = random::libcUnit() < 0.5f ? kMaxForce : kMaxForce - 10 * random::libcUnit();
    const Ball* apex = getNearestObjectBall();
    // With no ball to aim at, the middle of the table takes its place.
    shot.aimPoint = apex ? apex->getBodyPosition() : playAreaInside(0).center();
    return shot;
}

GoodShot PlayerAIOL::openBallRandom() {
    const HalfDisc d = snookerD();
    const Vec2 spot = isSnooker() ? d.centre + Vec2{signedUnit() * Global::poolConfig.ballRadius / 5,
                                                    signedUnit() * d.radius}
                                  : randomTablePoint();
    GoodShot shot = breakFrom(getCorrectPlacePos(spot));

    std::vector<Ball*> order = targetBalls;
    // Swaps each entry with a random one up to and including itself, which shuffles the list in
    // place. Starting at 1 makes empty and single lists pass through unchanged.
    for (std::size_t i = 1; i < order.size(); ++i) std::swap(order[i], order[random::libcInt() % (i + 1)]);
    for (const Ball* ball : order) {
        Ball* met = getContactBall(shot.cueBallPos, ball->position());
        // The ball met may be another than the one aimed at. That is accepted as long as it is a
        // target too, and it becomes firstBall.
        if (!isTarget(met)) continue;
        shot.aimPoint = ball->getBodyPosition();
        aimAtContact(shot, met);
        break;
    }
    // No way led to a target, so the shot goes off in a random direction with no planned ball.
    if (!shot.firstBall) shot.aimPoint = toMetres(randomTablePoint());
    shot.force = 70 + 40 * signedUnit();
    return shot;
}

void PlayerAIOL::aimAtContact(GoodShot& shot, Ball* ball) {
    // Set even when null, so a shot that meets nothing carries no planned ball.
    shot.firstBall = ball;
    if (!ball) return;
    const Vec2 start = toMetres(shot.cueBallPos);
    const Vec2 direction = (shot.aimPoint - start).normalized();
    if (const auto travel = travelToContact(start, direction, ball->getBodyPosition(), trueRadius())) {
        // The aim point becomes the cue ball's centre at contact, on the same line. cueBallTravel
        // then measures the real run to the ball, which the added force and the size of the error
        // depend on.
        shot.aimPoint = start + direction * *travel;
    }
}

GoodShot PlayerAIOL::placeMainBallByBrute() {
    constexpr float kGoodEnough = 10;
    const auto search = [this](int firstColumn, int lastColumn, int divisions) {
        return findGoodShotForPlaceMainBallBrute(firstColumn, lastColumn, divisions, 0, kGridRows - 1,
                                                 kGridRows);
    };
    const auto isFound = [](const GoodShot& shot) { return shot.kind != ShotKind::Fallback; };

    // With no target on the table the position is -1, so this is false.
    const bool allFarAway = getLeftObjectBallPosX() > Global::poolConfig.tableSize.width * 2 / 5;
    // Far targets get just the column on the line. Otherwise the first try is the column half a
    // zone radius behind it.
    GoodShot best = allFarAway ? search(0, 0, 2) : search(1, 1, 2);
    if (!allFarAway && best.value <= kGoodEnough) {
        // The wider search covers up to 20 spots, in four columns a quarter of the radius apart,
        // each aimed afresh. It runs just when the quick one gave little.
        const GoodShot wider = search(0, 3, 4);
        if (isFound(wider) && (!isFound(best) || wider.value > best.value)) best = wider;
    }
    // Nothing was found from the trial spots, so the shot is played from where the cue ball now
    // lies.
    if (!isFound(best)) return aim();
    // The shot was copied out of _directShots, whose entries have a value but not yet the force
    // and spin that aim() gives its own copy.
    makeForceAndShotPoint(&best);
    return best;
}

GoodShot PlayerAIOL::findGoodShotForPlaceMainBallBrute(int firstColumn, int lastColumn, int columnDivisions,
                                                       int firstRow, int lastRow, int rowCount) {
    const HalfDisc zone = placingZone();
    const Vec2 corner = zone.centre - Vec2{0, zone.radius} + drawGridShift();
    const float columnStep = -zone.radius / static_cast<float>(columnDivisions);
    // With five rows the step is half the radius, so the rows run from one end of the line to the
    // other. rowCount must be at least 2, or this divides by zero.
    const float rowStep = 2 * zone.radius / static_cast<float>(rowCount - 1);

    std::optional<GoodShot> best;
    for (int column = firstColumn; column <= lastColumn; ++column) {
        for (int row = firstRow; row <= lastRow; ++row) {
            const Vec2 spot =
                corner + Vec2{static_cast<float>(column) * columnStep, static_cast<float>(row) * rowStep};
            // The grid is square but the D is round. With a radius of 40, an unshifted spot 20
            // behind and 40 up is about 44.7 from the centre and is skipped. In pool just the line
            // is a limit.
            const bool isOutside =
                spot.x > zone.centre.x || (isSnooker() && spot.distanceTo(zone.centre) > zone.radius);
            if (isOutside || isOverlap(toMetres(spot))) continue;
            // Called for the sorted list it leaves in _directShots, not for the shot it returns.
            // The next call overwrites that list, so the best entry is copied.
            aimFrom(spot);
            if (!_directShots.empty() && isBetterSpot(_directShots, best)) best = _directShots.front();
        }
    }
    // An empty shot reports failure; the caller recognises it by its Fallback kind.
    return best.value_or(GoodShot{});
}

GoodShot PlayerAIOL::placeMainBallFor89() {
    Vec2 spot = getMainBallPlacePos();
    // A person finds the ideal spot only roughly: anywhere within the free room around it.
    std::optional<float> room;
    for (const Ball* ball : game->table->balls) {
        // The space between the two balls' edges: centres 50 pixels apart with a radius of 10
        // leave 30.
        const float gap = spot.distanceTo(ball->position()) - 2 * Global::poolConfig.ballRadius;
        if (isLiveObject(ball) && (!room || gap < *room)) room = gap;
    }
    if (room && *room > 0) {
        // A stray no longer than the smallest gap cannot reach another ball, whichever way it is
        // turned. With no gap at all the spot stays as it is.
        const Vec2 stray{0, *room * random::libcUnit()};
        spot = getCorrectPlacePos(spot + stray.rotated(signedUnit() * kPi));
    }
    return aimFrom(spot);
}

GoodShot PlayerAIOL::aimFrom(Vec2 spot) {
    const Vec2 origin = cueBall()->position();
    // aim() reads the position of the real cue ball, so the ball is moved for the calculation and
    // put back before returning. The shot keeps the trial spot in cueBallPos.
    cueBall()->setBallPosition(spot);
    const GoodShot shot = aim();
    cueBall()->setBallPosition(origin);
    return shot;
}

Vec2 PlayerAIOL::getCorrectPlacePos(Vec2 point) {
    Vec2 spot = getCorrectSpotPos(point, game);
    if (!isSnooker() || !isOverlap(toMetres(spot))) return spot;

    // The brown, the yellow and the green stand on the line: slide into the nearer gap between them.
    const HalfDisc d = snookerD();
    const float radius = Global::poolConfig.ballRadius;
    const float clearance = 2 * radius + 0.3f;
    // A random extra of 0.2 to 0.7 of a radius keeps the corrected spots from all being the same.
    const float slack = (0.2f + 0.5f * random::unit()) * radius;
    float offCentre = std::abs(spot.y - d.centre.y);
    // With a radius of 10, a D of 70 and a slack of 5, the clearance is 20.3. A spot 60 off centre
    // moves in to 44.7, and one 8 off centre moves out to 25.3.
    if (offCentre > d.radius - clearance) offCentre = d.radius - clearance - slack;
    if (offCentre < clearance) offCentre = clearance + slack;
    spot.y = d.centre.y + (spot.y > d.centre.y ? offCentre : -offCentre);
    return spot;
}

Ball* PlayerAIOL::getLeftBall(const std::vector<Ball*>& balls) {
    Ball* leftmost = nullptr;
    for (Ball* ball : balls) {
        // Balls off the table are passed over, as their positions mean nothing here. Of two
        // equally far left, the first in the list is kept.
        if (ball->bOnTable && (!leftmost || ball->position().x < leftmost->position().x)) leftmost = ball;
    }
    return leftmost;
}

float PlayerAIOL::getLeftObjectBallPosX() const {
    const Ball* leftmost = getLeftBall(targetBalls);
    // -1 stands for no ball and lies left of the whole table, so callers must not take it for a
    // real position.
    return leftmost ? leftmost->position().x : -1;
}
