#pragma once

#include "Classes/ui/MsgBox.h"

/// The spin dialog: a large cue ball on which the player drags the point that the cue will strike.
class MsgBoxShotPoint : public MsgBox {
public:
    static MsgBoxShotPoint* create();
    bool init() override;
    bool hitTestForDialog(const engine::Touch& touch) override;

    /// Only shows the point, one of the unit disc.
    void setShotPoint(engine::Vec2 point);
    /// Hands the touched point to the shot driver.
    void changeShotPoint(const engine::Touch& touch);

private:
    void bindShotPointTouchEvent();

    engine::Sprite* dot_ = nullptr;
};
