/*
 * Turns touches on a picture of the ball into a shot point for GameUI. A touch does not move the
 * dot here: it goes to the driver, while setShotPoint is the separate way in that places the dot.
 */
#include "Classes/table/MsgBoxShotPoint.h"

#include "Classes/table/Calc.h"
#include "Classes/table/GameUI.h"
#include "engine/input/EventHub.h"

using namespace engine;

namespace {

// On the picture of the ball.
constexpr Vec2 kBallCentre{240.5f, 241};
constexpr float kDotReach = 217;
// Wider than the dot's reach, so a touch just off the rim still counts. One at 240 pixels gives a
// length of about 1.1, which the driver brings back to the rim.
constexpr float kTouchReach = 250;

}  // namespace

MsgBoxShotPoint* MsgBoxShotPoint::create() {
    return engine::create<MsgBoxShotPoint>();
}

bool MsgBoxShotPoint::init() {
    if (!MsgBox::init()) return false;
    // The box outlives being hidden, so the same one can be shown again.
    bRemoveAfterHide = false;
    bNativeAdWanted = false;

    Sprite* ball = Sprite::fromFrame("kelto_game_shot_point_ball.png");
    dot_ = Sprite::fromFrame("kelto_game_shot_point.png");
    dot_->setPosition(kBallCentre);
    ball->addChild(dot_);
    setDialog(ball);
    bindShotPointTouchEvent();
    return true;
}

bool MsgBoxShotPoint::hitTestForDialog(const Touch& touch) {
    return dialog && dialog->isVisible() &&
           dialog->toLocal(touch.location).distanceTo(kBallCentre) < kTouchReach;
}

void MsgBoxShotPoint::setShotPoint(Vec2 point) {
    dot_->setPosition(kBallCentre + Calc::limitToUnit(point) * kDotReach);
}

void MsgBoxShotPoint::changeShotPoint(const Touch& touch) {
    // A touch 108.5 pixels to the right of the centre becomes (0.5, 0).
    GameUI::getInstance()->setShotPoint((dialog->toLocal(touch.location) - kBallCentre) / kDotReach);
}

void MsgBoxShotPoint::bindShotPointTouchEvent() {
    if (!dialog) return;
    // Binding again replaces the old listener, so one touch is not handled twice.
    events().removeListenersOf(dialog);
    TouchListener* listener = events().listenToTouches(dialog);
    listener->swallows = true;
    listener->onBegan = [this](const Touch& touch) {
        if (bClosed || !hitTestForDialog(touch)) return false;
        changeShotPoint(touch);
        return true;
    };
    // No hit test here, so a drag that began on the ball goes on when the finger leaves it.
    listener->onMoved = [this](const Touch& touch) { changeShotPoint(touch); };
}
