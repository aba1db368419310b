#pragma once

#include <functional>
#include <string>

#include "Classes/ui/ScrollTextMsgBox.h"

/// A title over a text of any length in a scrolling box. A modal one has no close button.
class TipsMsgBox : public ScrollTextMsgBox {
public:
    /// `onOk` answers whether the dialog is to close.
    static TipsMsgBox* show(BaseScene* screen, const std::string& title, const std::string& text,
                            std::function<bool()> onOk, bool queued, bool modal);

    bool init() override;
    void setTitle(const std::string& title);

    std::function<bool()> onOk;

private:
    engine::Label* title_ = nullptr;
};
