// Where the computer puts the cue ball in hand.

#include "Classes/ai/PlayerAI.h"
#include "Classes/ai/ShotMath.h"
#include "Classes/rules/GMBase.h"
#include "Classes/rules/GameScene.h"
#include "Classes/state/Global.h"
#include "Classes/table/CueBall.h"
#include "Classes/table/GameState.h"
#include "Classes/table/Table.h"
#include "engine/core/Random.h"

using namespace engine;
using namespace ShotMath;

namespace {

constexpr Vec2 kNoSpot{};
/// The nearest that the cue ball is put to another ball's centre, in radii.
constexpr float kClosestRadii = 2.1f;

/// A free way from a target ball to one of `PlayerAI::_pocket`.
struct PotLine {
    Ball* ball = nullptr;
    Vec2 pocket;
    float distance = 0;
};

bool isFree(Vec2 spot, GameScene* scene) {
    return !PlayerAI::isOverlap(spot, scene, scene->table->cueBall);
}

Vec2 breakSpot(Vec2 cueBallPixels) {
    constexpr float kPoolSwayPixels = 220;
    if (Global::gRule != GameRule::Snooker) return cueBallPixels + Vec2{0, signedUnit() * kPoolSwayPixels};
    // On the line, between the brown and the yellow.
    const HalfDisc d = snookerD();
    const float gap = kClosestRadii * Global::poolConfig.ballRadius;
    return d.centre - Vec2{0, gap + (d.radius - 2 * gap) * random::libcUnit()};
}

bool isWayOpen(const Table& table, const Ball& target, int pocket) {
    // A middle pocket takes no ball from within 40 degrees of its cushion.
    constexpr float kFlattestCosine = 0.766f;
    const Vec2 from = target.getBodyPosition();
    const Vec2 to = PlayerAI::_pocket[pocket];
    if (Calc::isSidePocket(pocket) && std::abs((from - to).normalized().x) > kFlattestCosine) return false;

    return std::ranges::none_of(table.balls, [&](const Ball* ball) {
        const Vec2 centre = ball->getBodyPosition();
        return ball != &target && isLiveObject(ball) && (centre - from).dot(to - from) > 0 &&
               Calc::posLine(centre, from, to) < 2 * searchRadius();
    });
}

/// The shortest first.
std::vector<PotLine> findPotLines(const Table& table, const std::vector<Ball*>& targets) {
    std::vector<PotLine> lines;
    for (Ball* target : targets) {
        if (!isLiveObject(target)) continue;
        for (int pocket = 0; pocket < Calc::kPocketCount; ++pocket) {
            if (!isWayOpen(table, *target, pocket)) continue;
            const Vec2 point = PlayerAI::_pocket[pocket];
            lines.push_back({target, point, target->getBodyPosition().distanceTo(point)});
        }
    }
    std::ranges::stable_sort(lines, {}, &PotLine::distance);
    return lines;
}

/// Pixels. Nothing when the D is as good as full.
std::optional<Vec2> drawFreeSpotInD(GameScene* scene) {
    constexpr int kMaxDraws = 1000;
    const HalfDisc d = snookerD();
    for (int draw = 0; draw < kMaxDraws; ++draw) {
        const float up = d.radius * signedUnit();
        const float back = random::libcUnit() * std::sqrt(d.radius * d.radius - up * up);
        const Vec2 spot = d.centre + Vec2{-back, up};
        if (isFree(toMetres(spot), scene)) return spot;
    }
    return std::nullopt;
}

/// Tries random spots with the real cue ball, first for a pot and then for a touch. When all fail, the cue
/// ball stays on the last.
Vec2 spotInD(GameScene* scene, const std::vector<PotLine>& lines, const std::vector<Ball*>& targets) {
    constexpr int kTrials = 100;
    constexpr int kPotTrials = 49;
    CueBall& cueBall = *scene->table->cueBall;
    const Vec2 origin = cueBall.position();
    const auto canPot = [&](const PotLine& line) {
        return PlayerAI::canShot(scene, cueBall, *line.ball, line.pocket, nullptr, false, nullptr);
    };
    const auto canTouch = [&](const Ball* target) {
        return isLiveObject(target) && PlayerAI::avoidBlock(scene, cueBall, *target, nullptr);
    };

    for (int trial = 0; trial < kTrials; ++trial) {
        const auto spot = drawFreeSpotInD(scene);
        if (!spot) break;
        cueBall.setBallPosition(*spot);
        if (trial < kPotTrials ? std::ranges::any_of(lines, canPot)
                               : std::ranges::any_of(targets, canTouch)) {
            cueBall.setBallPosition(origin);
            return *spot;
        }
    }
    return kNoSpot;
}

/// The middle of the free stretch behind the line's ball.
std::optional<Vec2> spotBehind(const PotLine& line, GameScene* scene) {
    constexpr int kMaxSteps = 19;
    const float radius = searchRadius();
    // A ball in the jaws shows no direction of its own.
    const bool atPocket = line.distance < kAtPocketRadii * radius;
    const Vec2 base = atPocket ? line.pocket : line.ball->getBodyPosition();
    const Vec2 away = ((atPocket ? playAreaInside(0).center() : base) - line.pocket).normalized();
    const auto spotAt = [&](float step) { return base + away * (radius * (kClosestRadii + step)); };

    int freeSteps = 0;
    while (freeSteps < kMaxSteps && isFree(spotAt(static_cast<float>(freeSteps)), scene)) ++freeSteps;
    if (freeSteps == 0) return std::nullopt;

    // The middle may fall between two tested steps, where another ball can just reach.
    const float middle = static_cast<float>(freeSteps - 1) / 2;
    return isFree(spotAt(middle), scene) ? spotAt(middle) : spotAt(std::floor(middle));
}

Vec2 anyFreeSpot(GameScene* scene) {
    const Rect area = playAreaInside(Global::poolConfig.ballRadius);
    for (;;) {
        const Vec2 spot{area.x + random::libcUnit() * area.width, area.y + random::libcUnit() * area.height};
        if (isFree(spot, scene)) return spot;
    }
}

}  // namespace

Vec2 PlayerAI::getMainBallPlacePos(GameScene* scene, const std::vector<Ball*>& targets) {
    if (Global::gs.bBreak) return breakSpot(scene->table->cueBall->position());

    const std::vector<PotLine> lines = findPotLines(*scene->table, targets);
    if (Global::gRule == GameRule::Snooker) return spotInD(scene, lines, targets);
    for (const PotLine& line : lines) {
        if (const auto spot = spotBehind(line, scene)) return toPixels(*spot);
    }
    return toPixels(anyFreeSpot(scene));
}

Vec2 PlayerAI::getMainBallPlacePos() {
    return getMainBallPlacePos(game, targetBalls);
}

void PlayerAI::placeMainBall(GameScene* scene, const std::vector<Ball*>& targets) {
    const Vec2 spot = getMainBallPlacePos(scene, targets);
    if (spot != kNoSpot) scene->table->cueBall->setBallPosition(spot);
}

void PlayerAI::placeMainBall() {
    placeMainBall(game, targetBalls);
}

bool PlayerAI::isOverlap(Vec2 point, GameScene* scene, Ball* self) {
    return scene->table->isOverlap(point, self);
}

bool PlayerAI::isOverlap(Vec2 point) {
    return isOverlap(point, game, cueBall());
}

Vec2 PlayerAI::getCorrectSpotPos(Vec2 point, GameScene* scene) {
    return scene->gm->getCorrectSpotPos(point);
}
