/*
 * Shows a server message and collects its coins when OK is tapped. The tap disables the button and
 * shows the loading sign, and the reply comes back as an event: success opens the result dialog
 * and closes this one, failure enables the button for another try. The disabled button also marks
 * the dialog that is waiting, which is how a success event finds its owner among several open
 * messages.
 */
#include "Classes/dialogs/rewards/ShareTipsMsgBox.h"

#include <fmt/core.h>

#include "Classes/dialogs/rewards/LotteryResultMsgBox.h"
#include "Classes/dialogs/rewards/RewardUtils.h"
#include "Classes/server/Server.h"
#include "Classes/state/GameEvents.h"
#include "Classes/state/Global.h"
#include "Classes/state/LanguageUtils.h"
#include "Classes/ui/ReturnBtn.h"
#include "Classes/ui/UiUtils.h"
#include "engine/input/EventHub.h"
#include "engine/render/Sprite.h"
#include "engine/widgets/Button.h"

using namespace engine;

ShareTipsMsgBox* ShareTipsMsgBox::show(BaseScene* screen, const std::string& message, bool queued,
                                       bool modal) {
    auto* box = engine::create<ShareTipsMsgBox>();
    if (!box) return nullptr;
    box->setText(message);
    box->bQueued = queued;
    box->present(screen, modal);
    return box;
}

bool ShareTipsMsgBox::init() {
    if (!ScrollTextMsgBox::init()) return false;
    addTitle(Sprite::fromFrame("kelto_mb_share_tips_title.png"));
    okButton_ = addOkButton([this] { getShareCoins(); });
    ReturnBtn::addTo(*this);
    bindCustomEvent();
    return true;
}

void ShareTipsMsgBox::bindCustomEvent() {
    events().listen(this, GameEvents::kGetMsgCoinsSuccess, [this](const CustomEvent& event) {
        // Other messages may be waiting in the queue; the coins are not theirs.
        if (okButton_->uiButton->isEnabled()) return;
        getLoading()->setVisible(false);
        LotteryResultMsgBox::show(screen(), PrizeType::Coins, event.get<int>(), 0, true, false);
        close();
    });
    events().listen(this, GameEvents::kGetMsgCoinsFailure, [this] { setWaiting(false); });
    events().listen(this, GameEvents::kLogTimeout, [this] { close(); });
}

void ShareTipsMsgBox::getShareCoins() {
    // Has to precede the request: the success handler ignores the event while the button is still
    // enabled.
    setWaiting(true);
    // The callback captures no dialog, so a reply after closing still announces the coins or shows
    // the failure.
    Server::getMsgCoins(Global::localPlayerInfo.uid, Global::localPlayerInfo.token, [](int code, int coins) {
        if (code == ResultCode::kSuccess) {
            events().emit(GameEvents::kCoinsChanged);
            events().emit(GameEvents::kGetMsgCoinsSuccess, coins);
        } else {
            RewardUtils::showToast(
                fmt::format("{}. (code:{})", LanguageUtils::getRcString("strGetMsgCoinsFailed"), code));
            events().emit(GameEvents::kGetMsgCoinsFailure);
        }
    });
}

void ShareTipsMsgBox::setWaiting(bool waiting) {
    UiUtils::setUsable(okButton_->uiButton, !waiting);
    getLoading()->setVisible(waiting);
}
