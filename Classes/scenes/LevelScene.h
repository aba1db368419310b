#pragma once

#include "Classes/ui/BaseScene.h"

class MyListView;

/// The level selection: a page of ten challenge levels for each tier, side by side in a paged list.
class LevelScene : public BaseScene {
public:
    /// The index of the level to open on. Any other value means the highest level reached.
    static inline int _autoJumpToLevel = -1;

    static engine::Scene* createScene();
    bool init() override;

    using BaseScene::createBackground;
    void createBackground() override;
    void switchToPrevScene() override;

    MyListView* pages = nullptr;

private:
    void addCornerButtons();
    void initPagesParent();
    void scrollToOpeningLevel();
};
