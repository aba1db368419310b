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
/// The well of the panel's face that the text lies in, centred on the text's place, and the room that the
/// text leaves between itself and the well's rim.
constexpr Size kTextWell{732, 148};
/// Type set smaller keeps this much room inside the rim, where the dialog's own has its line spacing.
constexpr float kWellPadding = 8;

Label* createTextLabel(float fontSize = DialogText::kFontSize) {
    Label* label = Tool::createLabel("", Fonts::kRegular, fontSize);
    label->setOutline(DialogText::kOutlineColor, DialogText::kOutlineWidth);
    label->setOverflow(Overflow::ResizeHeight);
    return label;
}

/// Narrows the label for as long as that adds no line, so that no word is left alone on the last one.
void wrapEvenly(Label& label, float widest) {
    constexpr float kStep = 20;
    label.setMaxLineWidth(widest);
    const float height = label.size().height;
    float width = widest;
    for (; width > widest / 2; width -= kStep) {
        label.setMaxLineWidth(width - kStep);
        if (label.size().height > height) break;
    }
    label.setMaxLineWidth(width);
}

}  // namespace

bool MessageMsgBox::init() {
    if (!MsgBox::init()) return false;
    setDialog(createToastPanel(kPanelSize));
    auto* face = ImageView::createSliced("kelto_mb_message_face.png", {60, 170, 4, 10}, kPanelSize);
    face->setPosition(kPanelSize.center());
    dialog->addChild(face);

    label = createTextLabel();
    label->setPosition(kPanelSize.at(0.5f, kTextShareY));
    dialog->addChild(label);
    return true;
}

void MessageMsgBox::setText(const std::string& text) {
    label->setText(text);
    wrapEvenly(*label, lineWidth_);
}

void MessageMsgBox::setTextFitting(const std::string& text) {
    constexpr float kStep = 2;
    // The type as large as it can be: wider lines are tried before smaller type.
    float fontSize = DialogText::kFontSize;
    lineWidth_ = kTextWidth;
    if (!fits(text)) {
        while (fontSize > kSmallestFontSize && !fits(text, fontSize, kTextWidth, kWellPadding)) {
            if (fits(text, fontSize, kWideTextWidth, kWellPadding)) {
                lineWidth_ = kWideTextWidth;
                break;
            }
            fontSize -= kStep;
        }
    }
    label->setFont(Fonts::kRegular, fontSize);
    setText(text);
}

bool MessageMsgBox::fits(const std::string& text, float fontSize, float lineWidth, float padding) {
    const Ptr<Label> measure = createTextLabel(fontSize);
    measure->setText(text);
    // Narrowing it evenly never adds a line.
    measure->setMaxLineWidth(lineWidth);
    return measure->size().height <= kTextWell.height - 2 * padding &&
           measure->size().width <= kTextWell.width - 2 * padding;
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
