/*
 * Presents the result of a draw as coins won, a video offer or nothing. `show` stores the numbers,
 * and `setUiMode` then chooses title, item and buttons from them. After the dialog appears, a win
 * is celebrated with lights and sound, and coins are also counted up. A tapped button does no work
 * of its own: it sends an event and closes the dialog. A native advert may later change the
 * panel's size and take the place of the buttons.
 */
#include "Classes/dialogs/rewards/LotteryResultMsgBox.h"

#include <fmt/core.h>

#include <array>
#include <vector>

#include "Classes/dialogs/rewards/RewardUtils.h"
#include "Classes/state/GameEvents.h"
#include "Classes/state/LanguageUtils.h"
#include "Classes/state/SoundManager.h"
#include "Classes/ui/Badge.h"
#include "Classes/ui/UiUtils.h"
#include "engine/input/EventHub.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Actions.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"

using namespace engine;

namespace {

constexpr int kTitleLightZ = 2;
constexpr int kMostChestsShown = 99;

constexpr float kButtonY = 47;
/// In a row of one, two and three buttons.
constexpr float kButtonXs[][3] = {{309}, {148, 472}, {42, 309, 584}};

constexpr float kCountSeconds = 1;
constexpr float kCountStepSeconds = 0.05f;

// The layouts for native adverts. Depths are from the panel's top.
constexpr Size kCompactSize{760, 336};
constexpr float kTitleDepth = 63;
constexpr float kNoneDepthOverAd = 201;
constexpr float kAdDepth = 154;

// A video offer counts as a win for title, lights and sound, although its coins are not yet paid.
bool isWin(PrizeType type) {
    return type == PrizeType::Coins || type == PrizeType::VideoOffer;
}

}  // namespace

LotteryResultMsgBox* LotteryResultMsgBox::show(BaseScene* screen, PrizeType uiMode, int value, int chests,
                                               bool withBack, bool modal) {
    auto* box = engine::create<LotteryResultMsgBox>();
    if (!box) return nullptr;
    // Both numbers must be set before `setUiMode`, which writes them on the badge and the watch
    // button.
    box->chests_ = chests;
    box->value_ = value;
    box->setUiMode(uiMode);
    if (!withBack) box->removeBack();
    // Set before `present`, so that it is in place when the dialog has been shown.
    box->afterShow = [box] { box->runAnimation(); };
    box->present(screen, modal);
    return box;
}

bool LotteryResultMsgBox::init() {
    if (!MsgBox::init()) return false;
    nativeAdKind = NativeAdKind::LotteryResult;
    loadDialog("csb/LotteryResult.csb");
    title_ = dialog->child<Sprite>("title");
    titleLight_ = dialog->child<Sprite>("title_light");
    titleLight_->setZOrder(kTitleLightZ);
    coinsLabel_ = dialog->child<Text>("coins/lbl_item");
    // Stays hidden until `countCoinsUp` has written its first text.
    coinsLabel_->setVisible(false);
    LanguageUtils::setLblStringByRc(dialog->child("video"), "lbl", "strLotteryResultVideo");
    LanguageUtils::setLblStringByRc(dialog->child("none"), "lbl", "strLotteryResultNone");

    okButton_ = bindButton("btn_ok", GameEvents::kMbLrBtnOkClick);
    watchButton_ = bindButton("btn_watch", GameEvents::kMbLrBtnWatchClick);
    // Sends the same event as the watch button, so listeners cannot tell the two apart and need
    // not.
    videoButton_ = bindButton("video/btnVideo", GameEvents::kMbLrBtnWatchClick);
    againButton_ = bindButton("btn_again", GameEvents::kMbLrBtnAgainClick);
    LanguageUtils::setBtnTextureForMuiltLanguage(okButton_, "kelto_lottery_btn_ok");
    LanguageUtils::setBtnTextureForMuiltLanguage(againButton_, "kelto_lottery_btn_again");
    LanguageUtils::setBtnTextureForMuiltLanguage(watchButton_, "kelto_lottery_btn_watch");

    badge_ = Badge::create("kelto_lottery_red_dot_big.png", 0, kMostChestsShown);
    badge_->setScale(0.5f);
    // Centred on the top right corner of the button that draws again.
    badge_->setPosition(againButton_->size().at(1, 1));
    againButton_->addChild(badge_);
    return true;
}

Button* LotteryResultMsgBox::bindButton(std::string_view path, const char* event) {
    auto* button = dialog->child<Button>(path);
    button->onClick = [this, event] {
        // Comes first, so that a second tap on any of the four buttons cannot send another event.
        // The lambda keeps only the pointer `event`, whose text must outlive the button, as a
        // constant does.
        disableBtns();
        events().emit(event);
        close();
    };
    return button;
}

void LotteryResultMsgBox::disableBtns() {
    const auto buttons = std::array{okButton_, watchButton_, againButton_, videoButton_};
    for (Button* button : buttons) button->setEnabled(false);
    // The array is captured by value, because the local one is gone when the scheduled step runs.
    scheduleOnce("disableBtnInNextFrames", 0, [buttons] {
        for (Button* button : buttons) button->setTouchEnabled(false);
    });
}

// --- The three modes

void LotteryResultMsgBox::setUiMode(PrizeType mode) {
    // Remembered for `runAnimation` and `adjustForNativeAds`, which run later and depend on the
    // mode.
    uiMode_ = mode;
    setTitleMode(mode);
    setItemMode(mode);
    setBtnMode(mode);
}

void LotteryResultMsgBox::setTitleMode(PrizeType mode) {
    LanguageUtils::setSpriteForMuiltLanguage(title_,
                                             isWin(mode) ? "kelto_lottery_title0" : "kelto_lottery_title1");
    titleLight_->setVisible(isWin(mode));
}

void LotteryResultMsgBox::setItemMode(PrizeType mode) {
    Node* coins = dialog->child("coins");
    Node* video = dialog->child("video");
    coins->setVisible(mode == PrizeType::Coins);
    video->setVisible(mode == PrizeType::VideoOffer);
    dialog->child("none")->setVisible(!isWin(mode));
    // Done before the early return, so the amount is written in every mode. `updateBtnWatch` skips
    // a picture the button does not have.
    for (Node* image : {watchButton_->normalImage(), watchButton_->disabledImage()})
        updateBtnWatch(image, value_);
    if (!isWin(mode)) return;

    // This label is optional in the layout, hence the lookup that may find nothing.
    if (Node* amount = video->findChild("lbl_coins")) amount->setVisible(false);
    Node* light = (mode == PrizeType::Coins ? coins : video)->child("item_light");
    // Without the stop, setting the mode again would add a second rotation to the first.
    light->stopAllActions();
    light->run(act::forever(act::rotateBy(10, 180)));
}

void LotteryResultMsgBox::setBtnMode(PrizeType mode) {
    badge_->setNum(chests_);
    const bool offersVideo = mode == PrizeType::VideoOffer;
    // A video offer shows the watch button alone. Otherwise OK comes first, joined by the button
    // to draw again if a chest is left: with 2 chests they stand at 148 and 472, with none OK
    // stands alone at 309.
    std::vector row{offersVideo ? watchButton_ : okButton_};
    if (!offersVideo && chests_ >= 1) row.push_back(againButton_);
    showButtons(row);
}

void LotteryResultMsgBox::showButtons(std::span<Button* const> row) {
    // All three are hidden first, so an empty row leaves none visible, and so does one longer than
    // the position table.
    for (Button* button : {okButton_, watchButton_, againButton_}) button->setVisible(false);
    if (row.size() > std::size(kButtonXs)) return;
    for (std::size_t place = 0; place < row.size(); ++place) {
        row[place]->setVisible(true);
        // The row's length picks the line of the table. An empty row never enters the loop, so the
        // index cannot fall below 0.
        row[place]->setPosition({kButtonXs[row.size() - 1][place], kButtonY});
    }
}

void LotteryResultMsgBox::updateBtnWatch(Node* image, int coins) {
    if (image) RewardUtils::labelWatchImage(image, fmt::format("Coins +{}", coins));
}

// --- The celebration

void LotteryResultMsgBox::runAnimation() {
    // A draw without a prize gets neither lights nor sound.
    if (!isWin(uiMode_)) return;
    flashTitle();
    burstLights();
    if (uiMode_ == PrizeType::Coins) countCoinsUp();
    SoundManager::playEffect(uiMode_ == PrizeType::Coins ? "sound/score.mp3" : "sound/lottery.mp3");
}

void LotteryResultMsgBox::flashTitle() {
    titleLight_->stopAllActions();
    LanguageUtils::setSpriteForMuiltLanguage(titleLight_, "kelto_lottery_title0_light");
    titleLight_->setOpacity(0);
    titleLight_->setScale(1);
    // Fading in, holding and fading out take 0.5 + 0.5 + 1 = 2 seconds, just as long as the
    // growth.
    titleLight_->run(act::together(act::sequence(act::fadeIn(0.5f), act::wait(0.5f), act::fadeOut(1)),
                                   act::scaleTo(2, 1.1f)));
}

void LotteryResultMsgBox::burstLights() {
    using namespace act;
    // The large light fades over 0.3 + 1 + 0.7 = 2 seconds and turns blue from second 1 to 1.6.
    // The two small ones are quicker: their fades last 0.8 and 0.7 seconds, the same as their
    // growth.
    restartLight("light_1", "kelto_lottery_light1.png", 2, {255, 0, 255})
        ->run(together(sequence(fadeTo(0.3f, 160), wait(1), fadeOut(0.7f)), scaleTo(1.6f, 4),
                       sequence(wait(1), tintTo(0.6f, colors::kBlue))));
    restartLight("light_2", "kelto_lottery_light0.png", 0.1f, colors::kBlue)
        ->run(together(eased(ease::out(4), scaleTo(0.8f, 3)), tintTo(0.8f, {255, 64, 255}),
                       sequence(fadeTo(0.2f, 160), wait(0.2f), fadeOut(0.4f))));
    restartLight("light_3", "kelto_lottery_light0.png", 0.1f, colors::kBlue)
        ->run(together(sequence(fadeTo(0.1f, 128), wait(0.2f), fadeOut(0.4f)),
                       eased(ease::out(2), scaleTo(0.7f, 10))));
}

Sprite* LotteryResultMsgBox::restartLight(const std::string& name, const std::string& frame, float scale,
                                          Color color) {
    auto* light = dialog->findChild<Sprite>(name);
    // Each light is created once and then found by name, so a repeated burst adds no sprites. Its
    // position is taken from the title at creation and not updated later.
    if (!light) {
        light = Sprite::fromFrame(frame);
        light->setName(name);
        light->setBlend(Blend::Additive);
        light->setPosition(title_->position());
        dialog->addChild(light);
    }
    light->stopAllActions();
    // Starts invisible; the fade that the caller runs brings it up.
    light->setOpacity(0);
    light->setScale(scale);
    light->setColor(color);
    return light;
}

void LotteryResultMsgBox::countCoinsUp() {
    // Counted as a share of the prize, which ends at exactly 1: a float cannot hold every amount.
    const auto showShare = [this](float share) {
        // The product is cut down to a whole number: half of 75 is 37.5 and shows as +37. The full
        // amount appears when the share reaches 1.
        coinsLabel_->setText(fmt::format("+{}", static_cast<long long>(value_ * static_cast<double>(share))));
    };
    // Writes +0 before the label becomes visible, so no earlier text is seen.
    showShare(0);
    coinsLabel_->setVisible(true);
    // Runs the share from 0 to 1 within one second, in steps of 0.05 seconds, or about 20 updates.
    UiUtils::runCustomAction(coinsLabel_, "addCoins", showShare, {}, 0, 1, kCountSeconds, kCountStepSeconds);
}

// --- Native adverts

void LotteryResultMsgBox::adjustForNativeAds(bool withAd, Size panelSize, Vec2 margin) {
    // Only a draw without a prize makes room for an advert. All other cases take the compact panel
    // and set the buttons again, since an earlier advert layout may have hidden them.
    if (!withAd || uiMode_ != PrizeType::Nothing) {
        resizePanel(kCompactSize, kCompactSize.height * 0.4f);
        return setBtnMode(uiMode_);
    }
    resizePanel(panelSize, panelSize.height - kNoneDepthOverAd);
    // An empty row hides the buttons, whose place the advert takes.
    showButtons({});
    // The first part is the lower left corner of the centred panel, moved in by the margin. The
    // second leaves the margin at both sides and below, and 154 free at the top: a panel of 760 x
    // 600 with a margin of 20 and 10 leaves 720 x 436.
    nativeAdRect = {size().center() - panelSize.center() + margin,
                    panelSize - Size(2 * margin.x, kAdDepth + margin.y)};
}

void LotteryResultMsgBox::resizePanel(Size panelSize, float noneHeight) {
    dialog->setSize(panelSize);
    Node* background = dialog->child("back");
    background->setSize(panelSize);
    background->setPosition(panelSize.center());
    // Heights count from the bottom, so a depth is subtracted: in the compact panel the title sits
    // at 336 - 63 = 273. Only the background, the title and the text for no prize are moved here.
    title_->setPosition({panelSize.width / 2, panelSize.height - kTitleDepth});
    dialog->child("none")->setPosition({panelSize.width / 2, noneHeight});
}
