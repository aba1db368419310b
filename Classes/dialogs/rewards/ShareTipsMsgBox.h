#pragma once

#include <string>

#include "Classes/ui/ScrollTextMsgBox.h"

/// Shows a message of the server; OK collects the coins that come with it.
class ShareTipsMsgBox : public ScrollTextMsgBox {
public:
    static ShareTipsMsgBox* show(BaseScene* screen, const std::string& message, bool queued, bool modal);

    bool init() override;
    void getShareCoins();

private:
    void bindCustomEvent();
    void setWaiting(bool waiting);

    MyBtn* okButton_ = nullptr;
};
