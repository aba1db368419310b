// What the online result shows: the counters, the winner's banner, the players' answers and the buttons.

#include <fmt/core.h>

#include "Classes/dialogs/online/WinOLMsgBox.h"
#include "Classes/state/Global.h"
#include "Classes/state/SoundManager.h"
#include "Classes/ui/UiUtils.h"
#include "engine/render/Particles.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Actions.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"

using namespace engine;

namespace {

// Sets both how long the counters run and how long the winner waits, so the banner starts to move
// as the counting ends.
constexpr float kCountingSeconds = 1.6f;
constexpr float kBannerOffScreenX = -200;
constexpr float kSlideSeconds = 0.3f;
constexpr int kOverPortraits = 3;

constexpr Vec2 kReadyPos{839.61f, 109.75f};
constexpr Vec2 kMatchPos{456.22f, 109.75f};
// Midway between the two places above, as (839.61 + 456.22) / 2 is about 648, so the match button
// stands centred once the ready button is gone.
constexpr Vec2 kMatchAlonePos{648, 109.75f};

/// Where the moving parts of a side start from.
struct Starts {
    Vec2 expIcon;
    Vec2 exp;
    Vec2 state;
};

constexpr Starts kLeftStarts{{350, 340}, {390, 340}, {444, 470}};
constexpr Starts kRightStarts{{918, 340}, {953, 340}, {919, 470}};
// Added to the start to give the resting place: the left answer ends at (544, 470) and the right
// one at (1019, 470).
constexpr Vec2 kStateSlide{100, 0};

const Starts& startsOf(WinOLMsgBox::Side side) {
    return side == WinOLMsgBox::Side::Local ? kLeftStarts : kRightStarts;
}

/// Counted as a share of the gain, which ends at exactly 1: a float cannot hold every amount.
void countUp(Text* label, std::string_view key, int gain, bool sound) {
    constexpr float kShortestStep = 0.1f;
    if (gain == 0) return;
    const auto showShare = [label, gain, sound](float share) {
        setValueForLbl(label, static_cast<long long>(gain * static_cast<double>(share)), sound);
    };
    UiUtils::runCustomAction(label, key, showShare, {}, 0, 1, kCountingSeconds,
                             std::max(kCountingSeconds / std::abs(static_cast<float>(gain)), kShortestStep));
}

}  // namespace

// Zero appears as "+0". The label's running actions are stopped as well, so any movement of the
// label has to be started after this call.
void setValueForLbl(Text* label, long long value, bool sound) {
    label->setText(fmt::format("{:+}", value));
    label->stopAllActions();
    if (sound) SoundManager::playEffect("sound/score.mp3");
}

// The opacity and visibility are restored first, because an earlier run leaves the node faded and
// hidden. The rise takes 3 seconds; the fade waits 1 and lasts 2, so both end together before the
// node is hidden.
void runMoveFadeAction(Node* node, Vec2 position) {
    node->stopAllActions();
    node->setPosition(position);
    node->setVisible(true);
    node->setOpacity(255);
    node->run(
        act::together(act::moveBy(3, {0, 100}), act::sequence(act::wait(1), act::fadeOut(2), act::hide())));
}

// Needs the loaded layout, where the parts of a side share one name ending. The experience parts
// are raised so that they float over the portraits.
WinOLMsgBox::Column WinOLMsgBox::findColumn(const std::string& side) {
    const Column found{.portrait = Portrait(*dialog, side),
                       .state = dialog->child<Text>("state_" + side),
                       .stateBack = dialog->child("state_back_" + side),
                       .expIcon = dialog->child("exp_" + side),
                       .exp = dialog->child<Text>("exp_num_" + side),
                       .coins = dialog->child<Text>("coins_num_" + side),
                       .credits = dialog->child<Text>("credits_num_" + side)};
    found.expIcon->setZOrder(kOverPortraits);
    found.exp->setZOrder(kOverPortraits);
    return found;
}

void WinOLMsgBox::resetLook() {
    left_.portrait.show(Global::localPlayerInfo);
    right_.portrait.show(Global::opponentInfo);
    // The list holds copies of the columns, but their pointers lead to the same nodes.
    for (const Column& side : {left_, right_}) {
        side.portrait.border->setImage("kelto_header_border.png", ImageSource::Frame);
        for (Node* part : std::initializer_list<Node*>{side.expIcon, side.exp, side.state, side.stateBack}) {
            part->setVisible(false);
        }
        for (Text* counter : {side.coins, side.credits}) {
            // Ends a count that is still running, which would otherwise write over the zero.
            counter->unscheduleAll();
            setValueForLbl(counter, 0, false);
        }
    }
    banner_->stopAllActions();
    banner_->setX(kBannerOffScreenX);
    setBtnMode(false, false);
}

void WinOLMsgBox::showAnimation() {
    banner_->setX(kBannerOffScreenX);
    showGains(Side::Local, gains_.localCoins, gains_.localExp, gains_.localCredits);
    showGains(Side::Opponent, gains_.opponentCoins, gains_.opponentExp, gains_.opponentCredits);
    scheduleOnce("delayShowWinner", kCountingSeconds, [this] { showWinner(); });
}

// Only the winner's coins tick, so the four counters don't sound together. Without experience the
// icon and its number stay hidden, as resetLook left them.
void WinOLMsgBox::showGains(Side side, int coins, int exp, int credits) {
    const Column& shown = column(side);
    countUp(shown.coins, "coins_inc", coins, side == winner_);
    countUp(shown.credits, "credits_inc", credits, false);
    if (exp == 0) return;
    // Has to come before the float starts, since setValueForLbl stops the label's actions.
    setValueForLbl(shown.exp, exp, false);
    runMoveFadeAction(shown.expIcon, startsOf(side).expIcon);
    runMoveFadeAction(shown.exp, startsOf(side).exp);
}

// The banner slides in from beyond the left edge to the winner's avatar and keeps its own height.
void WinOLMsgBox::showWinner() {
    SoundManager::playEffect(winner_ == Side::Local ? "sound/win.mp3" : "sound/lose.mp3");
    const Portrait& winner = column(winner_).portrait;
    winner.border->setImage("kelto_header_border2.png", ImageSource::Frame);
    banner_->stopAllActions();
    banner_->run(act::eased(ease::elasticOut(0.3f),
                            act::moveTo(1, {winner.avatar->position().x, banner_->position().y})));
}

void WinOLMsgBox::setPlayerState(Side who, const std::string& text) {
    constexpr float kGhostSeconds = 0.8f;
    const Column& shown = column(who);
    const Vec2 start = startsOf(who).state;
    // Stopping the old slide first lets a new answer replace one that is still moving, without two
    // movements pulling at the node.
    const auto slideIn = [start](Node* node) {
        node->setVisible(true);
        node->stopAllActions();
        node->setPosition(start);
        node->run(act::eased(ease::elasticOut(0.5f), act::moveTo(kSlideSeconds, start + kStateSlide)));
    };
    shown.state->setText(text);
    slideIn(shown.state);
    slideIn(shown.stateBack);

    // The ghost is a copy that already carries the new text. It slides with the original while it
    // swells to five times its size and fades, then removes itself after 0.8 seconds, so repeated
    // answers don't pile up nodes.
    Text* ghost = shown.state->copy();
    ghost->setName({});
    dialog->addChild(ghost, shown.state->zOrder());
    slideIn(ghost);
    // Started after slideIn, which would stop it.
    ghost->run(act::sequence(act::eased(ease::in(0.5f), act::together(act::scaleTo(kGhostSeconds, 5),
                                                                      act::fadeOut(kGhostSeconds))),
                             act::removeSelf()));
}

// Stops the buttons' movements first, so that a slide under way can't override the new layout. The
// share button ends up hidden in every mode.
void WinOLMsgBox::setBtnMode(bool opponentLeft, bool animated) {
    for (Button* button : {btnShare_, btnReady_, btnMatch_}) button->stopAllActions();
    btnShare_->setVisible(false);
    btnReady_->setPosition(kReadyPos);
    const Vec2 matchPos = opponentLeft ? kMatchAlonePos : kMatchPos;

    if (animated) {
        btnMatch_->run(act::moveTo(kSlideSeconds, matchPos));
        btnReady_->run(opponentLeft ? act::sequence(act::fadeOut(kSlideSeconds), act::hide())
                                    : act::sequence(act::show(), act::fadeIn(kSlideSeconds)));
    } else {
        btnMatch_->setPosition(matchPos);
        btnReady_->setVisible(!opponentLeft);
        // A fade-out leaves the button transparent, so showing it without animation needs its
        // opacity back.
        btnReady_->setOpacity(255);
    }
}

// The light springs from 0.2 to 1.4 and settles at 1 within half a second, while a second action
// turns it once every 30 seconds. Switching it off stops both and leaves the light at the size and
// angle it has reached.
void WinOLMsgBox::setLightAnimation(bool on) {
    Node* light = dialog->child("light");
    light->stopAllActions();
    if (!on) return;
    light->setScale(0.2f);
    light->run(act::sequence(act::scaleTo(0.2f, 1.4f), act::scaleTo(0.3f, 1)));
    light->run(act::forever(act::rotateBy(30, 360)));
}

void WinOLMsgBox::showParticleAnimation() {
    constexpr char kName[] = "particle";
    constexpr int kOverEverything = 10000;
    // Found by its name, a fountain that is already there is kept, so repeated calls add no second
    // one.
    if (findChild(kName)) return;

    ParticleSettings fountain = ParticleSettings::explosion(600);
    fountain.duration = ParticleSettings::kForever;
    fountain.rate = 0;
    fountain.gravity = {0, -90};
    fountain.speed.base = 220;
    fountain.angle = {114, 10};
    Particles* fireworks = Particles::create(fountain);
    fireworks->setName(kName);
    fireworks->setPosition(size().at(0.5f, 0));
    addChild(fireworks, kOverEverything);
}
