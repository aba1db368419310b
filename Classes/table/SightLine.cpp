/*
 * Draws the aiming picture into a single LineNode. Each setPara clears it and draws everything
 * afresh, relative to the cue ball's centre as origin.
 */
#include "Classes/table/SightLine.h"

#include "Classes/table/LineNode.h"

using namespace engine;

namespace {

constexpr float kRadiiPerLineWidth = 2.35f;
/// The least gap between cue ball and ghost ball that gets a line, in pixels.
constexpr float kShortestGap = 4;

enum Layer { kAimLine = 0, kAfterLines = 1, kGhostBall = 2 };

}  // namespace

SightLine* SightLine::create() {
    return engine::create<SightLine>();
}

bool SightLine::init() {
    if (!Node::init()) return false;
    setCascadeOpacity(true);
    lines_ = LineNode::create();
    addChild(lines_);
    return true;
}

void SightLine::setPara(Vec2 ghost, float radius, Vec2 cueBallDir, float cueBallLen, Vec2 objectDir,
                        float objectLen, bool wrongTarget) {
    const float width = radius / kRadiiPerLineWidth;
    lines_->clear();
    lines_->drawCircle(ghost, radius, wrongTarget ? colors::kRed : colors::kWhite, kGhostBall);
    // The centres are two radii apart when the balls touch; with radius 10 the line appears only
    // beyond 24. It runs from rim to rim.
    if (ghost.length() > 2 * radius + kShortestGap) {
        const Vec2 rim = ghost.normalized() * radius;
        lines_->drawLine(rim, ghost - rim, width, kAimLine);
    }
    const Vec2 ghostRim = ghost + cueBallDir * radius;
    lines_->drawLine(ghostRim, ghostRim + cueBallDir * cueBallLen, width, kAfterLines);
    // Two radii from the ghost's centre lies the centre of the ball it meets, and a third reaches
    // that ball's far side, where its line begins.
    const Vec2 farSideOfObject = ghost + objectDir * (3 * radius);
    lines_->drawLine(farSideOfObject, farSideOfObject + objectDir * objectLen, width, kAfterLines);
}
