#pragma once

#include "Classes/ui/MyWidget.h"

namespace engine {
class Label;
}
class Badge;
class MyBtn;

/// The main menu's chest: lit and badged with the chests left while one can be opened, grey and counting
/// down while the player must wait. The count-down itself is the server facade's.
class LotteryBtn : public MyWidget {
public:
    static LotteryBtn* create(engine::Vec2 destPos, ActionType actionType, float duration);

    bool init() override;
    /// Takes the waiting look while `seconds` is above 0, else the ready look.
    void setSecond(int seconds);

    engine::Callback clickCallback;

private:
    void bindCustomEvent();
    void refresh();

    MyBtn* button_ = nullptr;
    engine::Label* label_ = nullptr;
    Badge* badge_ = nullptr;
};
