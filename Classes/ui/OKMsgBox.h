#pragma once

#include "Classes/ui/MessageMsgBox.h"

/// A message with one OK button.
class OKMsgBox : public MessageMsgBox {
public:
    static OKMsgBox* show(BaseScene* screen, const std::string& text, engine::Callback onOk, bool modal);

    bool init() override;

    /// Runs before the dialog closes; not when it closes by a tap outside or the Back key.
    engine::Callback onOk;
};
