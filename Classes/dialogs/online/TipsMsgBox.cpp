/*
 * Builds a scrolling text box with a title and an OK button, whose handler decides whether the box
 * closes.
 */
#include "Classes/dialogs/online/TipsMsgBox.h"

#include "Classes/ui/Fonts.h"
#include "Classes/ui/ReturnBtn.h"
#include "engine/text/Label.h"

using namespace engine;

namespace {

constexpr float kTitleFontSize = 64;

}  // namespace

TipsMsgBox* TipsMsgBox::show(BaseScene* screen, const std::string& title, const std::string& text,
                             std::function<bool()> onOk, bool queued, bool modal) {
    auto* box = engine::create<TipsMsgBox>();
    if (!box) return nullptr;
    box->setTitle(title);
    box->setText(text);
    box->onOk = std::move(onOk);
    box->bQueued = queued;
    if (!modal) ReturnBtn::addTo(*box)->setName("btn_close");
    box->present(screen, modal);
    return box;
}

bool TipsMsgBox::init() {
    if (!ScrollTextMsgBox::init()) return false;
    title_ = Label::create("", Fonts::kSystem, kTitleFontSize);
    title_->setFitWidth(kBoxSize.width);
    addTitle(title_);
    addOkButton([this] {
        // Without a handler OK just closes; a handler that returns false keeps the box open.
        // `onOk` is read at the tap, so it can be set after `init`, as `show` does.
        if (!onOk || onOk()) close();
    });
    return true;
}

void TipsMsgBox::setTitle(const std::string& title) {
    title_->setText(title);
}
