#pragma once

#include "Classes/dialogs/online/Portrait.h"
#include "Classes/ui/MsgBox.h"

/// How the player came by the long aiming line of the current room.
enum class AimingLineChoice { None = 0, Bought = 1, Video = 2 };

/// Finds the opponent of an online match: it asks the server, shows who was found, and hands back to its
/// opener, to start the game or to give up.
class MatchingMsgBox : public MsgBox {
public:
    /// Goes with the request for a match and with those for its rematches.
    static inline AimingLineChoice _aimingLineFlag = AimingLineChoice::None;

    /// `ballType` is 0 for 8-ball and 1 for any other rule; `level` is the room's, 1 to 3.
    static MatchingMsgBox* show(BaseScene* scene, int ballType, int level, const engine::Callback& onCancel,
                                const engine::Callback& onStart, bool autoStart, bool modal);
    /// `_aimingLineFlag` as the server takes it.
    static int adFlag() { return _aimingLineFlag == AimingLineChoice::Video ? 1 : 0; }
    static int buyFlag() { return _aimingLineFlag == AimingLineChoice::Bought ? 1 : 0; }

    bool init() override;
    void setRule(int ballType);
    void initUI();
    void startMatching();
    /// The dialog runs its course, but starts no game.
    void cancelMatching();

private:
    void bindCustomEvent();
    void onMatched();
    void onRefused(int code);

    engine::Callback onCancel_;
    engine::Callback onStart_;
    engine::Sprite* title_ = nullptr;
    Portrait left_;
    Portrait right_;
    int ballType_ = 0;
    int level_ = 1;
};
