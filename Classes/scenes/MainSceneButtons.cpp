/*
 * Makes the menu's buttons and decides what a tap on them does. Except on the return buttons, a
 * tap reports to a hook in `Callbacks` before it acts. Ranking, lottery, wheel and shop then pass
 * through `throughLogin`, so they wait for a login, while tutorial, settings, community and gift
 * act without one. The gift button has the longest path: a waiting box, a pause, the advert, and
 * an event whose status decides how the box closes.
 */
#include "Classes/dialogs/rewards/LotteryBtn.h"
#include "Classes/dialogs/rewards/LotteryMsgBox.h"
#include "Classes/dialogs/rewards/WheelMsgBox.h"
#include "Classes/platform/Callbacks.h"
#include "Classes/platform/Tool.h"
#include "Classes/scenes/MainScene.h"
#include "Classes/state/GameEvents.h"
#include "Classes/ui/LoadingMsgBox.h"
#include "Classes/ui/MyBtn.h"
#include "Classes/ui/UiUtils.h"
#include "engine/input/EventHub.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Actions.h"
#include "engine/widgets/Button.h"

using namespace engine;

namespace {

/// Of the corner buttons' centres from the edges of the screen.
constexpr float kCornerInset = 40;
// Serves as the margin at both ends of the side panel as well as the space between its buttons.
constexpr float kSidePanelGap = 50;
constexpr float kSidePanelHeight = 78;
constexpr const char* strGiftAdNotLoaded = "There is no present, please try again later!";
// Used twice: before the advert is requested, and for how long the failure text stays up.
constexpr float kGiftPauseSeconds = 2;

/// Rays that turn behind the button's picture.
Sprite* addRays(MyBtn* button, int zOrder, float scale, float secondsPerTurn) {
    Sprite* rays = Sprite::fromFrame("kelto_lottery_gift_light_0.png");
    rays->setPosition(button->size().center());
    rays->setScale(scale);
    rays->run(act::forever(act::rotateBy(secondsPerTurn, 360)));
    // The order has to be negative for the rays to lie behind the picture, as both callers pass
    // it.
    button->addChild(rays, zOrder);
    return rays;
}

// Appends a button at the right end of the panel, whose width doubles as the cursor. With the
// starting width of 50 and a button 60 wide, the button's centre lands at 80 and the panel grows
// to 50 + 60 + 50 = 160, which is where the next button begins.
MyBtn* addSideButton(Node* panel, const char* name, const char* image, Callback action) {
    const float left = panel->size().width;
    MyBtn* button = BaseScene::getOrCreateBtn(panel, name, std::move(action), {}, ActionType::NONE, 0.3f,
                                              image, "", false, false, false);
    // The button is created without a position because its centre depends on its own size, known
    // only now.
    button->setDestPos(Vec2(left, 0) + button->size().center());
    button->show();
    panel->setSize({left + button->size().width + kSidePanelGap, kSidePanelHeight});
    return button;
}

// Status 0 closes the box at once. For other values the spinner gives way to a text, and the box
// closes itself after the pause.
void onGiftAdvertOver(LoadingMsgBox* waiting, int status) {
    if (status == 0) return waiting->close();
    waiting->setVisibleUiFlag(LoadingMsgBox::kText);
    waiting->setString(strGiftAdNotLoaded);
    waiting->setModal(false);
    waiting->scheduleOnce("DelayClose", kGiftPauseSeconds, [waiting] { waiting->close(); });
}

}  // namespace

MyWidget* MainScene::getOrCreateBtnTutorial() {
    const auto tap = [this] {
        Callbacks::onMainSceneBtnTutorialClick();
        showTutorialDialog();
    };
    return getOrCreateBtn(this, "BtnTutorial", tap, {kCornerInset, _vsize.height - kCornerInset},
                          ActionType::NEAREST_IN_NEAREST_OUT, kSlideSeconds, "kelto_btn_help0.png", "", false,
                          false, false);
}

// The suffix is part of the widget's name, so return buttons with different actions need different
// suffixes; with a repeated one the existing button comes back with its first action.
MyWidget* MainScene::getOrCreateBtnReturn(const std::string& name, Callback action) {
    return getOrCreateBtn(this, "BtnReturn" + name, std::move(action),
                          {kCornerInset, _vsize.height - kCornerInset}, ActionType::LEFT_IN_LEFT_OUT,
                          kSlideSeconds, "kelto_btn_return0.png", "", false, false, false);
}

MyWidget* MainScene::getOrCreateBtnReturn(const std::string& name) {
    return getOrCreateBtnReturn(name, [this] { onKeyExitReleased(); });
}

MyWidget* MainScene::getOrCreateBtnConfig() {
    const auto tap = [this] {
        Callbacks::onMainSceneBtnSettingClick();
        getConfigMsgBox()->open();
    };
    return getOrCreateBtn(this, "BtnConfig", tap, _vsize.at(1, 1) - Vec2(kCornerInset, kCornerInset),
                          ActionType::RIGHT_IN_RIGHT_OUT, kSlideSeconds, "kelto_btn_config0.png", "", false,
                          false, false);
}

MyWidget* MainScene::getOrCreateRightBtns() {
    return getOrBuild("RightBtns", 1, [this] {
        Sprite* panel = Sprite::fromFrame("kelto_main_back2.png");
        panel->setSlice({30, 30, 10, 10});
        // One gap wide to begin with, which becomes the left margin of the first button.
        panel->setSize({kSidePanelGap, kSidePanelHeight});
        panel->setScale(1.2f);

        MyBtn* rank =
            addSideButton(panel, "BtnRank", "kelto_btn_rank0.png",
                          throughLogin(Callbacks::onMainSceneBtnRankingClick, [this] { showRanking(); }));
        // The pulse runs on the inner `uiButton`, not on the `MyBtn` that carries the rays, so the
        // rays keep their size. One round takes 2 + 0.3 + 0.3 = 2.6 seconds.
        rank->uiButton->run(
            act::forever(act::sequence(act::wait(2), act::scaleTo(0.3f, 1.2f), act::scaleTo(0.3f, 1))));
        addRays(rank, -100, 0.5f, 5)->setOpacity(192);

        if (Tool::isShowCommunity()) {
            addSideButton(panel, "BtnCommunity", "kelto_btn_home0.png", [] {
                Callbacks::onMainSceneBtnCommuntityClick();
                Tool::goCommunity();
            });
        }
        // The panel's width is final only once the buttons are in, so the position has to be
        // worked out last.
        return MyWidget::create(panel, {_vsize.width - panel->size().width / 2, _vsize.height - 127},
                                ActionType::RIGHT_IN_RIGHT_OUT, kSlideSeconds);
    });
}

MyWidget* MainScene::getOrCreateLotteryBtn() {
    return getOrBuild("LotteryBtn", 1, [this] {
        LotteryBtn* chest = LotteryBtn::create({158, 64}, ActionType::BOTTOM_IN_BOTTOM_OUT, kSlideSeconds);
        // Both callbacks ask for `currentMode()` when they run, so they hide and show the mode
        // that is active then, not the one in which the chest was built.
        chest->clickCallback = throughLogin(Callbacks::onMainSceneBtnLotteryClick, [this] {
            LotteryMsgBox::show(
                this, [this] { uiMode_.hide(currentMode()); }, [this] { uiMode_.show(currentMode()); }, true);
        });
        return chest;
    });
}

MyWidget* MainScene::getOrCreateWheelBtn() {
    const Callback tap =
        throughLogin(Callbacks::onMainSceneBtnTurnTableClick, [this] { WheelMsgBox::show(this, true); });
    return getOrCreateBtn(this, "WheelBtn", tap, {462, 64}, ActionType::BOTTOM_IN_BOTTOM_OUT, kSlideSeconds,
                          "kelto_wheel_btn_lottery.png", "", true, true, false);
}

MyWidget* MainScene::getOrCreateShopBtn() {
    const Callback tap = throughLogin(Callbacks::onMainSceneBtnShopClick, [this] { showShop(); });
    return getOrCreateBtn(this, "BtnShop", tap, {_vsize.width - 161, 93}, ActionType::BOTTOM_IN_BOTTOM_OUT,
                          kSlideSeconds, "kelto_btn_shop0.png", "", true, true, false);
}

MyWidget* MainScene::getOrCreateGiftBtn() {
    // The early return keeps `addRays` to the first build; otherwise each call would lay another
    // turning sprite on the same button.
    if (auto* found = findChild<MyWidget>("BtnGift")) return found;
    MyBtn* gift = getOrCreateBtn(
        this, "BtnGift", [this] { showGiftAdvert(); }, {60, _vsize.height - 480},
        ActionType::LEFT_IN_LEFT_OUT, kSlideSeconds, "kelto_btn_gift0.png", "", true, true, false);
    addRays(gift, -1, 0.85f, 10);
    return gift;
}

void MainScene::showGiftAdvert() {
    Callbacks::onMainSceneBtnGiftClick();
    LoadingMsgBox* waiting = LoadingMsgBox::show(this, "Loading...", true);
    waiting->setVisibleUiFlag(LoadingMsgBox::kSpinner | LoadingMsgBox::kText);
    waiting->scheduleOnce("DelayShowAd", kGiftPauseSeconds, [waiting] {
        // The listener is in place before the advert is requested, so an answer that arrives
        // during `showGiftAd` is not missed. The status travels in the event as an int.
        events().listen(waiting, GameEvents::kGiftAdsOver,
                        [waiting](const CustomEvent& event) { onGiftAdvertOver(waiting, event.get<int>()); });
        Tool::showGiftAd();
    });
}
