#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace engine {
class ImageView;
class Label;
}  // namespace engine

/// A count on a background that widens to fit it. Above its maximum it shows the maximum and a plus sign.
class Badge : public engine::Node {
public:
    static Badge* create(const std::string& backgroundImage, int num, int maxNum);
    using Node::init;
    bool init(const std::string& backgroundImage);

    void setNum(int count);
    void setMaxNum(int maximum);
    void setHideWhenZero(bool hide);

    int maxNum = 99;
    int num = 0;
    engine::ImageView* background = nullptr;
    engine::Label* label = nullptr;
    bool bHideWhenZero = true;

private:
    engine::Size minSize_{10, 10};
};
