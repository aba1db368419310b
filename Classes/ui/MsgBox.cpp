/*
 * Opens, closes, animates and queues a dialog layer over a screen. `open` may put the call off,
 * behind a dialog that comes first or into the shared `_queue`; otherwise it raises the layer,
 * settles the advert slot and runs the entrance. `close` marks the dialog closed at once, while
 * the panel's departure ends in the next queued dialog, `afterHide` and, if wanted, removal. The
 * panel, the background and the layer itself run separate actions, so each is stopped on its own.
 */
#include "Classes/ui/MsgBox.h"

#include "Classes/dialogs/online/YesOrNoMsgBox.h"
#include "Classes/dialogs/rewards/ShareMsgBox.h"
#include "Classes/platform/Callbacks.h"
#include "Classes/state/GameEvents.h"
#include "Classes/state/LanguageUtils.h"
#include "Classes/ui/BaseScene.h"
#include "Classes/ui/UiUtils.h"
#include "engine/input/EventHub.h"
#include "engine/render/ColorRect.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace {

constexpr int kLowestDialogZ = 8888;
constexpr int kBackZ = -2;
constexpr int kLastAdSlot = 4;

constexpr float kZoomedOutScale = 0.9f;
constexpr float kZoomSeconds = 0.15f;
constexpr float kRiseSeconds = 0.2f;
constexpr Vec2 kRiseOvershoot{0, 40};
constexpr float kSettleSeconds = 0.05f;
constexpr float kBackFadeSeconds = 0.2f;
constexpr float kLayerHideDelay = 0.3f;

// The z order given out last, shared by the dialogs of all screens; one more puts the newest on
// top.
int msgBoxZOrder = kLowestDialogZ;

}  // namespace

MsgBox::~MsgBox() {
    MsgBox::closeNativeAds();
    // The queue does not keep a dialog alive, so one that dies while waiting must leave it before
    // `processQueue` reaches it.
    std::erase(_queue, this);
}

bool MsgBox::init() {
    if (!Node::init()) return false;
    setSize(director().visibleSize());
    setZOrder(kLowestDialogZ);
    setVisible(false);
    getOrCreateBack();
    return true;
}

void MsgBox::onEnter() {
    Node::onEnter();
    if (!dialog) return;
    UiUtils::addEffectToBtn(dialog);
    UiUtils::cascadeOpacity(dialog);
}

void MsgBox::onExit() {
    closeNativeAds();
    Node::onExit();
}

void MsgBox::present(BaseScene* screen, bool modal) {
    setModal(modal);
    afterHide = [this] { leaveScreen(); };
    // `afterHide` is in place and the dialog is on the screen before `open`, which shows nothing
    // without a parent.
    screen->addMsgBoxChild(this);
    open();
}

void MsgBox::setModal(bool modal) {
    bCloseOnTouchOutside = !modal;
    bCloseByBackKey = !modal;
}

BaseScene* MsgBox::screen() const {
    return dynamic_cast<BaseScene*>(parent());
}

void MsgBox::leaveScreen() {
    if (BaseScene* owner = screen()) owner->removeMsgBoxChild(this);
}

void MsgBox::showNoCoinsDialog(BaseScene* screen) {
    YesOrNoMsgBox::show(
        screen, LanguageUtils::getRcString("strNoEnoughCoins"),
        [screen] { ShareMsgBox::show(screen, false); }, {}, false);
}

// --- The background

Node* MsgBox::getOrCreateBack() {
    if (back) return back;
    back = ColorRect::create(colors::kClear, size());
    back->setVisible(false);
    backBindEvent(back);
    addChild(back, kBackZ);
    return back;
}

void MsgBox::removeBack() {
    if (!back) return;
    backUnbindEvent();
    std::exchange(back, nullptr)->removeFromParent();
}

void MsgBox::backBindEvent(Node* node) {
    backUnbindEvent();
    backListener = events().listenToTouches(node);
    backListener->swallows = true;
    backListener->onBegan = [](const Touch&) { return true; };
    backListener->onEnded = [this](const Touch& touch) {
        if (bCloseOnTouchOutside && !hitTestForDialog(touch)) close();
    };
    backListener->onCancelled = backListener->onEnded;
    // Stays off until `showBack`, so a dialog that has not been opened takes no touches.
    backListener->setEnabled(false);
}

void MsgBox::backUnbindEvent() {
    if (backListener) std::exchange(backListener, nullptr)->remove();
}

void MsgBox::showBack() {
    if (back) {
        back->setVisible(true);
        back->stopAllActions();
        if (backOpacity != 0) {
            back->run(act::fadeTo(kBackFadeSeconds, static_cast<std::uint8_t>(backOpacity * 255)));
        } else {
            back->setOpacity(0);
        }
    }
    if (backListener) backListener->setEnabled(true);
}

void MsgBox::hideBack() {
    if (back) {
        back->stopAllActions();
        if (back->opacity() != 0) {
            back->run(act::sequence(act::fadeOut(kBackFadeSeconds), act::hide()));
        } else {
            back->setVisible(false);
        }
    }
    if (backListener) backListener->setEnabled(false);
}

// --- Opening and closing

void MsgBox::open() {
    if (waitsForFirstDialog() || addToQueue() || !bClosed) return;
    bClosed = false;
    if (!parent()) return;
    // A close just before may have left a delayed hide running, which would make the reopened
    // layer vanish.
    stopAllActions();
    setVisible(true);
    updateZorder();
    // Comes before `showDialog`, because it may change `dialogPos`, where the panel is put.
    showNativeAds();
    notify(onOpen);
    showDialog();
    showBack();
}

void MsgBox::close() {
    if (bClosed) return;
    // Set first, so that a `close` from within `onClose` returns at once and the screen no longer
    // counts this dialog as open.
    bClosed = true;
    closeNativeAds();
    hideBack();
    notify(onClose);
    hideDialog();
    stopAllActions();
    // The wait of 0.3 seconds outlasts the panel's 0.15 or 0.2 and the background's 0.2, so the
    // layer is hidden only after both have gone.
    run(act::sequence(act::wait(kLayerHideDelay), act::hide()));
    events().emit(GameEvents::kCloseMsgBox);
    if (BaseScene* owner = screen(); owner && bComesFirst) owner->releaseHeld();
}

void MsgBox::updateZorder() {
    const bool anyOpen = screen() && screen()->getOpenMsgBoxSize() > 0;
    msgBoxZOrder = anyOpen ? msgBoxZOrder + 1 : kLowestDialogZ;
    setZOrder(msgBoxZOrder);
}

Vec2 MsgBox::posBelowScreen() const {
    // For a panel anchored at its centre, this puts the top edge at 0: a height of 350 gives -175.
    return {dialogPos.x, -dialog->size().height / 2};
}

void MsgBox::showDialog() {
    if (!dialog) return;
    dialog->stopAllActions();
    dialog->setVisible(true);
    dialog->setOpacity(255);
    dialog->setScale(dialogScale);
    dialog->setPosition(dialogPos);

    Action entrance;
    if (bAnimated && showStyle == ShowStyle::Zoom) {
        dialog->setOpacity(0);
        dialog->setScale(kZoomedOutScale * dialogScale);
        entrance = act::together(act::scaleTo(kZoomSeconds, dialogScale), act::fadeIn(kZoomSeconds));
    } else if (bAnimated && showStyle == ShowStyle::Rise) {
        dialog->setPosition(posBelowScreen());
        entrance = act::sequence(act::moveTo(kRiseSeconds, dialogPos + kRiseOvershoot),
                                 act::moveTo(kSettleSeconds, dialogPos), act::place(dialogPos));
    }
    dialog->run(act::sequence(entrance, act::call([this] { notify(afterShow); })));
}

void MsgBox::hideDialog() {
    if (!dialog) return;
    Action departure;
    if (bAnimated && showStyle == ShowStyle::Zoom) {
        departure = act::together(act::scaleTo(kZoomSeconds, kZoomedOutScale * dialogScale),
                                  act::fadeOut(kZoomSeconds));
    } else if (bAnimated && showStyle == ShowStyle::Rise) {
        departure = act::moveTo(kRiseSeconds, posBelowScreen());
    }
    Action removal;
    if (bRemoveAfterHide) {
        removal = act::sequence(act::wait(removeDelay), act::call([this] { leaveScreen(); }));
    }
    dialog->stopAllActions();
    // The queue comes before `afterHide` and the removal, because both may take the dialog off its
    // screen, and `processQueue` needs that screen.
    dialog->run(act::sequence(departure, act::hide(), act::call([this] { processQueue(); }),
                              act::call([this] { notify(afterHide); }), removal));
}

bool MsgBox::addToQueue() {
    if (!bQueued || !screen() || screen()->getOpenMsgBoxSize() == 0) return false;
    _queue.push_back(this);
    return true;
}

bool MsgBox::waitsForFirstDialog() {
    BaseScene* owner = screen();
    if (bComesFirst || !bClosed || !owner || !owner->isHeldByFirstDialog()) return false;
    // The reference is weak because the dialog may be gone by the time the call runs. `open` then
    // checks everything again and may wait once more.
    owner->afterFirstDialogs([weak = Weak<MsgBox>(this)] {
        if (MsgBox* dialog = weak.get()) dialog->open();
    });
    return true;
}

void MsgBox::processQueue() {
    if (_queue.empty() || !screen() || screen()->getOpenMsgBoxSize() > 0) return;
    MsgBox* next = _queue.front();
    // Taken out before it opens, since `open` may queue it again. Its own closing then brings on
    // the next.
    _queue.pop_front();
    next->open();
}

// --- Native adverts

void MsgBox::showNativeAds() {
    MsgBox* holder = screen() ? screen()->getNativeAdsMsgBox() : nullptr;
    if (!bNativeAdWanted) {
        if (holder) holder->closeNativeAds();
    } else if (holder) {
        dialogPos = holder->dialogPos;
    } else {
        int slot = 0;
        Callbacks::onMsgBoxShowNativeAds(this, &slot, &dialogPos);
        // Slots 1 to 4 count; any other answer, such as 5, becomes 0, which stands for none.
        nativeAdSlot = slot >= 1 && slot <= kLastAdSlot ? slot : 0;
    }
}

void MsgBox::closeNativeAds() {
    // The slot is cleared in the same step, so a second call does not reach the host again.
    if (std::exchange(nativeAdSlot, 0) != 0) Callbacks::onCloseNativeAds();
}
