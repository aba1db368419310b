#pragma once

#include "Classes/ui/MessageMsgBox.h"

/// A question with a yes and a no button. Closing it in any other way runs neither function.
class YesOrNoMsgBox : public MessageMsgBox {
public:
    static YesOrNoMsgBox* show(BaseScene* screen, const std::string& text, engine::Callback onYes,
                               engine::Callback onNo, bool modal);

    bool init() override;

    engine::Callback onYes;
    engine::Callback onNo;
};
