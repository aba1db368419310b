/*
 * Builds a button that closes its dialog and pins it to a corner of the screen.
 */
#include "Classes/ui/ReturnBtn.h"

#include "Classes/ui/MsgBox.h"

namespace {

constexpr engine::Vec2 kCornerInset{45, 50};

}  // namespace

ReturnBtn* ReturnBtn::addTo(MsgBox& owner) {
    auto* button = engine::create<ReturnBtn>();
    button->setName("btn_return");
    button->clickCallback = [&owner] { owner.close(); };
    button->loadTextures("kelto_btn_return0.png");
    button->setUiEffect(Glow::kFlow);
    owner.dialog->addChild(button);
    return button;
}

void ReturnBtn::onEnter() {
    MyBtn::onEnter();
    // Converting from screen space needs the parent, so this waits until the button enters; a 720
    // high screen gives the point (45, 670).
    setDestPos(parent()->toLocal({kCornerInset.x, screenSize.height - kCornerInset.y}));
    show();
}
