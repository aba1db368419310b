#include "Classes/ui/MessageMsgBox.h"

#include "Classes/platform/Tool.h"
#include "Classes/ui/DialogText.h"
#include "Classes/ui/Fonts.h"
#include "Classes/ui/MyBtn.h"
#include "Classes/ui/ToastPanel.h"
#include "engine/text/Label.h"
#include "engine/widgets/ImageView.h"

using namespace engine;

namespace {

constexpr Size kPanelSize{800, 350};
constexpr float kTextShareY = 0.7f;
constexpr float kButtonShareY = 0.3f;

}  // namespace

bool MessageMsgBox::init() {
    if (!MsgBox::init()) return false;
    setDialog(createToastPanel(kPanelSize));
    auto* face = ImageView::createSliced("kelto_mb_message_face.png", {30, 170, 4, 10}, kPanelSize);
    face->setPosition(kPanelSize.center());
    dialog->addChild(face);

    label = Tool::createLabel("", Fonts::kRegular, DialogText::kFontSize);
    label->setOutline(DialogText::kOutlineColor, DialogText::kOutlineWidth);
    label->setMaxLineWidth(kTextWidth);
    label->setOverflow(Overflow::ResizeHeight);
    label->setPosition(kPanelSize.at(0.5f, kTextShareY));
    dialog->addChild(label);
    return true;
}

void MessageMsgBox::setText(const std::string& text) {
    label->setText(text);
}

void MessageMsgBox::setTextType(bool ttf) {
    label->setFont(ttf ? Fonts::kRegular : Fonts::kSystem, DialogText::kFontSize);
    if (!ttf) label->setBox({kTextWidth, 0});
}

void MessageMsgBox::addAnswer(const char* name, const char* localImage, float shareX,
                              const Callback& action) {
    addButton(std::string(localImage) + ".png", kPanelSize.at(shareX, kButtonShareY), runAndClose(action),
              {.localImage = localImage, .glow = Glow::kFlow, .atOnce = true})
        ->setName(name);
}
