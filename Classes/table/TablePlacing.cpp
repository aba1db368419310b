/*
 * Decides where a ball may lie: it gives the cue ball's starting spot, holds a ball in hand within
 * the area of the current rule and shifts a ball off others. Positions are pixels of the ball
 * layer, but the overlap test takes metres, so its callers convert. During a drag an overlap only
 * changes the tips; it is resolved when the drag ends.
 */
#include <algorithm>

#include "Classes/state/Global.h"
#include "Classes/table/CueBall.h"
#include "Classes/table/GameState.h"
#include "Classes/table/GameUI.h"
#include "Classes/table/Markings.h"
#include "Classes/table/Table.h"
#include "engine/input/Touch.h"

using namespace engine;

namespace {

// Pixels of cloth beside the cushion: what a placed ball leaves, and the least that counts as clear of it.
constexpr float kPlacedGap = 0.2f;
// Smaller than kPlacedGap, so a ball clamped against a cushion still passes the cushion test in
// isOverlap despite rounding.
constexpr float kClearGap = 0.1f;

bool isSnooker() {
    return Global::gRule == GameRule::Snooker;
}

Vec2 keepInD(Vec2 position, Size area) {
    const Vec2 centre = area.at(kBaulkShare, 0.5f);
    const float radius = kDShare * area.width;
    // The straight side comes first. The pull towards its middle then moves the ball along a line
    // that stays on the D's side.
    position.x = std::min(position.x, centre.x);
    return position.distanceTo(centre) > radius ? centre + (position - centre).normalized() * radius
                                                : position;
}

}  // namespace

Vec2 Table::getSpotPos() const {
    const Size area = ballLayer->size();
    if (isSnooker()) return area.at(kBaulkShare, 0.5f) - Vec2{0, kDShare * area.width / 2};
    return area.at(kHeadStringShare, 0.5f);
}

Vec2 Table::getCorrectSpotPos(Vec2 position) const {
    const Size area = ballLayer->size();
    if (isSnooker()) return keepInD(position, area);
    const float margin = Global::poolConfig.ballRadius + kPlacedGap;
    // At the break the limit is the head string itself, without a margin; afterwards it is the far
    // cushion.
    const float right = Global::gs.bBreak ? area.width * kHeadStringShare : area.width - margin;
    return {std::clamp(position.x, margin, right), std::clamp(position.y, margin, area.height - margin)};
}

bool Table::isOverlap(Vec2 metres, const Ball* except) const {
    const Size area = ballLayer->size() / kPixelsPerMetre;
    const float margin = toMetres(Global::poolConfig.ballRadius + kClearGap);
    if (metres.x < margin || metres.x > area.width - margin) return true;
    if (metres.y < margin || metres.y > area.height - margin) return true;

    const float diameter = toMetres(2 * Global::poolConfig.ballRadius);
    return std::ranges::any_of(balls, [&](const Ball* ball) {
        // Potted balls take no room. Balls that exactly touch count as overlapping.
        return ball != except && ball->bOnTable && ball->getBodyPosition().distanceTo(metres) <= diameter;
    });
}

void Table::setBallPosNoOverlap(Ball* ball, Vec2 position) {
    const float radius = Global::poolConfig.ballRadius;
    const Vec2 centre = ballLayer->size().center();
    Vec2 spot;
    for (const Vec2 direction : {Vec2{-1, 0}, Vec2{1, 0}, Vec2{0, -1}, Vec2{0, 1}}) {
        // How far the ball's centre may go from the middle of the cloth: on a width of 1000 with
        // radius 10, 500 - 10 = 490 to either side.
        const float reach = std::abs(centre.dot(direction)) - radius;
        const auto beforeCushion = [&] { return (spot - centre).dot(direction) <= reach; };
        // Each direction starts again from the wanted place and advances by half a radius, until
        // the spot is free or the cushion is passed.
        spot = position;
        while (isOverlap(toMetres(spot), ball) && beforeCushion()) spot += direction * (radius / 2);
        if (beforeCushion()) break;
    }
    ball->setBallPosition(spot);
}

void Table::bindCueBallPlacement() {
    using TipsMode = CueBall::TipsMode;
    cueBall->placeBeganCallback = [this] { cueBall->setTipsMode(TipsMode::InHand); };
    cueBall->placeMovedCallback = [this](const Touch& touch) {
        // The drag's step is added to the already corrected position, so the ball does not jump to
        // the finger.
        const Vec2 spot = getCorrectSpotPos(cueBall->position() + touch.delta());
        cueBall->setBallPosition(spot);
        cueBall->setTipsMode(isOverlap(toMetres(spot), cueBall) ? TipsMode::Forbidden : TipsMode::Dragging);
    };
    cueBall->placeEndedCallback = [this] {
        cueBall->setTipsMode(TipsMode::InHand);
        setBallPosNoOverlap(cueBall, cueBall->position());
        GameUI* driver = GameUI::getInstance();
        // The cue ball has moved, so the sight is rebuilt at the same angle, but only if the game
        // is driving this table.
        if (driver->table == this) driver->updateSight(driver->angle);
    };
}
