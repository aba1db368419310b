#pragma once

#include "engine/input/Touch.h"
#include "engine/scene/Node.h"

/// The button of one challenge level: its number, its state and its stars. A tap on an unlocked one starts
/// the level. It lets touches through, so that the lists around it can be dragged by it.
class LevelItem : public engine::Node {
public:
    bool init() override;

    /// Counted from 0.
    void setLevelIndex(unsigned index);

    engine::Node* rootNode = nullptr;
    bool unlocked = false;
    bool enabled = true;  ///< Whether its page is the centred one.
    unsigned levelIndex = 0;

private:
    void addTouchEvent();
    bool beginTouch(const engine::Touch& touch);
    void endTouch();
    void setPressed(bool pressed);
    void startLevel() const;

    bool pressed_ = false;
    bool touching_ = false;
};
