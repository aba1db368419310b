/*
 * Runs the turn clock: a ring that empties over kTurnSeconds, a light that travels round it and,
 * near the end, a number with a sound. The nodes are made on first use, and the light and the
 * number take their parent and z-order from the ring. startTurnClock schedules a tick on turnTimer
 * that feeds showTimeLeft and, for the last seconds, startCountSecond. When the time is up the
 * same timer calls timeOver.
 */
#include "Classes/platform/Tool.h"
#include "Classes/state/SoundManager.h"
#include "Classes/table/Player.h"
#include "Classes/ui/Avatar.h"
#include "engine/render/ProgressSprite.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"

using namespace engine;

namespace {

// Scales the pictures only. The path of the light uses kRingHalfSide unscaled, so the two have to
// be changed together.
constexpr float kRingScale = 1.33f;
/// The seconds left from which they are counted aloud.
constexpr float kCountDownFrom = 5.1f;

// The ring is a square with rounded corners; the angles are where its top-right corner begins and ends.
constexpr float kRingHalfSide = 44;
constexpr float kCornerRadius = 6;
// The straight top side ends 44 - 6 = 38 to the right of the middle, and atan(38 / 44) is this
// angle. kCornerEnds is its mirror image, a quarter turn minus it, so both follow from the half
// side and the radius.
constexpr float kCornerBegins = 0.7123576f;
constexpr float kCornerEnds = 0.8584388f;
constexpr float kQuarterTurn = kPi / 2;

/// Both players share it, so a number that one count ended on is not shown again by the next.
int lastSecondShown = -1;

/// The point of the ring's top-right quarter, that many radians clockwise from the top.
Vec2 onFirstQuarter(float angle) {
    if (angle < kCornerBegins) return {kRingHalfSide * std::tan(angle), kRingHalfSide};
    if (angle >= kCornerEnds) return {kRingHalfSide, kRingHalfSide * std::tan(kQuarterTurn - angle)};
    const float cornerCentre = kRingHalfSide - kCornerRadius;
    // The share runs from 0 to 1 through the corner: 0 gives {38, 44} and 1 gives {44, 38}, which
    // meet the two straight sides without a jump.
    const float share = (angle - kCornerBegins) / (kCornerEnds - kCornerBegins);
    return Vec2{cornerCentre, cornerCentre} + Vec2{0, kCornerRadius}.rotated(-share * kQuarterTurn);
}

}  // namespace

ProgressSprite* Player::getProgress() {
    if (progress_) return progress_;
    progress_ = ProgressSprite::create("kelto_header_border3.png", ImageSource::Frame,
                                       ProgressSprite::Shape::CounterClockwise);
    progress_->setScale(kRingScale);
    // With an avatar the ring lies exactly over it, two layers up; without one it hangs on the
    // panel, or on the running scene if there is no panel either.
    if (const Avatar* avatar = getPlayerAvatar()) {
        progress_->setAnchor(avatar->anchor());
        progress_->setPosition(avatar->position());
        avatar->parent()->addChild(progress_, avatar->zOrder() + 2);
    } else {
        (playerNode ? playerNode : director().runningScene())->addChild(progress_);
    }
    return progress_;
}

Sprite* Player::getProgressLight() {
    if (progressLight_) return progressLight_;
    progressLight_ = Sprite::fromFrame("kelto_header_progress_light.png");
    progressLight_->setScale(kRingScale);
    const Node* ring = getProgress();
    ring->parent()->addChild(progressLight_, ring->zOrder() + 1);
    return progressLight_;
}

Label* Player::getLabelCountSecond() {
    if (labelCountSecond_) return labelCountSecond_;
    labelCountSecond_ = Tool::createLabel("", "fnt/Arial.ttf", 64);
    labelCountSecond_->setTextColor(colors::kRed);
    labelCountSecond_->setOutline({12, 12, 12, 128}, 1);
    labelCountSecond_->setVisible(false);
    const Node* ring = getProgress();
    labelCountSecond_->setPosition(ring->position());
    ring->parent()->addChild(labelCountSecond_, ring->zOrder() + 2);
    return labelCountSecond_;
}

Vec2 Player::getPositionForLight(float share) {
    // Only the top-right quarter is computed, and the rest is turned into place. A share of 0.3 is
    // 1.2 quarters: the point 0.2 into the quarter, about {14.3, 44}, turned once clockwise to
    // {44, -14.3}. A share of 1 comes back to the top.
    const float quarters = std::floor(share * 4);
    const Vec2 point = onFirstQuarter((share * 4 - quarters) * kQuarterTurn);
    return getProgress()->position() + point.rotated(-quarters * kQuarterTurn);
}

void Player::startTurnClock() {
    getProgress()->setVisible(true);
    Sprite* light = getProgressLight();
    light->setVisible(true);
    // The light is reused each turn, so the endless pulse of the last turn has to go before a new
    // one starts.
    light->stopAllActions();
    light->setPosition(getPositionForLight(0));
    light->run(act::forever(act::sequence(act::scaleTo(0.15f, 0.7f), act::scaleTo(0.15f, 1))));

    bInControl = true;
    const auto tick = [this](double left) {
        const auto seconds = static_cast<float>(left);
        // Rounds to the nearest second: 5.09 and 4.5 count as 5, 4.4 as 4, and anything under half
        // a second as 0.
        if (seconds < kCountDownFrom) startCountSecond(static_cast<int>(std::lround(seconds)));
        showTimeLeft(seconds);
    };
    turnTimer.schedule(tick, 0, 0, kTurnSeconds, MyTimer::Mode::CountDown, [this] {
        // Draws the empty ring and puts the light back at the top before the turn is ended.
        showTimeLeft(0);
        timeOver();
    });
}

void Player::showTimeLeft(float seconds) {
    // With 15 of 30 seconds left the ring stands at 50 percent and the light at half a turn, the
    // bottom.
    const float share = seconds / kTurnSeconds;
    getProgress()->setPercent(share * 100);
    getProgressLight()->setPosition(getPositionForLight(1 - share));
}

void Player::startCountSecond(int seconds) {
    // This runs on every tick of the last seconds; the stored id keeps the sound from being
    // started more than once per count.
    if (seconds != 0 && countDownSoundId_ == 0) {
        countDownSoundId_ = SoundManager::playEffect("sound/countDown.mp3");
    }
    if (std::exchange(lastSecondShown, seconds) == seconds) return;
    // Ends the sound at zero. The label hidden by this call is shown again just below, with a 0 on
    // it.
    if (seconds == 0) stopCountSecond();

    Label* label = getLabelCountSecond();
    label->setVisible(true);
    label->setText(std::to_string(seconds));
    label->stopAllActions();
    label->setScale(0.5f);
    label->run(act::scaleTo(0.96f, 1));
}

void Player::stopCountSecond() {
    // Clearing the id makes a second stop harmless and lets the next count play its sound.
    if (countDownSoundId_ != 0) audio().stopEffect(std::exchange(countDownSoundId_, 0));
    if (labelCountSecond_) labelCountSecond_->setVisible(false);
}
