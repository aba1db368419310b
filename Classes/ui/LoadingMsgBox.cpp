/*
 * Builds a waiting dialog and spaces its visible parts down the panel. `show` makes the box, sets
 * its text, picks the parts and presents it on the screen. `setVisibleUiFlag` places the parts and
 * may be called again once `init` has made them.
 */
#include "Classes/ui/LoadingMsgBox.h"

#include <bit>

#include "Classes/ui/DialogText.h"
#include "Classes/ui/Fonts.h"
#include "Classes/ui/MyBtn.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"

using namespace engine;

namespace {

constexpr Size kPanelSize{640, 360};
constexpr float kTextWidth = 700;
constexpr unsigned kAllParts = LoadingMsgBox::kSpinner | LoadingMsgBox::kText | LoadingMsgBox::kCancel;

}  // namespace

LoadingMsgBox* LoadingMsgBox::show(BaseScene* screen, const std::string& text, bool modal) {
    auto* box = engine::create<LoadingMsgBox>();
    if (!box) return nullptr;
    box->setString(text);
    // Without text the label is left out, so the other two share the height.
    box->setVisibleUiFlag(text.empty() ? kSpinner | kCancel : kAllParts);
    box->present(screen, modal);
    return box;
}

bool LoadingMsgBox::init() {
    if (!MsgBox::init()) return false;
    bNativeAdWanted = false;
    Node* panel = Node::create();
    panel->setSize(kPanelSize);
    setDialog(panel);

    loading = getLoading();
    loading->setColor(colors::kWhite);
    btnCancel = addButton("kelto_match_btn_cancel.png", {}, [this] { close(); },
                          {.localImage = "kelto_match_btn_cancel", .glow = Glow::kFlow});
    btnCancel->setName("btn_cancel");
    label = Label::create("", Fonts::kRegular, DialogText::kFontSize, {kTextWidth, 0}, HAlign::Center,
                          VAlign::Bottom);
    label->setOverflow(Overflow::ResizeHeight);
    panel->addChild(label);
    // Comes last, since it needs the spinner, the label and the button to exist; the button was
    // made without a place and gets it here.
    setVisibleUiFlag(kAllParts);
    return true;
}

void LoadingMsgBox::setString(const std::string& text) {
    label->setText(text);
}

void LoadingMsgBox::setVisibleUiFlag(unsigned flags) {
    uiFlag = flags;
    const int shownCount = std::popcount(flags & kAllParts);
    // The first part shown stands highest: three parts on a height of 360 stand at 3/4, 2/4 and
    // 1/4, that is 270, 180 and 90; two stand at 240 and 120.
    int rowsLeft = shownCount;
    for (const auto& [bit, part] :
         {std::pair<unsigned, Node*>{kSpinner, loading}, {kText, label}, {kCancel, btnCancel}}) {
        part->setVisible(flags & bit);
        if (flags & bit) part->setPosition(kPanelSize.at(0.5f, rowsLeft-- / (shownCount + 1.0f)));
    }
    // The button goes back to its state and destination whenever it enters the scene.
    btnCancel->bHidden = !btnCancel->isVisible();
    btnCancel->destPos = btnCancel->position();
}
