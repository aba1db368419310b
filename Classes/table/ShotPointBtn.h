#pragma once

#include "Classes/ui/MyBtn.h"

class MsgBox;

namespace engine {
class Sprite;
}

/// The small cue ball beside the table: its red dot shows the spin, and a click opens the spin dialog.
class ShotPointBtn : public MyBtn {
public:
    static ShotPointBtn* create();
    bool init() override;

    void setMsgBox(MsgBox* dialog);
    /// Only shows the point, one of the unit disc.
    void setShotPoint(engine::Vec2 point);
    /// A disabled button is dimmed too.
    void setEnabled(bool enabled);

private:
    engine::Weak<MsgBox> dialog_;
    engine::Sprite* dot_ = nullptr;
};
