/*
 * Runs a chain of steps that ends in coins. If a video is at hand, init asks the server for an
 * offer; a successful offer enables the watch button, a tap plays the video, its end starts the
 * claim, and a paid claim opens the result dialog and closes this one. The replies arrive as
 * events, and the handlers switch the loading sign and the button to match each step.
 */
#include "Classes/dialogs/rewards/ShareMsgBox.h"

#include "Classes/dialogs/rewards/LotteryResultMsgBox.h"
#include "Classes/dialogs/rewards/RewardUtils.h"
#include "Classes/platform/Callbacks.h"
#include "Classes/platform/Tool.h"
#include "Classes/state/GameEvents.h"
#include "Classes/state/Global.h"
#include "Classes/state/LanguageUtils.h"
#include "Classes/ui/UiUtils.h"
#include "engine/input/EventHub.h"
#include "engine/render/Sprite.h"
#include "engine/widgets/Button.h"

using namespace engine;

namespace {

/// Tells this dialog's claims from the chest lottery's, which count up from 1.
constexpr int kRequestNumber = -3;

}  // namespace

ShareMsgBox* ShareMsgBox::show(BaseScene* screen, bool modal) {
    auto* box = engine::create<ShareMsgBox>();
    if (box) box->present(screen, modal);
    return box;
}

bool ShareMsgBox::init() {
    if (!MsgBox::init()) return false;
    bNativeAdWanted = false;
    loadDialog("csb/ShareLayer_0.csb");
    LanguageUtils::setSpriteForMuiltLanguage(dialog->child<Sprite>("title"), "kelto_mb_getcoins_title");
    LanguageUtils::setLblStringByRc(dialog, "lblVideo", "shareLayerStrVideo");

    watchButton_ = dialog->child<Button>("btnWatch");
    watchButton_->onClick = [this] { watchVideo(); };
    LanguageUtils::setBtnTextureForMuiltLanguage(watchButton_, "kelto_lottery_btn_watch");
    for (Node* image : {watchButton_->normalImage(), watchButton_->disabledImage()}) {
        RewardUtils::labelWatchImage(image, LanguageUtils::getRcString("shareLayerStrCoins"));
    }
    // Stays off until an offer arrives. If no video is at hand, init requests none.
    setAllBtnEnabled(false);

    bindCustomEvent();
    if (Tool::hasVideo(Tool::kVideoForCoins)) queryForVideoAds();
    return true;
}

void ShareMsgBox::setAllBtnEnabled(bool enabled) {
    UiUtils::setUsable(watchButton_, enabled);
}

void ShareMsgBox::bindCustomEvent() {
    events().listen(this, GameEvents::kGetVideoAdsBack, [this](const CustomEvent& event) {
        const auto& offer = event.get<GameEvents::VideoOffer>();
        // Stored whatever the code says; claimReward compares it with the player's current key.
        offerKey_ = offer.key;
        getLoading()->setVisible(false);
        setAllBtnEnabled(offer.code == ResultCode::kSuccess);
    });
    events().listen(this, GameEvents::kVideoAdsOver, [this](const CustomEvent& event) {
        // A payload of 0 claims nothing.
        if (event.get<int>() != 0) claimReward();
    });
    events().listen(this, GameEvents::kVideoAdsAddCoins,
                    [this](const CustomEvent& event) { showReward(event.get<GameEvents::VideoReward>()); });
    events().listen(this, GameEvents::kLogTimeout, [this] { close(); });
}

void ShareMsgBox::queryForVideoAds() {
    getLoading()->setVisible(true);
    setAllBtnEnabled(false);
    Server::getVideoAds(
        Global::localPlayerInfo.uid, Global::localPlayerInfo.token,
        [](int code, const std::string& key, int coins) {
            // Captures no dialog, so a reply that comes after closing touches nothing that is
            // gone.
            events().emit(GameEvents::kGetVideoAdsBack, GameEvents::VideoOffer{code, key, coins});
        });
}

void ShareMsgBox::watchVideo() {
    // The button still takes taps while the dialog fades, but nobody would be left to collect the reward.
    if (bClosed) return;
    // Read once, so the state reported to the host is the one that decides whether the video
    // plays.
    const bool ready = Tool::hasVideo(Tool::kVideoForCoins) != 0;
    Callbacks::onMainSceneAddCoinsLayerBtnClick(Callbacks::kCoinsWatchVideo, ready);
    if (!ready) return RewardUtils::showToast(LanguageUtils::getRcString("strWatchVideoFailed"));
    // Off from here on, so a second tap cannot start another video; showReward turns it on again.
    setAllBtnEnabled(false);
    Tool::clickPlayVideoAds(Tool::kVideoForCoins);
}

void ShareMsgBox::claimReward() {
    // The claim is made with the player's current key. If that differs from this dialog's, another
    // offer has replaced it, and claiming now would collect the wrong one.
    if (offerKey_ != Global::localPlayerInfo.rewardKey) return;
    getLoading()->setVisible(true);
    RewardUtils::claimVideoReward(Server::getVideoAdsCoins, kRequestNumber);
}

void ShareMsgBox::showReward(const GameEvents::VideoReward& reward) {
    // The event reaches listeners for other claims as well, so a reply to a chest draw, numbered 1
    // or above, is dropped here.
    if (reward.requestNumber != kRequestNumber) return;
    getLoading()->setVisible(false);
    setAllBtnEnabled(true);
    if (reward.code != ResultCode::kSuccess)
        return RewardUtils::showFailure("strAddCoinsFailed", reward.code);
    // The 0 is the number of chests, so the result dialog does not offer another draw.
    LotteryResultMsgBox::show(screen(), PrizeType::Coins, reward.coins, 0, true, false);
    close();
}
