#pragma once

#include <string>

#include "Classes/ui/MsgBox.h"

namespace engine {
class Label;
}

/// A waiting dialog: a spinner, a line of text and a cancel button, any of which may be hidden.
class LoadingMsgBox : public MsgBox {
public:
    static constexpr unsigned kSpinner = 1;
    static constexpr unsigned kText = 2;
    static constexpr unsigned kCancel = 4;

    static LoadingMsgBox* show(BaseScene* screen, const std::string& text, bool modal);

    bool init() override;

    void setString(const std::string& text);
    /// Shows the parts of these bits, evenly spaced, and hides the others.
    void setVisibleUiFlag(unsigned flags);

    engine::Sprite* loading = nullptr;
    engine::Label* label = nullptr;
    MyBtn* btnCancel = nullptr;
    unsigned uiFlag = kSpinner | kText | kCancel;
};
