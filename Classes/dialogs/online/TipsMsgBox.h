#pragma once

#include <functional>
#include <string>

#include "Classes/ui/MsgBox.h"

namespace engine {
class Label;
class ListView;
class Widget;
}  // namespace engine

/// A title over a text of any length in a scrolling box. A modal one has no close button.
class TipsMsgBox : public MsgBox {
public:
    /// `onOk` answers whether the dialog is to close.
    static TipsMsgBox* show(BaseScene* screen, const std::string& title, const std::string& text,
                            std::function<bool()> onOk, bool queued, bool modal);

    bool init() override;
    void onEnter() override;

    void setTitle(const std::string& title);
    void setText(const std::string& text);

    std::function<bool()> onOk;

private:
    void buildTextBox();
    void previewScrolling();

    engine::ListView* box_ = nullptr;
    engine::Widget* content_ = nullptr;
    engine::Label* title_ = nullptr;
    engine::Label* text_ = nullptr;
    MyBtn* closeButton_ = nullptr;
};
