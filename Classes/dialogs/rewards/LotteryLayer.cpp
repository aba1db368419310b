/*
 * Carries a lottery draw from the tap to the prize. `clickLottery` sends a numbered request, whose
 * reply comes back as an event and passes through `result` to `showPrize` or to a failure text.
 * The buttons of the prize dialog return as events too: they close the layer, draw again, or start
 * a video whose reward is claimed under the same numbering. Since replies and delays can outlast
 * the visible layer, the later steps check `bHidden` before they show anything.
 */
#include "Classes/dialogs/rewards/LotteryLayer.h"

#include <fmt/core.h>

#include "Classes/dialogs/rewards/LotteryResultMsgBox.h"
#include "Classes/dialogs/rewards/RewardUtils.h"
#include "Classes/platform/Callbacks.h"
#include "Classes/platform/Tool.h"
#include "Classes/state/GameEvents.h"
#include "Classes/state/Global.h"
#include "Classes/state/LanguageUtils.h"
#include "Classes/ui/BaseScene.h"
#include "engine/input/EventHub.h"
#include "engine/render/Sprite.h"

using namespace engine;
using Global::localPlayerInfo;

namespace {

constexpr float kSlideSeconds = 0.5f;
constexpr char kResultKey[] = "delayShowResult";
/// The chest has burst by then.
constexpr float kPrizeDelay = 0.8f;
constexpr float kFailureDelay = 1;
/// Around the chest.
constexpr float kTouchMargin = 50;

/// The refusals that have a text of their own.
constexpr int kFirstNamedCode = 997;
constexpr int kLastNamedCode = 999;

void reportFailure(int code) {
    // Code 998 gets the text `strLotteryFailed998`, while 1000 falls outside the range and gets
    // the general text with the code.
    if (code < kFirstNamedCode || code > kLastNamedCode) {
        return RewardUtils::showFailure("strLotteryFailedOther", code);
    }
    RewardUtils::showToast(LanguageUtils::getRcString(fmt::format("strLotteryFailed{}", code)));
}

bool mustWait() {
    return localPlayerInfo.lotteryWaitTime.get() > 0;
}

BaseScene* screenAbove(Node* node) {
    while (node && !dynamic_cast<BaseScene*>(node)) node = node->parent();
    // The loop stops at a screen or at null, so the cast is right in both cases and null means
    // that no screen lies above.
    return static_cast<BaseScene*>(node);
}

}  // namespace

bool LotteryLayer::init() {
    if (!MyWidget::init()) return false;
    setActionType(ActionType::BOTTOM_IN_BOTTOM_OUT);
    actionDuration = kSlideSeconds;
    setSize(screenSize);
    // Creates the chest and the light, which `lightRotate` and `resetChest` use below.
    createStage();
    bindCustomEvent();
    lightRotate();
    resetChest();

    onShowBegin = [this] {
        // The buttons are heard only while the layer is shown, so a hidden layer does not answer
        // them.
        setResultButtonsHeard(true);
        clickLottery();
    };
    onHideBegin = [this] { setResultButtonsHeard(false); };
    onHideEnd = [] { events().emit(GameEvents::kCloseMsgBox); };
    return true;
}

void LotteryLayer::bindCustomEvent() {
    events().listen(this, GameEvents::kLotteryBack, [this](const CustomEvent& event) {
        const auto& draw = event.get<GameEvents::LotteryDraw>();
        // Checked before anything changes: if reply 3 arrives while request 4 is pending, the
        // spinner and tips of request 4 stay.
        if (draw.requestNumber != requestCount_) return;
        setMode(false);
        // Kept for `onVideoOver`, which compares it with the player's reward key before claiming.
        lotteryKey_ = draw.key;
        result(draw.code, static_cast<PrizeType>(draw.prizeType), draw.amount);
    });
    events().listen(this, GameEvents::kVideoAdsOver,
                    [this](const CustomEvent& event) { onVideoOver(event.get<int>() != 0); });
    events().listen(this, GameEvents::kVideoAdsAddCoins, [this](const CustomEvent& event) {
        const auto& reward = event.get<GameEvents::VideoReward>();
        if (reward.requestNumber != requestCount_) return;
        setMode(false);
        result(reward.code, PrizeType::Coins, reward.coins);
    });
    // The gift advert pays nothing, however it ends.
    events().listen(this, GameEvents::kGiftAdsOver, [] {});
    bindResultButtons();
}

void LotteryLayer::bindResultButtons() {
    const auto onButton = [this](const char* event, int button, const Callback& action) {
        return events().listen(this, event, [button, action] {
            action();
            Callbacks::onMainSceneLotteryLayerBtnClick(button);
        });
    };
    // The listeners are stored so that `setResultButtonsHeard` can switch them together.
    resultButtonListeners_ = {
        onButton(GameEvents::kMbLrBtnOkClick, Callbacks::kLotteryOk, [this] { notify(closeCallback); }),
        onButton(GameEvents::kMbLrBtnWatchClick, Callbacks::kLotteryWatchVideo,
                 [] { Tool::clickPlayVideoAds(Tool::kVideoForLottery); }),
        onButton(GameEvents::kMbLrBtnAgainClick, Callbacks::kLotteryTryAgain, [this] { clickLottery(); }),
    };
}

void LotteryLayer::setResultButtonsHeard(bool heard) {
    for (Listener* listener : resultButtonListeners_) listener->setEnabled(heard);
}

void LotteryLayer::bindTouchEvent() {
    TouchListener* listener = events().listenToTouches(this);
    listener->swallows = true;
    listener->onBegan = [this](const Touch& touch) {
        // Worked out at each touch from where the chest is now. The corner moves out by 50 and the
        // size grows by 100, which leaves the margin on all sides.
        const Rect reach(chest_->toWorld({}) - Vec2(kTouchMargin, kTouchMargin),
                         chest_->size() + Size(2 * kTouchMargin, 2 * kTouchMargin));
        return !bHidden && reach.contains(touch.location);
    };
    listener->onEnded = [this](const Touch&) { clickLottery(); };
}

void LotteryLayer::clickLottery() {
    // A refused draw takes no request number, so it does not outdate a reply still on its way.
    if (mustWait()) return refuseForTheWait();
    setMode(true);
    shakeChest(kShakeForever);
    lightRotate();
    Server::clickLottery(
        localPlayerInfo.uid, localPlayerInfo.token, Tool::hasVideo(Tool::kVideoForLottery),
        [number = ++requestCount_](int code, int prize, int amount, const std::string& key) {
            // Sent for any coin prize, even when the layer then ignores the reply as outdated.
            if (code == ResultCode::kSuccess && static_cast<PrizeType>(prize) == PrizeType::Coins) {
                events().emit(GameEvents::kCoinsChanged);
            }
            events().emit(GameEvents::kLotteryBack,
                          GameEvents::LotteryDraw{code, prize, amount, key, number});
        });
}

void LotteryLayer::onVideoOver(bool finished) {
    // Three endings: a finished video whose key matches claims the reward and keeps the layer
    // open; a finished one with another key just closes it; an unfinished one closes the other
    // dialogs first.
    if (finished && lotteryKey_ == localPlayerInfo.rewardKey) {
        setMode(true);
        return RewardUtils::claimVideoReward(Server::getLotteryCoins, ++requestCount_);
    }
    if (!finished) events().emit(GameEvents::kCloseMsgBox);
    notify(closeCallback);
}

void LotteryLayer::refuseForTheWait() {
    RewardUtils::showToast(LanguageUtils::getRcString("strLotteryTimeWaiting"));
    notify(closeCallback);
}

void LotteryLayer::result(int code, PrizeType type, int amount) {
    // The chest stays shut, as a clock of the server's that is ahead of this one's countdown may find.
    if (code == ResultCode::kSuccess && type == PrizeType::StillLocked) {
        if (!bHidden) refuseForTheWait();
        return;
    }
    // A hidden layer skips the burst but still goes on below, where a failure is reported even so.
    if (!bHidden) {
        lightExplode();
        openChest();
    }
    if (code == ResultCode::kSuccess) {
        return scheduleOnce(kResultKey, kPrizeDelay, [this, type, amount] { showPrize(type, amount); });
    }
    reportFailure(code);
    scheduleOnce(kResultKey, kFailureDelay, [this] {
        // Checked again, as the layer may have been hidden during the delay.
        if (!bHidden) notify(closeCallback);
    });
}

void LotteryLayer::showPrize(PrizeType type, int amount) {
    if (bHidden) return;
    // Counts only chests that can be opened now: with 3 left and a wait running, the dialog gets 0
    // and offers no further draw.
    const int chestsLeft = mustWait() ? 0 : localPlayerInfo.lotteryNum.get();
    if (BaseScene* screen = screenAbove(this)) {
        LotteryResultMsgBox::show(screen, type, amount, chestsLeft, false, true);
    }
    if (type == PrizeType::Nothing) Tool::showGiftAd();
}
