#pragma once

#include "Classes/ui/MsgBox.h"

/// The player's record against the computer in 8-ball and 9-ball, read afresh at every opening.
class PlayerInfoMsgBox : public MsgBox {
public:
    bool init() override;
    void open() override;
    void updateInfo();
};
