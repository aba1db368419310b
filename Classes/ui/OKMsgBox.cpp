/*
 * Shows a message with one OK answer; text and callback are set before `present` opens the dialog.
 */
#include "Classes/ui/OKMsgBox.h"

OKMsgBox* OKMsgBox::show(BaseScene* screen, const std::string& text, engine::Callback onOk, bool modal) {
    auto* box = engine::create<OKMsgBox>();
    if (!box) return nullptr;
    box->setText(text);
    box->onOk = std::move(onOk);
    box->present(screen, modal);
    return box;
}

bool OKMsgBox::init() {
    if (!MessageMsgBox::init()) return false;
    // `onOk` is still empty here, since `show` assigns it after `create` has returned.
    addAnswer("btn_ok", "kelto_mb_btn_ok", 0.5f, onOk);
    return true;
}
