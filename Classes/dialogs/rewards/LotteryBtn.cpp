/*
 * Keeps a chest button, its label and its badge in step with the player's lottery state. `refresh`
 * copies the stored chest count and waiting time, and `setSecond` turns that time into the ready
 * or the waiting look. Between refreshes, timer events write the clock text and end the wait.
 */
#include "Classes/dialogs/rewards/LotteryBtn.h"

#include "Classes/platform/Tool.h"
#include "Classes/state/GameEvents.h"
#include "Classes/state/Global.h"
#include "Classes/state/LanguageUtils.h"
#include "Classes/ui/Badge.h"
#include "Classes/ui/BaseScene.h"
#include "Classes/ui/Fonts.h"
#include "Classes/ui/MyBtn.h"
#include "Classes/ui/UiUtils.h"
#include "engine/input/EventHub.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/widgets/Button.h"

using namespace engine;

namespace {

constexpr Size kSize{230, 111};
constexpr float kFadeSeconds = 0.4f;
constexpr int kMostChestsShown = 99;

}  // namespace

LotteryBtn* LotteryBtn::create(Vec2 destPos, ActionType actionType, float duration) {
    auto* widget = engine::create<LotteryBtn>();
    if (!widget) return nullptr;
    widget->actionDuration = duration;
    widget->setActionTypeAndDestPos(actionType, destPos);
    return widget;
}

bool LotteryBtn::init() {
    if (!MyWidget::init()) return false;
    setSize(kSize);

    // `clickCallback` is read at the tap, so the owner may set it after `create`.
    button_ = BaseScene::getOrCreateBtn(
        this, "btnLottery", [this] { notify(clickCallback); }, kSize.center(), ActionType::FADE_IN_FADE_OUT,
        kFadeSeconds, "kelto_lottery_btn_0.png", "", true, true, true);
    button_->uiButton->setImages({}, {}, "kelto_lottery_btn_1.png", ImageSource::Frame);

    label_ = Tool::createLabel("00:00", Fonts::kBold, 16);
    label_->setOutline(colors::kBlack.withAlpha(192), 2);
    label_->setPosition({165, 10});
    addChild(label_);

    badge_ = Badge::create("kelto_lottery_red_dot.png", 0, kMostChestsShown);
    badge_->setPosition({85, 85});
    // The badge is a child of the button's normal picture, not of this widget, so its position is
    // counted within that picture.
    button_->uiButton->normalImage()->addChild(badge_);

    bindCustomEvent();
    // Brings the look up to date each time the widget is about to appear.
    onShowBegin = [this] { refresh(); };
    return true;
}

void LotteryBtn::bindCustomEvent() {
    events().listen(this, GameEvents::kLotteryBack, [this] { refresh(); });
    events().listen(this, GameEvents::kLotteryTimerTikTok, [this](const CustomEvent& event) {
        label_->setText(MyTimer::format(event.get<double>(), MyTimer::Style::FullClock));
    });
    events().listen(this, GameEvents::kLotteryTimerTimeUp, [this] {
        // Must come before the text, because the ready look empties the label.
        setSecond(0);
        label_->setText(LanguageUtils::getRcString("strLottery"));
    });
}

void LotteryBtn::refresh() {
    badge_->setNum(Global::localPlayerInfo.lotteryNum.get());
    setSecond(Global::localPlayerInfo.lotteryWaitTime.get());
}

void LotteryBtn::setSecond(int seconds) {
    // Zero and negative times both count as ready. With 30 the badge hides, the button becomes
    // unusable and the label keeps its text until the next tick; with 0 the badge shows and the
    // label is cleared.
    const bool ready = seconds <= 0;
    badge_->setVisible(ready);
    UiUtils::setUsable(button_->uiButton, ready);
    if (ready) label_->setText("");
}
