/*
 * Builds a panel with a scrolling text box and keeps the box's content as tall as its text. init
 * makes the nodes, so setText, addTitle and addOkButton work only after it. setText measures the
 * text and sizes the content from it. Once the dialog has been shown, previewScrolling compares
 * the content with the box and decides whether there is anything to scroll.
 */
#include "Classes/ui/ScrollTextMsgBox.h"

#include "Classes/ui/DialogText.h"
#include "Classes/ui/Fonts.h"
#include "Classes/ui/MyBtn.h"
#include "Classes/ui/UiUtils.h"
#include "engine/text/Label.h"
#include "engine/widgets/ImageView.h"
#include "engine/widgets/ListView.h"

using namespace engine;

namespace {

constexpr Size kPanelSize{800, 500};
constexpr float kTextWidth = 700;
constexpr float kTextPadding = 35;
constexpr Color kTextColor{205, 213, 244};
constexpr float kPreviewSeconds = 3;

}  // namespace

bool ScrollTextMsgBox::init() {
    if (!MsgBox::init()) return false;
    // The panel must exist before buildTextBox, which adds its nodes to `dialog`.
    setDialog(ImageView::createSliced("kelto_rk_back0.png", {468, 118, 41, 25}, kPanelSize));
    buildTextBox();
    afterShow = [this] { previewScrolling(); };
    return true;
}

void ScrollTextMsgBox::addTitle(Node* title) {
    title->setPosition({400, 450});
    dialog->addChild(title);
}

MyBtn* ScrollTextMsgBox::addOkButton(Callback onClick) {
    MyBtn* button = addButton("kelto_mb_btn_ok.png", {400, 80}, std::move(onClick),
                              {.localImage = "kelto_mb_btn_ok", .glow = Glow::kFlow});
    button->setName("btn_ok");
    return button;
}

void ScrollTextMsgBox::buildTextBox() {
    auto* well = ImageView::createSliced("kelto_mb_share_tips_lbl_back.png", {30, 16, 5, 5}, {743, 246});
    well->setPosition({400, 264});
    dialog->addChild(well);

    // The width is fixed and the height left at 0, so with ResizeHeight the label wraps at 700 and
    // grows with its lines.
    text_ = Label::create("", Fonts::kSystem, DialogText::kFontSize, {kTextWidth, 0});
    text_->setTextColor(kTextColor);
    text_->setOutline(DialogText::kOutlineColor, DialogText::kOutlineWidth);
    text_->setOverflow(Overflow::ResizeHeight);
    content_ = Widget::create();
    content_->addChild(text_);

    box_ = ListView::create();
    box_->setName("text_box");
    box_->setScrollBarAutoHide(false);
    box_->setAnchor({0.5f, 0.5f});
    box_->setPosition({400, 266});
    box_->setSize(kBoxSize);
    box_->addItem(content_);
    UiUtils::bindMouseScrollListener(box_);
    dialog->addChild(box_);
}

void ScrollTextMsgBox::setText(const std::string& text) {
    text_->setText(text);
    // A text 300 high makes the content 335 high, more than the box's 240, so it scrolls; one of
    // 205 makes exactly 240 and does not.
    content_->setSize({kBoxSize.width, text_->size().height + kTextPadding});
    text_->setPosition(content_->size().center());
    // The list has to take in the new content size before it can find its end.
    box_->requestLayout();
    box_->jumpToEnd();
}

void ScrollTextMsgBox::previewScrolling() {
    const bool scrolls = box_->size().height < box_->innerSize().height;
    box_->setScrollBarEnabled(scrolls);
    if (!scrolls) return;
    box_->setScrollBarColor(colors::kWhite);
    box_->jumpToEnd();
    box_->scrollToPercent(0, kPreviewSeconds, true);
}
