#pragma once

#include <vector>

#include "Classes/ui/MsgBox.h"

/// Asks the player to log in as a guest before an online feature. Even a modal one closes by the Back key.
class LoginMsgBox : public MsgBox {
public:
    /// `afterLogin` runs once, when a login has succeeded.
    static LoginMsgBox* show(BaseScene* screen, engine::Callback afterLogin, bool modal);

    bool init() override;
    void onEnter() override;

    void setAllBtnsEnabled(bool enabled);

private:
    void bindCustomEvent();
    void setWaiting(bool waiting);

    engine::Callback afterLogin_;
    std::vector<MyBtn*> buttons_;
};
