#pragma once

#include <string>

#include "Classes/state/EncryptedPlayerInfo.h"
#include "Classes/ui/MsgBox.h"

class Avatar;

/// A player's profile card. It shows at once what is known of the player, asks the server for the rest, and
/// then follows the changes of the local player and the opponent, redrawing at most once a tick.
class UserDetailMsgBox : public MsgBox {
public:
    bool init() override;
    void onDraw() override;

    /// Call it just before `open`.
    void setGameId(const std::string& gameId);
    /// Shows the record, which must outlive the card, from the next tick on.
    void setPlayerInfo(EncryptedPlayerInfo& record);
    /// These buttons never show on another player's card.
    void setBtnModifyVisible(bool visible);
    void setBtnShopVisible(bool visible);
    void setDirty();

    engine::Callback modifyCallback;
    engine::Callback shopCallback;

private:
    enum class RuleView { Ball8 = 0, Ball9 = 1 };
    enum class RequestState { Ready = 0, AskAgain = 1, Waiting = 2 };

    void bindButtons();
    void bindCustomEvent();
    void onPageArrived(const EncryptedPlayerInfo& page);
    void updateDataView(bool animate);
    void updateExperience(bool animate);
    void updateDataViewForRule();
    void updateCue();
    void updateOwnersButtons();
    void setText(const char* child, const std::string& text);

    Avatar* avatarView_ = nullptr;
    EncryptedPlayerInfo queriedInfo_;
    /// The local player's record, the opponent's or `queriedInfo_`; null before the first request.
    EncryptedPlayerInfo* shownInfo_ = nullptr;
    bool dirty_ = false;
    bool isLocalPlayer_ = false;
    bool modifyVisible_ = true;
    bool shopVisible_ = true;
    RuleView ruleView_ = RuleView::Ball8;
    RequestState requestState_ = RequestState::Ready;
};
