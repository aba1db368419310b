/*
 * Runs the paid spins of the wheel dialog. `show` deals the sectors, presents the box and then
 * tells the price. A press of the spin button reaches `paySpin`, which sends the request while the
 * wheel speeds up; the reply books the coins and is passed on as an event, and `steerTo` turns it
 * into a sector to stop on. When the wheel has stopped, `announcePrize` reports what `steerTo` had
 * stored in the pending fields.
 */
#include "Classes/dialogs/rewards/WheelMsgBox.h"

#include <fmt/printf.h>

#include <algorithm>
#include <array>

#include "Classes/dialogs/rewards/LotteryResultMsgBox.h"
#include "Classes/dialogs/rewards/Prize.h"
#include "Classes/dialogs/rewards/RewardUtils.h"
#include "Classes/dialogs/rewards/Wheel.h"
#include "Classes/platform/Callbacks.h"
#include "Classes/state/GameEvents.h"
#include "Classes/state/Global.h"
#include "Classes/state/LanguageUtils.h"
#include "Classes/ui/BaseScene.h"
#include "Classes/ui/OKMsgBox.h"
#include "Classes/ui/ReturnBtn.h"
#include "engine/core/Random.h"
#include "engine/input/EventHub.h"
#include "engine/render/Sprite.h"

using namespace engine;
using Global::localPlayerInfo;

namespace {

/// Where the wheel stops for a kind of prize that it does not know.
constexpr int kStandInKind = 2;

bool priceNoticeRead = false;

bool isKnownKind(int kind) {
    return kind >= WheelMsgBox::kNoPrizeKind && kind <= WheelMsgBox::kJackpotKind;
}

bool isWheelOnScreen() {
    const BaseScene* screen = BaseScene::current();
    return screen && std::ranges::any_of(screen->msgBoxList, [](MsgBox* box) {
               return dynamic_cast<WheelMsgBox*>(box) != nullptr;
           });
}

/// The paying sectors in random order, with the blanks spread so that no two are neighbours.
std::array<int, Prize::kSectorCount> dealKinds() {
    constexpr int kPayingSectors = 6;
    std::array<int, Prize::kSectorCount> kinds = {4, 3, 3, 2, 2, 2, 1, 1, 1, 1};
    // Shuffles only the six paying kinds in front; the four blanks stay at 6 to 9 for now.
    for (int k = 1; k < kPayingSectors; ++k) std::swap(kinds[k], kinds[random::libcInt() % (k + 1)]);
    // Two blanks, two places apart, trade places with two paying sectors. With 8 and 3 the blanks
    // end up at 1, 3, 7 and 9; with 9 and 4 at 2, 4, 6 and 8. Sectors 9 and 0 also touch, and no
    // draw makes both of them blank.
    const int blank = random::integer(8, 9);
    const int paying = random::integer(3, 4);
    std::swap(kinds[blank], kinds[paying]);
    std::swap(kinds[blank - 2], kinds[paying - 2]);
    return kinds;
}

}  // namespace

WheelMsgBox* WheelMsgBox::show(BaseScene* screen, bool modal) {
    auto* box = engine::create<WheelMsgBox>();
    if (!box) return nullptr;
    // Set before `present`, so that the notice is in place by the time the box has been shown.
    box->afterShow = [box] { box->showConsumeDialog(); };
    box->queryPrizeList();
    box->present(screen, modal);
    box->bCloseByBackKey = true;
    // A prize whose spin was cut short has not been announced yet.
    box->afterHide = [leave = box->afterHide] {
        leave();
        events().emit(GameEvents::kCoinsChanged);
    };
    return box;
}

bool WheelMsgBox::init() {
    if (!MsgBox::init()) return false;
    bNativeAdWanted = false;
    auto* wheel = engine::create<Wheel>();
    wheel->spinCheck = [this] { return paySpin(); };
    // The index is not needed, since `steerTo` has already stored the prize.
    wheel->lotteryEnd = [this](int) { announcePrize(); };
    setDialog(wheel);
    ReturnBtn::addTo(*this);
    bindCustomEvent();
    return true;
}

// The other methods use the result unchecked, so the dialog has to remain the wheel that `init`
// set.
Wheel* WheelMsgBox::getWheel() const {
    return dynamic_cast<Wheel*>(dialog);
}

void WheelMsgBox::bindCustomEvent() {
    // A list that arrives replaces the sectors dealt by `queryPrizeList`; a failed one closes the
    // dialog.
    events().listen(this, GameEvents::kWheelQueryPrizeList, [this](const CustomEvent& event) {
        const auto& list = event.get<GameEvents::WheelPrizeList>();
        getLoading()->setVisible(false);
        if (list.code != ResultCode::kSuccess) return giveUp("strWheelGetPrizeListFail");
        setPrizeList(list.prizeKinds);
    });
    events().listen(this, GameEvents::kWheelQueryResult,
                    [this](const CustomEvent& event) { steerTo(event.get<GameEvents::WheelResult>()); });
    events().listen(this, GameEvents::kLogTimeout, [this] { close(); });
}

// Asks no server: the kinds are dealt here, and `setPrizeList` unlocks the button again at once.
void WheelMsgBox::queryPrizeList() {
    getWheel()->setBtnEnable(false);
    setPrizeList(dealKinds());
}

// The kind serves both as the sector's value, by which `steerTo` finds it, and as the number of
// its picture: kind 3 shows "kelto_wheel_coins_3.png".
void WheelMsgBox::setPrizeList(std::span<const int, Prize::kSectorCount> kinds) {
    for (int index = 0; index < Prize::kSectorCount; ++index) {
        getWheel()->setPrize(index, kinds[index], {}, fmt::format("kelto_wheel_coins_{}.png", kinds[index]),
                             ImageSource::Frame);
    }
    getWheel()->setDestPrize(Wheel::kNoDestination);
    getWheel()->setBtnEnable(true);
}

void WheelMsgBox::showConsumeDialog() {
    if (priceNoticeRead || bClosed) return;
    const std::string text =
        fmt::sprintf(LanguageUtils::getRcString("strWheelCoinsTips"), localPlayerInfo.turntableCoins.get());
    // Marked as read on closing, not on showing.
    OKMsgBox::show(screen(), text, {}, false)->onClose = [] { priceNoticeRead = true; };
}

bool WheelMsgBox::paySpin() {
    // The press arrives after the button's click effect, by when the player may have left.
    if (bClosed) return false;
    // Having exactly the price is enough. Nothing is deducted yet; that waits for a successful
    // reply.
    const bool canPay = localPlayerInfo.coins.get() >= localPlayerInfo.turntableCoins.get();
    if (canPay) {
        // The reply to an earlier dialog's spin may have named a sector.
        getWheel()->setDestPrize(Wheel::kNoDestination);
        // Sent after the destination is cleared, so that a reply, however quick, is not wiped.
        queryResult();
    } else {
        showNoCoinsDialog(screen());
    }
    Callbacks::onMainSceneTurnTableBtnSpinClick(canPay);
    return canPay;
}

// Static and without captures, so the reply can be booked after the dialog has gone.
void WheelMsgBox::queryResult() {
    Server::getWheelResult([](int code, int kind, int coins) {
        if (code == ResultCode::kSuccess) {
            localPlayerInfo.addCoins(-localPlayerInfo.turntableCoins.get());
            // Sent between the price and the prize, so the displays do not give the result away.
            // With 500 coins, a price of 100 and a prize of 300, they are told at 400, while the
            // record goes on to 700.
            events().emit(GameEvents::kCoinsChanged);
            if (isKnownKind(kind)) localPlayerInfo.addCoins(coins);
            // No wheel is left to announce the prize when it stops or leaves.
            if (!isWheelOnScreen()) events().emit(GameEvents::kCoinsChanged);
        }
        // Failures are passed on too, since the wheel keeps turning until a sector is named.
        events().emit(GameEvents::kWheelQueryResult, GameEvents::WheelResult{code, kind, coins});
    });
}

// A refused spin stops on a blank and an unknown kind, say 7, on a sector of kind 2; both set
// `spinFailed_`, so the player gets a failure message instead of a prize.
void WheelMsgBox::steerTo(const GameEvents::WheelResult& result) {
    const bool refused = result.code != ResultCode::kSuccess;
    const int kind = refused ? kNoPrizeKind : isKnownKind(result.prizeKind) ? result.prizeKind : kStandInKind;
    const std::vector<Prize*> candidates = getWheel()->getPrizesByValue(kind);
    if (candidates.empty()) return giveUp("strWheelGetResultFail");

    spinFailed_ = refused || !isKnownKind(result.prizeKind);
    pendingKind_ = kind;
    pendingAmount_ = result.coins;
    // Several sectors can share a kind, so one of them is drawn. This comes last because it lets
    // the wheel stop, and `announcePrize` needs the fields above.
    getWheel()->setDestPrize(
        candidates[random::integer(0, static_cast<int>(candidates.size()) - 1)]->getIndex());
}

void WheelMsgBox::announcePrize() {
    if (spinFailed_) {
        RewardUtils::showToast(LanguageUtils::getRcString("strWheelGetResultFail"));
    } else if (pendingKind_ == kNoPrizeKind) {
        LotteryResultMsgBox::show(screen(), PrizeType::Nothing, pendingAmount_, 0, true, false);
    } else {
        LotteryResultMsgBox::show(screen(), PrizeType::Coins, pendingAmount_, 0, true, false);
        // The coins were booked with the reply; only now are the displays told.
        events().emit(GameEvents::kCoinsChanged);
    }
    getWheel()->setDestPrize(Wheel::kNoDestination);
}

void WheelMsgBox::giveUp(const char* reasonKey) {
    close();
    RewardUtils::showToast(LanguageUtils::getRcString(reasonKey));
}
