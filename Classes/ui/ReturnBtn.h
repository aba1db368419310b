#pragma once

#include "Classes/ui/MyBtn.h"

class MsgBox;

/// The button that closes a large dialog. It belongs to the panel, but stands in the screen's top-left
/// corner however the panel is placed and scaled.
class ReturnBtn : public MyBtn {
public:
    /// The dialog must have its panel.
    static ReturnBtn* addTo(MsgBox& owner);

    void onEnter() override;
};
