#pragma once

#include "Classes/ui/MsgBox.h"

class LotteryLayer;

/// The full-screen dialog around the chest lottery. Opening it draws a chest; closing it closes every
/// other dialog of the screen too.
class LotteryMsgBox : public MsgBox {
public:
    static LotteryMsgBox* show(BaseScene* screen, const engine::Callback& onOpen,
                               const engine::Callback& onClose, bool modal);

    bool init() override;
    void open() override;
    void close() override;
    void scaleDialog() override {}

private:
    void closeAlone();

    LotteryLayer* layer_ = nullptr;
};
