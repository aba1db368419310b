#pragma once

#include "Classes/ui/MsgBox.h"

/// Halts an offline game. Each button runs its callback while the dialog is still open, then closes it.
class PauseMsgBox : public MsgBox {
public:
    bool init() override;

    engine::Callback onResume;
    engine::Callback onRestart;
    engine::Callback onQuit;
};
