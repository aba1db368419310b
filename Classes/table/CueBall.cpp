/*
 * Runs the ball that the player strikes, together with the cue, aiming line and hints that stand
 * beside it in the layer. `create` sets up the ball and its touch listener, and `addOns` later
 * makes the companions, so `cue` doubles as the sign that they exist. From then on `setTipsMode`
 * picks which of them show, `updateSightAngle` turns them to the aim, and `updateLight` moves them
 * to the ball. Touches near the ball become the three place callbacks.
 */
#include "Classes/table/CueBall.h"

#include "Classes/state/Global.h"
#include "Classes/table/Cue.h"
#include "Classes/table/SightInfo.h"
#include "Classes/table/SightLine.h"
#include "Classes/table/TableLayers.h"
#include "Classes/ui/UiUtils.h"
#include "engine/core/Log.h"
#include "engine/input/EventHub.h"
#include "engine/scene/Actions.h"

using namespace engine;

namespace {

/// A touch this many pixels from the ball's centre still picks it up.
constexpr float kGrabRadius = 135;
constexpr std::uint8_t kTipsOpacity = 225;
constexpr std::uint8_t kRotateTipsOpacity = 128;
constexpr float kDragMarkScale = 1.5f;
/// The radius of the ball that the frames of the moving hint are drawn for.
constexpr float kMoveTipsArtRadius = 20;

Sprite* addTip(Node* layer, Sprite* tip, int zOrder, std::uint8_t opacity, float scale) {
    tip->setOpacity(opacity);
    tip->setScale(scale);
    layer->addChild(tip, zOrder);
    return tip;
}

// Plays the frames, blanks the hint for a second and brings it back to the opacity that `addTip`
// gave it, so that each pass starts like the first.
Action moveTipsLoop() {
    constexpr float kBlink = 0.016f;
    return act::forever(
        act::sequence(UiUtils::getOrCreateAnimation("move_tips", "kelto_move_tips_%d.png", 0, 3, 0.88f),
                      act::fadeOut(kBlink), act::wait(1), act::fadeTo(kBlink, kTipsOpacity)));
}

}  // namespace

CueBall* CueBall::create(float radius, Vec2 position, Physics* physics) {
    auto* ball = make<CueBall>();
    if (!ball->setUp(UiUtils::getBallTextureName(kCueBallNum), kCueBallNum, radius, position, physics)) {
        return nullptr;
    }
    ball->bindEvent();
    return ball;
}

void CueBall::addOns(Node* layer) {
    Ball::addOns(layer);
    // A second call must not build another set. `updateLight` makes the same test and then uses
    // every companion, so it must not run between here and the end of `addTips`.
    if (cue) return;
    cue = Cue::create(0);
    layer->addChild(cue, TableLayer::kCue);
    sightLine = SightLine::create();
    layer->addChild(sightLine, TableLayer::kTips);
    addTips(layer);
    setTipsMode(TipsMode::None);
}

void CueBall::addTips(Node* layer) {
    rotateTips = addTip(layer, Sprite::fromFrame("kelto_game_rotate_tips.png"), TableLayer::kTips,
                        kRotateTipsOpacity, 1);
    rotateTips->setAnchor({0, 0.5f});
    moveTipsCircle = addTip(layer, Sprite::fromFrame("kelto_move_tips_circle.png"), TableLayer::kTips,
                            kTipsOpacity, kDragMarkScale);
    moveTipsForbid = addTip(layer, Sprite::fromFrame("kelto_move_tips_forbid.png"), TableLayer::kForbiddenTip,
                            kTipsOpacity, kDragMarkScale);
    // Scaled to the ball: a radius of 30 gives 30 / 20 = 1.5.
    moveTipsAnim = addTip(layer, Sprite::create(), TableLayer::kTips, kTipsOpacity,
                          Global::poolConfig.ballRadius / kMoveTipsArtRadius);
    moveTipsAnim->run(moveTipsLoop());
}

void CueBall::setOrder(bool sunk) {
    Ball::setOrder(sunk);
    if (sunk) return;
    setZOrder(TableLayer::kCueBall);
    if (highlight) highlight->setZOrder(TableLayer::kCueBallHighlight);
}

void CueBall::updateLight() {
    Ball::updateLight();
    if (!cue) return;
    for (Node* follower :
         std::initializer_list<Node*>{sightLine, moveTipsCircle, moveTipsForbid, moveTipsAnim}) {
        follower->setPosition(position());
    }
    // While this is off the cue stays where it struck, though the line and hints still move with
    // the ball.
    if (bCueFollows) pointCue();
    pointRotateTips();
}

// The cue's x axis runs towards its butt, so it is turned half a circle from the aim: an angle of
// 0 gives 180 degrees, which puts the butt behind the ball.
void CueBall::pointCue() {
    cue->setPosition(position());
    cue->setRotation(180 - toDegrees(angle));
}

void CueBall::pointRotateTips() {
    if (!rotateTips->isVisible()) return;
    rotateTips->setPosition(position());
    rotateTips->setRotation(-toDegrees(angle));
}

void CueBall::setTipsMode(TipsMode mode) {
    tipsMode = mode;
    if (cue && mode >= TipsMode::None && mode <= TipsMode::Forbidden) {
        const bool dragging = mode == TipsMode::Dragging || mode == TipsMode::Forbidden;
        const bool aiming = !dragging && mode != TipsMode::None;
        if (aiming) {
            cue->setVisible(true);
        } else {
            // `hide` leaves a running stroke alone, where `setVisible(false)` would make the cue
            // vanish in the middle of it.
            cue->hide();
        }
        sightLine->setVisible(aiming);
        rotateTips->setVisible(mode == TipsMode::Turning);
        moveTipsCircle->setVisible(dragging);
        moveTipsForbid->setVisible(mode == TipsMode::Forbidden);
        moveTipsAnim->setVisible(mode == TipsMode::InHand);
        if (mode == TipsMode::InHand) {
            moveTipsAnim->resume();
        } else {
            moveTipsAnim->pause();
        }
    }
    // Comes last because `pointRotateTips` skips a hidden hint, so one that has just been shown
    // may still have an old place and angle.
    updateLight();
}

void CueBall::updateSightAngle(const SightInfo& info) {
    // During a stroke even `angle` keeps its value, so a later `updateLight` cannot swing the cue.
    if (!cue || cue->isShooting()) return;
    angle = info.angle;
    sightLine->setPara(info.ghostPos - position(), radius, info.cueBallDir, info.cueBallLen, info.objectDir,
                       info.objectLen, info.bWrongTarget);
    pointCue();
    pointRotateTips();
}

void CueBall::bindEvent() {
    if (touchListener_) return;
    touchListener_ = events().listenToTouches(this);
    touchListener_->swallows = true;
    touchListener_->onBegan = [this](const Touch& touch) {
        logLine("cue ball touch");
        if (!parent() || parent()->toLocal(touch.location).distanceTo(position()) > kGrabRadius) return false;
        notify(placeBeganCallback);
        bDragging = true;
        return true;
    };
    touchListener_->onMoved = [this](const Touch& touch) { notify(placeMovedCallback, touch); };
    touchListener_->onEnded = touchListener_->onCancelled = [this](const Touch&) { endDrag(); };
}

void CueBall::setEnabled(bool enabled) {
    touchListener_->setEnabled(enabled);
    if (bDragging) endDrag();
}

void CueBall::endDrag() {
    // Cleared before the callback, so that a `setEnabled` called from there does not end the drag
    // twice.
    bDragging = false;
    notify(placeEndedCallback);
}
