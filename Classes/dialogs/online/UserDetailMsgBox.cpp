/*
 * Fills a player's profile card from the one record that `shownInfo_` points to. Giving it a game
 * id draws at once what is known and sends a query; the answer arrives as an event, is copied into
 * `queriedInfo_` and becomes the shown record. Changes announced by the game mark the card dirty,
 * and the next `onDraw` repaints it. The record has to be set before the card is drawn, since the
 * drawing methods use the pointer without testing it.
 */
#include "Classes/dialogs/online/UserDetailMsgBox.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "Classes/platform/Tool.h"
#include "Classes/state/GameEvents.h"
#include "Classes/state/Global.h"
#include "Classes/state/LanguageUtils.h"
#include "Classes/table/Cue.h"
#include "Classes/ui/Avatar.h"
#include "Classes/ui/UiUtils.h"
#include "engine/input/EventHub.h"
#include "engine/render/FrameCache.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Actions.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/LoadingBar.h"
#include "engine/widgets/Text.h"

using namespace engine;

namespace {

constexpr const char* kBarAnimation = "expInc";
constexpr float kBarSeconds = 1;

/// The game's own record of that player, or null.
EncryptedPlayerInfo* liveRecordOf(const std::string& gameId) {
    // The local player is tried first and so wins if both records carry the same id. The pointer
    // is to the global itself, so writing through it changes the game's own state.
    for (EncryptedPlayerInfo* record : {&Global::localPlayerInfo, &Global::opponentInfo}) {
        if (record->gameId == gameId) return record;
    }
    return nullptr;
}

}  // namespace

bool UserDetailMsgBox::init() {
    if (!MsgBox::init()) return false;
    nativeAdKind = NativeAdKind::UserDetail;
    loadDialog("csb/UserDetailMsgBox.csb");
    dialog->child("background")->setZOrder(-2);
    LanguageUtils::setLblStringByRc(dialog, "lbl0", "strOlUserInfoLbl1");
    LanguageUtils::setLblStringByRc(dialog, "lbl1", "strOlUserInfoLbl2");
    LanguageUtils::setLblStringByRc(dialog, "lbl2", "strOlUserInfoLbl3");
    avatarView_ = Avatar::createAndReplace(dialog->child("avatar"));
    avatarView_->setZOrder(-1);
    bindButtons();
    bindCustomEvent();
    return true;
}

void UserDetailMsgBox::bindButtons() {
    for (const char* name : {"btn_modify", "click_avatar"}) {
        dialog->child<Widget>(name)->onClick = [this] { notify(modifyCallback); };
    }
    dialog->child<Widget>("btn_shop")->onClick = [this] { notify(shopCallback); };

    for (const auto& [name, view] :
         {std::pair{"btn_8ball", RuleView::Ball8}, {"btn_9ball", RuleView::Ball9}}) {
        auto* tab = dialog->child<Button>(name);
        const std::string chosen = std::string("kelto_pi_") + name;
        LanguageUtils::setBtnTextureForMuiltLanguage(tab, chosen + "2", chosen, chosen);
        // The handler keeps its own copy of the rule. A tap before the first record just stores it
        // for the later drawing.
        tab->onClick = [this, view = view] {
            ruleView_ = view;
            if (shownInfo_) updateDataViewForRule();
        };
    }
}

void UserDetailMsgBox::bindCustomEvent() {
    events().listen(this, GameEvents::kGetPlayerForQuery, [this](const CustomEvent& event) {
        onPageArrived(*event.get<const EncryptedPlayerInfo*>());
    });

    // These events are followed by reading the live record again, not a value they carry. If the
    // card shows `queriedInfo_`, the one named counter is copied over; if it shows the live record
    // itself, the copy changes nothing. A player without a live record is merely redrawn.
    const auto followLiveRecord = [this](const char* event, CryptoNum PlayerProfile::*counter) {
        events().listen(this, event, [this, counter] {
            if (!shownInfo_) return;
            if (const auto* live = liveRecordOf(shownInfo_->gameId)) shownInfo_->*counter = live->*counter;
            setDirty();
        });
    };
    followLiveRecord(GameEvents::kCoinsChanged, &PlayerProfile::coins);
    followLiveRecord(GameEvents::kSwitchCue, &PlayerProfile::cueIdUsing);

    events().listen(this, GameEvents::kNicknameChanged, [this](const CustomEvent& event) {
        // `isLocalPlayer_` is set together with `shownInfo_`, so when it is true the pointer is
        // not null.
        if (isLocalPlayer_) shownInfo_->setNickName(event.get<std::string>());
        setDirty();
    });
    events().listen(this, GameEvents::kCountryChanged, [this](const CustomEvent& event) {
        if (isLocalPlayer_) shownInfo_->countryId.set(event.get<int>());
        setDirty();
    });
}

void UserDetailMsgBox::setGameId(const std::string& gameId) {
    EncryptedPlayerInfo unknown;
    unknown.gameId = gameId;
    queriedInfo_ = unknown;
    EncryptedPlayerInfo* live = liveRecordOf(unknown.gameId);
    setPlayerInfo(live ? *live : queriedInfo_);
    updateDataView(false);

    getLoading()->setVisible(true);
    // This must follow `setPlayerInfo`, whose `setDirty` sets the state to Ready. While it is
    // Waiting, `onDraw` neither asks nor repaints.
    requestState_ = RequestState::Waiting;
    Tool::getPlayerForQuery(unknown.gameId);
}

void UserDetailMsgBox::onPageArrived(const EncryptedPlayerInfo& page) {
    // An answer for another id is dropped: if the card went from player A to B, A's late page must
    // not appear under B.
    if (!shownInfo_ || page.gameId != queriedInfo_.gameId) return;
    getLoading()->setVisible(false);
    requestState_ = RequestState::Ready;
    if (page.bQueryFailed) return;
    queriedInfo_ = page;
    if (page.gameId == Global::localPlayerInfo.gameId)
        queriedInfo_.boughtCues = Global::localPlayerInfo.boughtCues;
    // From here a live record that was shown gives way to the queried copy, which the handlers in
    // `bindCustomEvent` then keep up to date.
    setPlayerInfo(queriedInfo_);
}

void UserDetailMsgBox::setPlayerInfo(EncryptedPlayerInfo& record) {
    shownInfo_ = &record;
    isLocalPlayer_ = record.gameId == Global::localPlayerInfo.gameId;
    setDirty();
}

void UserDetailMsgBox::setDirty() {
    if (!shownInfo_) return;
    // `onDraw` repaints in this state alone, so a change made during a query appears without
    // waiting for the answer.
    requestState_ = RequestState::Ready;
    dirty_ = true;
}

void UserDetailMsgBox::setBtnModifyVisible(bool visible) {
    modifyVisible_ = visible;
    updateOwnersButtons();
}

void UserDetailMsgBox::setBtnShopVisible(bool visible) {
    shopVisible_ = visible;
    updateOwnersButtons();
}

void UserDetailMsgBox::onDraw() {
    if (bClosed) return;
    if (requestState_ == RequestState::AskAgain) {
        setGameId(queriedInfo_.gameId);
    } else if (requestState_ == RequestState::Ready && dirty_) {
        updateDataView(true);
    }
}

// --- Drawing the record

void UserDetailMsgBox::setText(const char* child, const std::string& text) {
    dialog->child<Text>(child)->setText(text);
}

void UserDetailMsgBox::updateDataView(bool animate) {
    const EncryptedPlayerInfo& player = *shownInfo_;
    // The local player's picture comes from the global record even when a queried copy is shown,
    // so a newly chosen one appears.
    avatarView_->setDataSource(isLocalPlayer_ ? &Global::localPlayerInfo.avatar : &player.avatar);
    dialog->child<Sprite>("country")->setFrame(UiUtils::getSpriteFrameFromCountryId(player.countryId.get()));
    setText("nickname", player.getNickName());
    setText("coin", UiUtils::iToStrWithComma(player.coins.get()));
    setText("medal", std::to_string(player.credits.get()));
    updateExperience(animate);
    updateDataViewForRule();
    updateCue();
    updateOwnersButtons();
    dirty_ = false;
}

void UserDetailMsgBox::updateExperience(bool animate) {
    const int experience = shownInfo_->exp.get();
    const int level = Tool::exp2Level(experience);
    // The cap is ten to the power of the level: at level 3, an experience of 250 reads 250/1000
    // and fills the bar to 25%. Rounding keeps a `pow` result just under the whole number from
    // losing one.
    const long long cap = std::llround(std::pow(10.0, level));
    setText("level", std::to_string(level));

    auto* bar = dialog->child<LoadingBar>("exp_progress");
    auto* figures = dialog->child<Text>("exp");
    figures->setText(fmt::format("{}/{}", experience, cap));
    // Measured after the text is set: a text 250 wide over a bar of 200 is scaled to 0.8, a
    // narrower one stays at 1.
    figures->setScale(std::min(1.0f, bar->size().width / figures->size().width));

    const float percent = static_cast<float>(experience) / static_cast<float>(cap) * 100;
    // A filling animation still under way would go on overwriting the percentage set below.
    UiUtils::stopCustomAction(bar, kBarAnimation);
    if (!animate) return bar->setPercent(percent);
    UiUtils::runCustomAction(
        bar, kBarAnimation, [bar](float value) { bar->setPercent(value); }, {}, 0, percent, kBarSeconds,
        0.016f);
}

void UserDetailMsgBox::updateDataViewForRule() {
    const bool ball8 = ruleView_ == RuleView::Ball8;
    UiUtils::setUsable(dialog->child<Button>("btn_8ball"), !ball8);
    UiUtils::setUsable(dialog->child<Button>("btn_9ball"), ball8);

    const int games = (ball8 ? shownInfo_->battles8 : shownInfo_->battles9).get();
    const int wins = (ball8 ? shownInfo_->battles8Win : shownInfo_->battles9Win).get();
    // Without games the rate is 0 instead of a division by zero; 3 wins in 8 games give 37.50%.
    const float winRate = games == 0 ? 0 : static_cast<float>(wins) / static_cast<float>(games) * 100;
    setText("totals", std::to_string(games));
    setText("wins", std::to_string(wins));
    setText("win_percent", fmt::format("{:.2f}%", winRate));
}

void UserDetailMsgBox::updateCue() {
    const CueInfo* info = Cue::getCueInfoById(shownInfo_->getCueIdUsing());
    setText("cue_name", info ? info->name : "");
    dialog->child<Sprite>("cue_level")
        ->setFrame(info ? frames().find(fmt::format("kelto_pi_level_{}.png", info->level)) : nullptr);

    Node* container = dialog->child("cue_container");
    container->setVisible(info != nullptr);
    if (!info) return;
    // The cue made on an earlier pass is found by name and reused; otherwise each redraw would
    // stack another one on it.
    auto* cue = container->findChild<Cue>("cue");
    if (cue) {
        cue->setCueId(info->id);
    } else {
        cue = Cue::create(*info);
        cue->setName("cue");
        cue->setUseLightPos(false);
        cue->setPosition(container->size().center());
        container->addChild(cue);
    }
    cue->setAnchorType(Cue::AnchorType::Centre);
}

void UserDetailMsgBox::updateOwnersButtons() {
    for (const char* name : {"btn_modify", "click_avatar"}) {
        dialog->child(name)->setVisible(isLocalPlayer_ && modifyVisible_);
    }
    Node* shop = dialog->child("btn_shop");
    shop->setVisible(isLocalPlayer_ && shopVisible_);
    // This runs on every full redraw, and a second endless pulse must not be added to the first.
    if (!shop->hasActions())
        shop->run(act::forever(act::sequence(act::scaleTo(0.5f, 1.05f), act::scaleTo(0.5f, 1))));
}
