#pragma once

#include "Classes/ui/MsgBox.h"

/// The rules of the mode that is being played, chosen when the dialog is built.
class IntroMsgBox : public MsgBox {
public:
    bool init() override;
    void open() override;

    /// Translates the labels of the challenge panel; the other modes have nothing to translate.
    static void initAllLblContent(engine::Node* panel);

    /// Whether the dialog closes itself a moment after it opens.
    bool bAutoHide = false;
};
