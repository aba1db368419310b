/*
 * Builds a question on top of MessageMsgBox by adding one button for each answer; the text and
 * both callbacks are set before the box is presented, and a failed creation returns null.
 */
#include "Classes/dialogs/online/YesOrNoMsgBox.h"

YesOrNoMsgBox* YesOrNoMsgBox::show(BaseScene* screen, const std::string& text, engine::Callback onYes,
                                   engine::Callback onNo, bool modal) {
    auto* box = engine::create<YesOrNoMsgBox>();
    if (!box) return nullptr;
    box->setText(text);
    box->onYes = std::move(onYes);
    box->onNo = std::move(onNo);
    box->present(screen, modal);
    return box;
}

bool YesOrNoMsgBox::init() {
    if (!MessageMsgBox::init()) return false;
    addAnswer("btn_yes", "kelto_mb_yes", 0.73f, onYes);
    addAnswer("btn_no", "kelto_mb_no", 0.26f, onNo);
    return true;
}
