/*
 * Builds the chest, light, tips and spinner of the layer and animates them. `createStage` has to
 * run first, since everything else uses its nodes. The chest and light animations begin by putting
 * their node back to a known state, so one may cut another short. The tips share a single timer,
 * which lets a new text or a reply cancel a pending one.
 */
#include "Classes/dialogs/rewards/LotteryLayer.h"
#include "Classes/dialogs/rewards/RewardUtils.h"
#include "Classes/state/LanguageUtils.h"
#include "Classes/state/SoundManager.h"
#include "Classes/ui/Fonts.h"
#include "Classes/ui/MsgBox.h"
#include "engine/render/Particles.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Actions.h"
#include "engine/text/Label.h"

using namespace engine;

namespace {

// The light lies behind the confetti, and both lie behind the chest.
constexpr int kLightZ = -2;
constexpr int kConfettiZ = -1;
constexpr int kChestZ = 1;
constexpr int kConfettiCount = 80;

constexpr char kTipsKey[] = "delayShowTips";
/// A reply that takes longer than this gets an apology.
constexpr float kSlowReplySeconds = 5;
constexpr float kShakeDegrees = 10;
constexpr float kShakeSeconds = 0.16f;

void restart(Node* node, float scale, std::uint8_t opacity) {
    // Stopped first, or a running action would go on changing the values set below. Rotation is
    // left alone, so the light keeps its angle and `resetChest` has to straighten the chest
    // itself.
    node->stopAllActions();
    node->setScale(scale);
    node->setOpacity(opacity);
    node->setVisible(true);
}

}  // namespace

void LotteryLayer::createStage() {
    chest_ = Sprite::fromFrame("kelto_lottery_gift.png");
    chest_->setName("chest");
    chest_->setPosition(size().center());
    addChild(chest_, kChestZ);

    light_ = Sprite::fromFile("local/effect/kelto_lottery_gift_light_1.png");
    light_->setBlend(Blend::Additive);
    light_->setPosition(size().center());
    addChild(light_, kLightZ);

    tips_ = Label::create("", Fonts::kRegular, 32);
    tips_->setPosition({size().width / 2, 100});
    tips_->setVisible(false);
    addChild(tips_);

    spinner_ = MsgBox::createLoading();
    spinner_->setPosition(size().center());
    addChild(spinner_);
}

void LotteryLayer::setMode(bool drawing) {
    spinner_->setVisible(drawing);
    if (!drawing) return closeTips();
    // The order matters, because each call cancels the pending tip. The first text shows at once
    // and the second waits 5 seconds; swapped, the immediate text would cancel the apology.
    showTips(LanguageUtils::getRcString("strLotteryBeganTips"), 0);
    showTips(LanguageUtils::getRcString("strLotteryNetworkSlow"), kSlowReplySeconds);
}

void LotteryLayer::showTips(const std::string& text, float delay) {
    unschedule(kTipsKey);
    // The delayed call passes 0, so it takes the direct path below instead of scheduling again.
    if (delay > 0) return scheduleOnce(kTipsKey, delay, [this, text] { showTips(text, 0); });
    tips_->setText(text);
    tips_->setVisible(true);
}

void LotteryLayer::closeTips() {
    // Without this the apology could still appear after the reply.
    unschedule(kTipsKey);
    tips_->setText("");
    tips_->setVisible(false);
}

void LotteryLayer::lightRotate() {
    restart(light_, 0.5f, 0);
    light_->run(act::together(act::scaleTo(1, 1.2f), act::fadeIn(1)));
    // Runs apart from the one-second fade and growth, so the light keeps turning after they end.
    light_->run(act::forever(act::rotateBy(10, 180)));
}

void LotteryLayer::lightExplode() {
    restart(light_, 0.1f, 255);
    // The light doubles in size by 0.6 seconds, then fades and is hidden at 0.9. `restart` makes
    // it visible again for the next draw.
    light_->run(act::together(act::sequence(act::wait(0.6f), act::fadeOut(0.3f), act::hide()),
                              act::scaleTo(0.6f, 2)));
    light_->run(act::forever(act::rotateBy(10, 360)));
}

void LotteryLayer::lightHide() {
    light_->stopAllActions();
    light_->setVisible(false);
}

void LotteryLayer::resetChest() {
    restart(chest_, 1, 255);
    // A shake may be cut off in mid-swing, which would leave the chest tilted.
    chest_->setRotation(0);
}

void LotteryLayer::shakeChest(int times) {
    resetChest();
    if (times != kShakeForever) return;
    chest_->run(act::forever(act::sequence(act::rotateTo(kShakeSeconds, kShakeDegrees),
                                           act::rotateTo(kShakeSeconds, -kShakeDegrees))));
}

void LotteryLayer::openChest() {
    resetChest();
    // Waits 0.3 seconds and then grows and fades for 0.3, so the chest is gone at 0.6, ahead of
    // the prize dialog at 0.8.
    chest_->run(act::sequence(act::wait(0.3f), act::together(act::scaleTo(0.3f, 2), act::fadeOut(0.3f)),
                              act::hide()));
    createParticle();
    SoundManager::playEffect("sound/explode.mp3");
}

void LotteryLayer::createParticle() {
    Particles* confetti = RewardUtils::createConfetti(kConfettiCount);
    confetti->setPosition(size().center());
    addChild(confetti, kConfettiZ);
}
