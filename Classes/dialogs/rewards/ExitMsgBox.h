#pragma once

#include "Classes/ui/MsgBox.h"

/// Asks whether the player really wants to leave, in one of three wordings. The question to quit says
/// whether the progress is saved, as it is when the dialog opens.
class ExitMsgBox : public MsgBox {
public:
    enum class Mode { Return = 0, Quit = 1, Escape = 2 };

    bool init() override;
    /// Words the line about the progress afresh, since a closed dialog may be opened again.
    void open() override;
    void setMode(Mode mode);

    /// Runs `onYes`, or pops the running scene when there is none. The dialog stays open.
    void btnExitYesCallback();
    void btnExitNoCallback();

    engine::Callback onYes;

private:
    void showQuitDetail(bool shown);

    bool quitDetailShown_ = true;
};
