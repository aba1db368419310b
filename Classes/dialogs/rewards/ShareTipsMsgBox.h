#pragma once

#include <string>

#include "Classes/ui/MsgBox.h"

namespace engine {
class Label;
class ListView;
class Widget;
}  // namespace engine

/// Shows a message of the server in a scrolling box; OK collects the coins that come with it.
class ShareTipsMsgBox : public MsgBox {
public:
    static ShareTipsMsgBox* show(BaseScene* screen, const std::string& message, bool queued, bool modal);

    bool init() override;
    void onEnter() override;
    void setText(const std::string& text);
    void getShareCoins();

private:
    void createPanel();
    void createMessageBox();
    void bindCustomEvent();
    void revealText();
    void setWaiting(bool waiting);

    engine::ListView* list_ = nullptr;
    engine::Widget* row_ = nullptr;
    engine::Label* label_ = nullptr;
    MyBtn* okButton_ = nullptr;
    MyBtn* returnButton_ = nullptr;
};
