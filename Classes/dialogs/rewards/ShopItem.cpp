/*
 * Turns a cue id into a shop row. init adopts the layout's buttons and sets the texts that are the
 * same for every cue; setData then looks the cue up and fills in its picture, ratings and price,
 * and may run again on the same row for another cue. Taps only check the player's data and emit an
 * event with the cue id. ShopMsgBox handles that event, asks the server, and calls updateBtnState
 * on its rows after a success.
 */
#include "Classes/dialogs/rewards/ShopItem.h"

#include <fmt/core.h>

#include "Classes/dialogs/rewards/RewardUtils.h"
#include "Classes/state/GameEvents.h"
#include "Classes/state/Global.h"
#include "Classes/state/LanguageUtils.h"
#include "Classes/table/Cue.h"
#include "Classes/ui/MyBtn.h"
#include "Classes/ui/UiUtils.h"
#include "engine/input/EventHub.h"
#include "engine/render/Sprite.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Layout.h"
#include "engine/widgets/LoadingBar.h"

using namespace engine;
using Global::localPlayerInfo;

bool ShopMsgBox::ShopItem::init() {
    if (!Panel::init()) return false;
    root_ = loadLayoutOrBlank("csb/ShopItem.csb");
    setSize(root_->size());
    addChild(root_);

    const auto adopt = [this](const char* name, Callback onClick) {
        MyBtn* button = MyBtn::createFromUiBtn(root_->child<Button>(name), std::move(onClick));
        button->setUiEffect(Glow::kFlow);
        return button;
    };
    buyButton_ = adopt("btnBuy", [this] { onBtnBuyClick(); });
    useButton_ = adopt("btnUse", [this] { onBtnUseClick(); });
    // The icon hangs on the normal state image, so it goes with that image rather than with the
    // button as a whole.
    buyButton_->uiButton->normalImage()->addChild(buyButton_->uiButton->child("icon"));
    // Stands in until setData knows the price.
    setBtnBuyPrice(0);

    for (const std::string number : {"1", "2", "3"}) {
        LanguageUtils::setLblStringByRc(root_->child("item_para"), "lbl" + number, "strShopCueAttr" + number);
    }
    UiUtils::addEffectToBtn(this);
    UiUtils::cascadeOpacity(this);
    return true;
}

void ShopMsgBox::ShopItem::setData(int cueId) {
    const CueInfo* info = Cue::getCueInfoById(cueId);
    if (!info) return;
    cueId_ = cueId;
    setName(fmt::format("cue_row{}", cueId));
    root_->child<Sprite>("cue_level")
        ->setImage(fmt::format("kelto_cue_level_{}.png", info->level), ImageSource::Frame);
    LanguageUtils::setLblString(root_, "lblTitle", info->name);
    Node* ratings = root_->child("item_para");
    setCueParam(ratings, "lb1", info->aim);
    setCueParam(ratings, "lb2", info->force);
    setCueParam(ratings, "lb3", info->spin);
    setBtnBuyPrice(info->discountedPrice());

    // A row that already has a cue node keeps it and only passes it the new data; the node is
    // created and placed once.
    if (cue_) {
        cue_->setCueInfo(*info);
    } else {
        Node* rack = root_->child("pnlCue");
        cue_ = Cue::createInList(*info);
        cue_->setPosition(rack->size().center());
        cue_->setUseLightPos(false);
        rack->addChild(cue_);
    }
    cue_->setAnchorType(Cue::AnchorType::Centre);
    updateBtnState();
}

void ShopMsgBox::ShopItem::setCueParam(Node* holder, std::string_view barName, int rating) {
    if (auto* bar = holder->findChild<LoadingBar>(barName)) {
        // The bar shows the share of the top rating: with a top of 10, a rating of 7 fills 70
        // percent. The cast comes before the division, which between integers would give 0 for
        // ratings below the top.
        bar->setPercent(static_cast<float>(rating) / CueInfo::kRatings.last * 100);
    }
}

void ShopMsgBox::ShopItem::setBtnBuyPrice(int price) {
    // The spaces leave room for the coin.
    buyButton_->setTitleText(fmt::format("       {}", price));
}

void ShopMsgBox::ShopItem::updateBtnState() {
    const bool owned = localPlayerInfo.isCueBought(cueId_);
    (owned ? useButton_ : buyButton_)->show();
    (owned ? buyButton_ : useButton_)->hide();
    // Usable only for an owned cue that is not the current one, so the row of the cue in use shows
    // a disabled button.
    UiUtils::setUsable(useButton_->uiButton, owned && cueId_ != localPlayerInfo.getCueIdUsing());
}

void ShopMsgBox::ShopItem::onBtnBuyClick() {
    // The buttons show the state of the last refresh, so ownership is checked again at the tap.
    if (localPlayerInfo.isCueBought(cueId_)) return RewardUtils::showToast("You already bought this cue.");
    if (!Cue::getCueInfoById(cueId_)) return RewardUtils::showToast("Error. This cue does not exist.");
    events().emit(GameEvents::kBuyCue, cueId_);
}

void ShopMsgBox::ShopItem::onBtnUseClick() {
    if (cueId_ == localPlayerInfo.getCueIdUsing())
        return RewardUtils::showToast("You are already using this cue.");
    // The cue in use does not change here, but only after the server has agreed.
    events().emit(GameEvents::kUseCue, cueId_);
}
