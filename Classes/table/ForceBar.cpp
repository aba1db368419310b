/*
 * Turns a vertical drag into the force of a shot and shows that force on the bar and on the extra
 * gauges. A touch goes through `calcForce` to `GameUI::setForce`, which keeps the value and hands
 * it back to `setForce` here for display. Letting go, a cancelled touch and a `setEnabled` in
 * mid-drag all end in `release`, which asks `GameUI` to shoot.
 */
#include "Classes/table/ForceBar.h"

#include <algorithm>

#include "Classes/table/GameUI.h"
#include "engine/input/EventHub.h"
#include "engine/render/ProgressSprite.h"
#include "engine/scene/Actions.h"

using namespace engine;

namespace {

constexpr Size kBarSize{80, 420};
constexpr const char* kGaugeName = "progress";
constexpr int kTipsZOrder = 10;
constexpr float kTipsFadeSeconds = 0.2f;

void showForce(ProgressSprite& gauge, float force) {
    gauge.stopAllActions();
    gauge.setPercent(force);
}

}  // namespace

ForceBar* ForceBar::create() {
    return engine::create<ForceBar>();
}

bool ForceBar::init() {
    if (!MyWidget::init()) return false;
    setActionType(ActionType::NEAREST_IN_NEAREST_OUT);
    createUI();
    bindTouchEvent();
    return true;
}

void ForceBar::createUI() {
    setSize(kBarSize);
    progress_ = ProgressSprite::create("kelto_game_force_slider.png", ImageSource::Frame,
                                       ProgressSprite::Shape::TopToBottom);
    for (Sprite* part :
         std::initializer_list<Sprite*>{Sprite::fromFrame("kelto_game_force_back.png"), progress_}) {
        part->setPosition(kBarSize.center());
        addChild(part);
    }
}

void ForceBar::bindTouchEvent() {
    const auto pull = [this](const Touch& touch) {
        GameUI::getInstance()->setForce(calcForce(progress_->toLocal(touch.location)));
    };
    listener_ = events().listenToTouches(this);
    listener_->swallows = true;
    listener_->onBegan = [this, pull](const Touch& touch) {
        if (!containsWorldPoint(touch.location)) return false;
        showTips(true);
        pull(touch);
        bTouching = true;
        return true;
    };
    listener_->onMoved = pull;
    listener_->onEnded = listener_->onCancelled = [this](const Touch&) { release(); };
}

void ForceBar::release() {
    // Cleared first, because `shootBall` switches the controls off and so calls `setEnabled`,
    // which would otherwise release a second time.
    bTouching = false;
    GameUI::getInstance()->shootBall();
    showTips(false);
}

void ForceBar::setEnabled(bool enabled) {
    listener_->setEnabled(enabled);
    if (bTouching) release();
}

bool ForceBar::isEnabled() const {
    return listener_->isEnabled();
}

// `point` is in the gauge's own space, with y growing upwards: at a height of 400, y = 300 gives
// 100 / 400 * 100 = 25. Clamping lets the finger run past either end of the bar.
float ForceBar::calcForce(Vec2 point) const {
    const float height = progress_->size().height;
    return std::clamp((height - point.y) / height * kMaxForce, 0.0f, kMaxForce);
}

// Must not call `GameUI::setForce`, which calls this.
void ForceBar::setForce(float force) {
    showForce(*progress_, force);
    for (Node* tips : tips_) showForce(*tips->child<ProgressSprite>(kGaugeName), force);
}

float ForceBar::getForce() const {
    return GameUI::getInstance()->force;
}

Node* ForceBar::getOrCreateTips(Node* host) {
    for (Node* tips : tips_) {
        if (tips->parent() == host) return tips;
    }
    Sprite* tips = Sprite::fromFrame("kelto_gameprogress_gray.png");
    auto* gauge = ProgressSprite::create("kelto_gameprogress_red.png", ImageSource::Frame,
                                         ProgressSprite::Shape::LeftToRight);
    gauge->setName(kGaugeName);
    gauge->setPosition(tips->size().center());
    tips->addChild(gauge);
    // Lets the fades in `showTips` take the gauge along with its background.
    tips->setCascadeOpacity(true);
    tips->setOpacity(0);
    tips->setVisible(false);
    host->addChild(tips, kTipsZOrder);
    return tips_.emplace_back(tips);
}

void ForceBar::showTips(bool shown) {
    for (Node* tips : tips_) {
        // A fade-out still running from the last drag would otherwise hide the gauge in the middle
        // of a new one.
        tips->stopAllActions();
        if (shown) tips->setVisible(true);
        tips->run(shown ? act::fadeIn(kTipsFadeSeconds)
                        : act::sequence(act::fadeOut(kTipsFadeSeconds), act::hide()));
    }
}
