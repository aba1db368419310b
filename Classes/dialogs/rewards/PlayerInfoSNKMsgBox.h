#pragma once

#include "Classes/ui/MsgBox.h"

/// The player's snooker record against each of the three robots, read afresh at every opening.
class PlayerInfoSNKMsgBox : public MsgBox {
public:
    bool init() override;
    void open() override;
    void updateInfo();
};
