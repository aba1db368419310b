#pragma once

#include <vector>

#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

/// One dot for each page of a paged list, centred on the node's origin, and a marker that slides along them.
class MyPageViewIndicator : public engine::Node {
public:
    enum class Direction { Vertical = 1, Horizontal = 2 };

    bool init() override;

    void setDirection(Direction direction);
    void setSpaceBetweenIndexNodes(float space);
    void setIndicatorColor(engine::Color color);

    /// Shows that many dots.
    void reset(std::size_t count);
    void increaseNumberOfPages();
    void decreaseNumberOfPages();
    void rearrange();
    void clear();

    /// 0 is the first dot and 1 the last; other values go past the ends.
    void indicateByRatio(float ratio);
    /// An index without a dot changes nothing.
    void indicate(std::size_t index);

    std::vector<engine::Sprite*> indexNodes;
    engine::Sprite* currentIndexNode = nullptr;

private:
    Direction direction_ = Direction::Horizontal;
    engine::Color dotColor_;
    float space_ = 55;
};
