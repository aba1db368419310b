#include "Classes/dialogs/online/TipsMsgBox.h"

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
constexpr Size kBoxSize{735, 240};
constexpr float kTextWidth = 700;
constexpr float kTextPadding = 35;
constexpr Color kTextColor{205, 213, 244};
constexpr float kTitleFontSize = 64;
constexpr float kPreviewSeconds = 3;
/// From the top-left corner of the screen.
constexpr Vec2 kCloseButtonInset{45, -50};

}  // namespace

TipsMsgBox* TipsMsgBox::show(BaseScene* screen, const std::string& title, const std::string& text,
                             std::function<bool()> onOk, bool queued, bool modal) {
    auto* box = engine::create<TipsMsgBox>();
    if (!box) return nullptr;
    box->setTitle(title);
    box->setText(text);
    box->onOk = std::move(onOk);
    box->bQueued = queued;
    box->present(screen, modal);
    return box;
}

bool TipsMsgBox::init() {
    if (!MsgBox::init()) return false;
    setDialog(ImageView::createSliced("kelto_rk_back0.png", {468, 118, 41, 25}, kPanelSize));

    title_ = Label::create("", Fonts::kSystem, kTitleFontSize);
    title_->setFitWidth(kBoxSize.width);
    title_->setPosition({400, 450});
    dialog->addChild(title_);
    buildTextBox();

    const auto confirm = [this] {
        if (!onOk || onOk()) close();
    };
    addButton("kelto_mb_btn_ok.png", {400, 80}, confirm,
              {.localImage = "kelto_mb_btn_ok", .glow = Glow::kFlow})
        ->setName("btn_ok");
    closeButton_ = addButton("kelto_btn_return0.png", {}, [this] { close(); }, {.glow = Glow::kFlow});
    closeButton_->setName("btn_close");
    afterShow = [this] { previewScrolling(); };
    return true;
}

void TipsMsgBox::buildTextBox() {
    auto* well = ImageView::createSliced("kelto_mb_share_tips_lbl_back.png", {30, 16, 5, 5}, {743, 246});
    well->setPosition({400, 264});
    dialog->addChild(well);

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

void TipsMsgBox::onEnter() {
    MsgBox::onEnter();
    if (!bCloseByBackKey) return closeButton_->hide();
    closeButton_->setDestPos(dialog->toLocal(Vec2(0, size().height) + kCloseButtonInset));
    closeButton_->show();
}

void TipsMsgBox::setTitle(const std::string& title) {
    title_->setText(title);
}

void TipsMsgBox::setText(const std::string& text) {
    text_->setText(text);
    content_->setSize({kBoxSize.width, text_->size().height + kTextPadding});
    text_->setPosition(content_->size().center());
    box_->requestLayout();
    box_->jumpToEnd();
}

void TipsMsgBox::previewScrolling() {
    const bool scrolls = box_->size().height < box_->innerSize().height;
    box_->setScrollBarEnabled(scrolls);
    if (!scrolls) return;
    box_->setScrollBarColor(colors::kWhite);
    box_->jumpToEnd();
    box_->scrollToPercent(0, kPreviewSeconds, true);
}
