/*
 * Runs the cue shop: a title bar with the coin total and two tabs, a list of cue rows, and the
 * requests that buy or switch cues. A tab collects the ids to show in cueIds_, and the rows are
 * then filled from it one per frame, reusing those already in the list. A tap on a row arrives as
 * an event and becomes a server request. The reply updates the player's data first and then emits
 * a callback event, on which the dialog hides the loading sign and, after a success, refreshes the
 * buttons.
 */
#include "Classes/dialogs/rewards/ShopMsgBox.h"

#include <fmt/core.h>

#include <algorithm>

#include "Classes/dialogs/rewards/RewardUtils.h"
#include "Classes/dialogs/rewards/ShareMsgBox.h"
#include "Classes/dialogs/rewards/ShopItem.h"
#include "Classes/state/GameEvents.h"
#include "Classes/state/Global.h"
#include "Classes/state/LanguageUtils.h"
#include "Classes/table/Cue.h"
#include "Classes/ui/UiUtils.h"
#include "engine/input/EventHub.h"
#include "engine/render/Sprite.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Layout.h"
#include "engine/widgets/ListView.h"
#include "engine/widgets/Text.h"

using namespace engine;
using Global::localPlayerInfo;

namespace {

constexpr Color kBackground{15, 12, 50};
constexpr int kListZ = 1;
constexpr int kTitleZ = 2;
/// Right of the list, and between it and the title bar.
constexpr Size kListInset{30, 10};
constexpr float kRowGap = 8;
constexpr char kRefillKey[] = "updateDataViewFrameByFrame";

/// The answer to switching to a cue that the player does not own.
constexpr int kCueNotOwned = 999;

void showText(const char* key) {
    RewardUtils::showToast(LanguageUtils::getRcString(key));
}

void showOtherFailure(int code) {
    RewardUtils::showToast(
        fmt::format("{} (code:{})", LanguageUtils::getRcString("strShopFailedOther"), code));
}

// Works without the dialog, so a purchase that the server has confirmed is booked even if the shop
// has closed meanwhile. The callback event goes out last and for every code, when ownership and
// coins are already up to date.
void applyPurchase(int cueId, int code, int coinsPaid) {
    switch (code) {
        case ResultCode::kSuccess:
            localPlayerInfo.buyCue(cueId);
            // Subtracts the amount from the server's reply, not the price shown in the row.
            localPlayerInfo.addCoins(-coinsPaid);
            events().emit(GameEvents::kCoinsChanged);
            showText("strShopBuySuccess");
            break;
        // No toast, because the shop's listener answers this code with a dialog.
        case ResultCode::kCueTooDear: break;
        case ResultCode::kCueAlreadyOwned: showText("strShopFailedAlreadyBought"); break;
        case ResultCode::kNoSuchCue: showText("strShopFailedIllegalItem"); break;
        case ResultCode::kNoSuchUser: showText("strShopFailedIllegalUser"); break;
        default: showOtherFailure(code);
    }
    events().emit(GameEvents::kBuyCueCallback, code);
}

// Keeps the order of applyPurchase: the player's data, then the events. The callback event must go
// out on failure as well, since it takes down the loading sign.
void applySwitch(int cueId, int code) {
    switch (code) {
        case ResultCode::kSuccess:
            localPlayerInfo.useCue(cueId);
            events().emit(GameEvents::kSwitchCue);
            showText("strShopSwitchSuccess");
            break;
        case kCueNotOwned: showText("strShopFailedNeedBought"); break;
        default: showOtherFailure(code);
    }
    events().emit(GameEvents::kUseCueCallback, code);
}

}  // namespace

bool ShopMsgBox::init() {
    if (!MsgBox::init()) return false;
    bNativeAdWanted = false;
    Panel* panel = Panel::create();
    panel->setSize(size());
    panel->setBackgroundColor(kBackground);
    setDialog(panel);
    // The bar has to exist first, because its height is taken off the list's.
    createList(createTitleBar()->size().height);
    bindCustomEvent();
    return true;
}

Node* ShopMsgBox::createTitleBar() {
    Node* bar = loadLayoutOrBlank("csb/ShopTitle.csb");
    bar->setAnchor({1, 1});
    bar->setPosition(size().at(1, 1));
    dialog->addChild(bar, kTitleZ);
    // Only the strip is stretched, not the whole bar: in a dialog 1200 wide, a strip of 800 gets a
    // horizontal scale of 1.5. A strip without width is skipped to avoid dividing by zero.
    if (Node* strip = bar->child("shop_title_back_1"); strip->size().width > 0) {
        strip->setScaleX(size().width / strip->size().width);
    }

    auto* gold = bar->child<Text>("gold");
    const auto showCoins = [gold] { gold->setText(UiUtils::iToStrWithComma(localPlayerInfo.coins.get())); };
    // Called once by hand, since the event comes only with the next change.
    showCoins();
    events().listen(gold, GameEvents::kCoinsChanged, showCoins);

    shopTab_ = bar->child<Button>("btnShop");
    bagTab_ = bar->child<Button>("btnBag");
    shopTab_->onClick = [this] { setShopMode(ShopMode::All); };
    bagTab_->onClick = [this] { setShopMode(ShopMode::Owned); };
    bar->child<Button>("btnAddCoins")->onClick = [this] { ShareMsgBox::show(screen(), false); };
    bar->child<Button>("btnReturn")->onClick = [this] { close(); };
    return bar;
}

void ShopMsgBox::createList(float titleHeight) {
    list_ = ListView::create();
    list_->setName("cue_list");
    list_->setClipping(false);
    list_->setBounce(true);
    list_->setItemMargin(kRowGap);
    // In a dialog of 1280 by 720 with a title bar 100 high, the list gets 1250 by 610.
    list_->setSize(size() - kListInset - Size(0, titleHeight));
    // fillRows adds rows through this model, which is why the casts to ShopItem hold.
    list_->setItemModel([] { return engine::create<ShopItem>(); });
    UiUtils::bindMouseScrollListener(list_);
    UiUtils::setItemAutoHideForListView(list_);
    dialog->addChild(list_, kListZ);
}

void ShopMsgBox::bindCustomEvent() {
    events().listen(this, GameEvents::kBuyCue,
                    [this](const CustomEvent& event) { buyCue(event.get<int>()); });
    events().listen(this, GameEvents::kUseCue,
                    [this](const CustomEvent& event) { useCue(event.get<int>()); });

    // The loading sign goes whatever the code is. The buttons need a refresh only after a success,
    // since a refusal changes neither the cues owned nor the one in use.
    const auto onAnswer = [this](const CustomEvent& event) {
        getLoading()->setVisible(false);
        if (event.get<int>() == ResultCode::kSuccess) updateAllItemsBtnState();
    };
    events().listen(this, GameEvents::kUseCueCallback, onAnswer);
    // The "too dear" code comes either from the server or from the local check in buyCue, and both
    // end in the same dialog.
    events().listen(this, GameEvents::kBuyCueCallback, [this, onAnswer](const CustomEvent& event) {
        onAnswer(event);
        if (event.get<int>() == ResultCode::kCueTooDear) showNoCoinsDialog(screen());
    });
}

// --- The list

void ShopMsgBox::setShopMode(ShopMode mode) {
    const bool all = mode == ShopMode::All;
    // The tab of the current mode is disabled, which leaves only the other one to tap.
    UiUtils::setUsable(shopTab_, !all);
    UiUtils::setUsable(bagTab_, all);
    cueIds_.clear();
    for (const CueInfo& cue : Cue::cueList) {
        if (all || localPlayerInfo.isCueBought(cue.id)) cueIds_.push_back(cue.id);
    }
    reOrder(true);
    // The rows take their ids by position, so cueIds_ must be settled before the refill starts.
    updateDataViewFrameByFrame(1);
}

// Spreads the filling over frames: 25 cues at 10 rows per frame take 10, 10 and 5. A count below 1
// would never reach the end, so nothing is scheduled for it.
void ShopMsgBox::updateDataViewFrameByFrame(int rowsPerFrame) {
    restartRefill();
    if (rowsPerFrame < 1) return;
    schedule(kRefillKey, {}, [this, rowsPerFrame](float) {
        fillRows(rowsPerFrame);
        // An empty selection also ends here, on the first tick, as 0 equals 0.
        if (nextRow_ == cueCount()) unschedule(kRefillKey);
    });
}

// Fills all the rows at once, replacing a gradual refill that may be under way.
void ShopMsgBox::updateDataView() {
    restartRefill();
    fillRows(cueCount());
}

// Stops a running refill and drops surplus rows: going from 20 rows to 5 cues removes 15. The rest
// keep their old cues until fillRows reaches them.
void ShopMsgBox::restartRefill() {
    unschedule(kRefillKey);
    while (list_->itemCount() > cueCount()) list_->removeLastItem();
    nextRow_ = 0;
}

void ShopMsgBox::fillRows(int count) {
    // nextRow_ outlives the call, so the next one continues where this one stopped; the minimum
    // keeps the last batch within cueIds_.
    for (const int end = std::min(nextRow_ + count, cueCount()); nextRow_ < end; ++nextRow_) {
        // Rows are filled from the top without gaps, so a new one is needed only when nextRow_ has
        // reached the end of the list.
        if (nextRow_ == list_->itemCount()) list_->addDefaultItem();
        static_cast<ShopItem*>(list_->item(nextRow_))->setData(cueIds_[nextRow_]);
    }
}

// Goes through all the rows because a switch affects two of them: the cue now in use and the one
// used before.
void ShopMsgBox::updateAllItemsBtnState() {
    for (Node* row : list_->items()) static_cast<ShopItem*>(row)->updateBtnState();
}

// --- Requests

void ShopMsgBox::buyCue(int cueId) {
    // With this flag set, a cue that costs more than the local balance is refused without asking
    // the server.
    if (Global::bCoinsDeterminingByLocalData) {
        const CueInfo* cue = Cue::getCueInfoById(cueId);
        if (!cue) return RewardUtils::showToast("Illegal item.");
        if (cue->discountedPrice() > localPlayerInfo.coins.get()) {
            return events().emit(GameEvents::kBuyCueCallback, ResultCode::kCueTooDear);
        }
    }
    getLoading()->setVisible(true);
    Server::buyItem(localPlayerInfo.uid, cueId, localPlayerInfo.token,
                    [cueId](int code, int coinsPaid) { applyPurchase(cueId, code, coinsPaid); });
}

void ShopMsgBox::useCue(int cueId) {
    // Comes down in onAnswer, once applySwitch has emitted its event.
    getLoading()->setVisible(true);
    Server::setGun(localPlayerInfo.uid, cueId, localPlayerInfo.token,
                   [cueId](int code) { applySwitch(cueId, code); });
}
