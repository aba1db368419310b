#pragma once

#include <vector>

#include "engine/scene/Node.h"

class LevelItem;

namespace engine {
class ListView;
}

/// One tier of the level selection: its title and a scrolling list of its levels. The buttons are made one a
/// tick, so that the screen shows at once.
class LevelPage : public engine::Node {
public:
    static constexpr unsigned kLevelsPerPage = 10;

    bool init() override;

    void setPageIndex(unsigned page);
    /// Whether the list scrolls and its levels can be started.
    void setEnabled(bool enabled);
    /// Both bring the level's row to the middle of the list.
    void scrollToLevelIndex(unsigned level);
    void jumpToLevelIndex(unsigned level);

    engine::Node* rootNode = nullptr;
    std::vector<LevelItem*> items;

private:
    void addNextItem(unsigned firstLevel);

    engine::ListView* list_ = nullptr;
};
