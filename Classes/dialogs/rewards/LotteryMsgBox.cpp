/*
 * Wraps a `LotteryLayer` in a dialog and passes opening and closing on to it. The layer asks to be
 * closed through its callback, which leads to `close`. That closes the screen's other dialogs as
 * well, whereas an expired login goes through `closeAlone` and spares them.
 */
#include "Classes/dialogs/rewards/LotteryMsgBox.h"

#include "Classes/dialogs/rewards/LotteryLayer.h"
#include "Classes/state/GameEvents.h"
#include "Classes/ui/BaseScene.h"
#include "Classes/ui/ReturnBtn.h"
#include "engine/input/EventHub.h"

using namespace engine;

LotteryMsgBox* LotteryMsgBox::show(BaseScene* screen, const Callback& onOpen, const Callback& onClose,
                                   bool modal) {
    auto* box = engine::create<LotteryMsgBox>();
    if (!box) return nullptr;
    box->onOpen = onOpen;
    box->onClose = onClose;
    box->present(screen, modal);
    box->bCloseByBackKey = true;
    return box;
}

bool LotteryMsgBox::init() {
    if (!MsgBox::init()) return false;
    bNativeAdWanted = false;

    layer_ = engine::create<LotteryLayer>();
    layer_->closeCallback = [this] { close(); };
    Node* panel = Node::create();
    panel->setSize(layer_->size());
    panel->addChild(layer_);
    setDialog(panel);
    layer_->setDestPos(size().center());
    ReturnBtn::addTo(*this);

    // The screen's notice of the expired login must stay open.
    events().listen(this, GameEvents::kLogTimeout, [this] { closeAlone(); });
    return true;
}

void LotteryMsgBox::open() {
    MsgBox::open();
    layer_->show();
}

void LotteryMsgBox::close() {
    // A repeated call ends here, so it does not close the screen's dialogs a second time.
    if (bClosed) return;
    closeAlone();
    if (screen()) screen()->closeMsgBox(true, true);
}

void LotteryMsgBox::closeAlone() {
    // Hiding the layer also makes it stop hearing the result buttons.
    layer_->hide();
    MsgBox::close();
}
