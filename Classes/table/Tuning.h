#pragma once

#include "Classes/ui/MyWidget.h"

namespace engine {
class Sprite;
class TouchListener;
}  // namespace engine

/// The fine-aim wheel: a drag of 100 pixels upwards turns the aim one degree counter-clockwise.
class Tuning : public MyWidget {
public:
    static Tuning* create();
    bool init() override;

    /// A drag in progress ends.
    void setEnabled(bool enabled);

    engine::Callback onBegan;
    std::function<void(float radians)> onMoved;
    engine::Callback onEnded;
    bool bTouching = false;

private:
    void createUI();
    void bindTouchEvent();
    void turn(float pixels);
    void release();

    engine::Sprite* wheel_ = nullptr;
    engine::TouchListener* listener_ = nullptr;
    int lastClick_ = -1;
};
