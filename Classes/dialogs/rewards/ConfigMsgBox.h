#pragma once

#include "Classes/ui/MsgBox.h"

/// The settings: music, sound effects and the left-handed layout. Each is a check box with a row button that
/// toggles it. A change acts at once and is written with the next save.
class ConfigMsgBox : public MsgBox {
public:
    bool init() override;
    void open() override;
};
