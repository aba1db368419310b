/*
 * Teaches aiming and stroking with a single object ball. A lesson draws a guide to the ghost ball,
 * turns the aim away from it and shows an arrow for the way back; `setForceMode` then replaces
 * these with the stroke arrow. After a shot `juge` starts another lesson until the ball is potted,
 * and then leads to the main menu. The guide and the arrows are created on first use and
 * afterwards just hidden and shown.
 */
#include "Classes/rules/GMHelp.h"

#include <algorithm>

#include "Classes/ai/PlayerAI.h"
#include "Classes/platform/Tool.h"
#include "Classes/rules/GameScene.h"
#include "Classes/state/Global.h"
#include "Classes/state/LanguageUtils.h"
#include "Classes/table/CueBall.h"
#include "Classes/table/ForceBar.h"
#include "Classes/table/GameState.h"
#include "Classes/table/GameUI.h"
#include "Classes/table/LineNode.h"
#include "Classes/table/PlayerTest.h"
#include "Classes/table/Table.h"
#include "Classes/ui/Fonts.h"
#include "Classes/ui/OKMsgBox.h"
#include "engine/scene/Actions.h"
#include "engine/text/Label.h"

using namespace engine;

namespace {

constexpr BallNum kLessonBall = 1;
constexpr float kLessonBallShare = 0.8f;
/// Radians by which the aim starts short of the guide.
constexpr float kStartingError = 0.6f;
/// Pixels. A cue ball this near a pocket is moved.
constexpr float kPocketClearance = 70;
/// A thinner cut than this is too hard for a lesson.
constexpr float kThinnestCut = -0.4f;

constexpr int kOverlayZ = 23;
constexpr float kGuideWidth = 8;
constexpr float kShortestGuide = 4;
constexpr std::uint8_t kGuideOpacity = 128;
/// The arc that the turning arrow covers.
constexpr float kArrowDegrees = 46;
/// The arrow's picture starts two of its widths from the cue ball.
constexpr float kArrowAnchorX = -2;
constexpr float kArrowReach = 300;
constexpr float kSmallestArrow = 0.5f;
constexpr float kForceArrowStretch = 1.5f;

constexpr Size kHeaderSize{1200, 100};
constexpr float kTipsFontSize = 36;
constexpr float kTipsWidth = 1000;
constexpr Color kTipsOutline{49, 90, 137};

Sprite* addArrow(Node* parent, const std::string& frame) {
    Sprite* arrow = Sprite::fromFrame(frame);
    arrow->setVisible(false);
    parent->addChild(arrow, kOverlayZ);
    return arrow;
}

void startBlinking(Sprite& arrow) {
    // An arrow in view is blinking already, and a second action would run on top of the first.
    if (arrow.isVisible()) return;
    arrow.setVisible(true);
    // An earlier blink may have been stopped halfway through a fade.
    arrow.setOpacity(255);
    arrow.run(act::forever(act::sequence(act::fadeOut(1), act::fadeIn(1))));
}

void putAway(Node* overlay) {
    // The overlays are created late, so one may not exist yet.
    if (!overlay) return;
    overlay->stopAllActions();
    overlay->setVisible(false);
}

}  // namespace

GMHelp::GMHelp(GameScene* scene) : GMBase(scene) {
    bShowStartAnim = false;
}

void GMHelp::rack() {
    putBallsHome();
    ballsByNumber[kLessonBall]->setBallPosition(playArea().at(kLessonBallShare, kLessonBallShare));
    for (BallNum number = kLessonBall + 1; number <= kLastBallNum; ++number) ballsByNumber[number]->hide();
}

void GMHelp::initPlayer() {
    if (clearPlayers()) return;
    seatPlayers(std::make_unique<PlayerTest>(gameScene), nullptr);

    tipsLabel = Tool::createLabel({}, Fonts::kRegular, kTipsFontSize);
    tipsLabel->setOutline(kTipsOutline, 1);
    tipsLabel->setPosition(kHeaderSize.center());
    Node* header = Node::create();
    header->setSize(kHeaderSize);
    header->addChild(tipsLabel);
    gameScene->setHeader(header);
}

void GMHelp::initGame() {
    GMBase::initGame();
    setNeedReplaceCueBall(false);
    // `findGhostBall` reads the pockets, so they are filled before the first lesson.
    Calc::getPocketPos(pockets, playArea());
    startLesson();
}

void GMHelp::startLesson() {
    // Has to come first: it sets `targetAngle` and may move the cue ball. The starting error of
    // 0.6 radians is about 34 degrees, within the arc of the arrow.
    drawLine();
    GameUI::getInstance()->setSightAngle(targetAngle - kStartingError);
    updateRotateArrow();
}

void GMHelp::juge() {
    // Tested before the cue ball, so potting the lesson ball ends the tutorial even if the cue
    // ball fell as well.
    if (!ballsByNumber[kLessonBall]->bOnTable) {
        bGameRunning = false;
        OKMsgBox::show(
            gameScene, LanguageUtils::getRcString("strTutorialFinished"),
            [] { BaseScene::goToScene(TargetScene::MainMenu); }, true);
        return;
    }
    if (Global::gs.bCueBallPotted) resetBall(table()->cueBall);
    initGameState(false);
    attack(localPlayer);
    startLesson();
    table()->setEnabled(true);
}

// --- The guide

Vec2 GMHelp::findGhostBall() {
    // A temporary computer player works out the shot; its aim point becomes the ghost ball. It may
    // move the cue ball, so callers must read that position afterwards.
    PlayerAI teacher(gameScene);
    teacher.targetBalls = {ballsByNumber[kLessonBall]};
    const Vec2 cueBall = table()->cueBall->position();
    if (std::ranges::any_of(pockets,
                            [&](Vec2 pocket) { return pocket.distanceTo(cueBall) < kPocketClearance; })) {
        teacher.placeMainBall();
    }
    GoodShot shot = teacher.directAim();
    // A cut of -0.7 is kept, while -0.2 is above the limit and leads to a new cue ball position.
    // The second answer is taken as it comes, so there is no endless search.
    if (shot.kind == ShotKind::Fallback || shot.cut > kThinnestCut) {
        teacher.placeMainBall();
        teacher.clearGoodShot();
        shot = teacher.directAim();
    }
    return toPixels(shot.aimPoint);
}

void GMHelp::drawLine() {
    if (!guideLine) {
        guideLine = LineNode::create();
        guideLine->setSize(playArea());
        guideLine->setCascadeOpacity(true);
        guideLine->setOpacity(kGuideOpacity);
        table()->ballLayer->addChild(guideLine, kOverlayZ);
    }
    clearLine();

    const Vec2 ghost = findGhostBall();
    // Read after `findGhostBall`, which may have moved the cue ball.
    const Vec2 cueBall = table()->cueBall->position();
    const float radius = Global::poolConfig.ballRadius;
    targetAngle = (ghost - cueBall).angle();
    // The line is drawn when the gap between the two balls' edges exceeds 4 pixels. With a radius
    // of 15 and centres 32 apart the gap is 2, so just the circle appears.
    if (cueBall.distanceTo(ghost) > 2 * radius + kShortestGuide) {
        const Vec2 toEdge = Vec2::fromAngle(targetAngle) * radius;
        guideLine->drawLine(cueBall + toEdge, ghost - toEdge, kGuideWidth, 0);
    }
    guideLine->drawCircle(ghost, radius, colors::kWhite, 0);
    guideLine->setVisible(true);
}

void GMHelp::clearLine() {
    if (guideLine) guideLine->clear();
}

// --- The steps

void GMHelp::updateRotateArrow() {
    setLblString(LanguageUtils::getRcString("strTutorialAimingTips"));
    if (!rotateArrow) rotateArrow = addArrow(table()->ballLayer, "kelto_tutorial_rotate_arrow.png");
    startBlinking(*rotateArrow);
    if (guideLine) guideLine->setVisible(true);
    putAway(forceArrow);

    // The arrow starts at the aim, but its tip never passes the guide.
    const float aim = GameUI::getInstance()->angle;
    // Comparing directions instead of subtracting angles avoids a false turn at the wrap: from 350
    // to 10 degrees is 20, not -340.
    const float turn = toDegrees(Vec2::fromAngle(aim).angleTo(Vec2::fromAngle(targetAngle)));
    const bool clockwise = turn <= 0;
    // Node rotation runs against the angles used for aiming, hence the minus signs. For a guide at
    // 90 degrees and an aim at 60, the rotation is -90 + 46 = -44: the arc starts at 44 degrees
    // and its tip ends on the guide.
    const float tipOnGuide = -toDegrees(targetAngle) + (clockwise ? -kArrowDegrees : kArrowDegrees);
    rotateArrow->setPosition(table()->cueBall->position());
    // For a clockwise turn the picture is mirrored and anchored at its opposite edge, so that it
    // bends the other way around the cue ball.
    rotateArrow->setAnchor({kArrowAnchorX, clockwise ? 1.0f : 0.0f});
    rotateArrow->setFlippedY(clockwise);
    // Farther off than the arc, the arrow starts at the aim itself: with the guide at 90 degrees
    // and the aim at 20, it covers 20 to 66.
    rotateArrow->setRotation(std::abs(turn) <= kArrowDegrees ? tipOnGuide : -toDegrees(aim));
}

void GMHelp::fitRotateArrow(float aimDistance) {
    if (rotateArrow && rotateArrow->isVisible()) {
        // A distance of 210 gives a scale of 0.7; 90 would give 0.3 and is held at 0.5.
        rotateArrow->setScale(std::clamp(aimDistance / kArrowReach, kSmallestArrow, 1.0f));
    }
}

void GMHelp::setForceMode() {
    setLblString(LanguageUtils::getRcString("strTutorialStrokeTips"));
    if (!forceArrow) {
        forceArrow = addArrow(gameScene, "kelto_tutorial_force_arrow.png");
        forceArrow->setScaleY(kForceArrowStretch);
    }
    forceArrow->setPosition(gameScene->forceBar->destPos);
    startBlinking(*forceArrow);
    // Hidden but not cleared, so `updateRotateArrow` can show the same guide again.
    putAway(guideLine);
    putAway(rotateArrow);
}

void GMHelp::hideAllExt() {
    setLblString(LanguageUtils::getRcString("strTutorialTitle"));
    putAway(guideLine);
    putAway(rotateArrow);
    putAway(forceArrow);
}

void GMHelp::setLblString(const std::string& text) {
    // The label does not exist until `initPlayer` has run.
    if (!tipsLabel) return;
    tipsLabel->setText(text);
    // A text 1250 wide is scaled by 1000 / 1250 = 0.8. Up to 1000 the quotient is 1, so a short
    // text after a long one returns to full size.
    tipsLabel->setScale(kTipsWidth / std::max(kTipsWidth, tipsLabel->size().width));
}
