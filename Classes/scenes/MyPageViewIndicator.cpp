/*
 * Keeps a row or column of dots equal in number to the pages, and places a marker among them by
 * ratio or by index. `reset` adds or removes dots and then lays them out; the marker stays where
 * it was until the next `indicateByRatio` or `indicate`.
 */
#include "Classes/scenes/MyPageViewIndicator.h"

#include "engine/render/Sprite.h"

using namespace engine;

bool MyPageViewIndicator::init() {
    if (!Node::init()) return false;
    currentIndexNode = Sprite::fromFrame("kelto_level_ind1.png");
    currentIndexNode->setVisible(false);
    addChild(currentIndexNode, 1);
    return true;
}

void MyPageViewIndicator::setDirection(Direction direction) {
    direction_ = direction;
    rearrange();
}

void MyPageViewIndicator::setSpaceBetweenIndexNodes(float space) {
    space_ = space;
    rearrange();
}

void MyPageViewIndicator::setIndicatorColor(Color color) {
    dotColor_ = color;
    for (Sprite* dot : indexNodes) dot->setColor(color);
}

void MyPageViewIndicator::reset(std::size_t count) {
    while (indexNodes.size() < count) increaseNumberOfPages();
    while (indexNodes.size() > count) decreaseNumberOfPages();
    rearrange();
    currentIndexNode->setVisible(count > 0);
}

// The new dot has no place in the row until `rearrange` runs, which `reset` does once after the
// last change.
void MyPageViewIndicator::increaseNumberOfPages() {
    Sprite* dot = Sprite::fromFrame("kelto_level_ind0.png");
    dot->setColor(dotColor_);
    addChild(dot);
    indexNodes.push_back(dot);
}

void MyPageViewIndicator::decreaseNumberOfPages() {
    if (indexNodes.empty()) return;
    removeChild(indexNodes.front());
    indexNodes.erase(indexNodes.begin());
}

void MyPageViewIndicator::rearrange() {
    // Besides having no front dot to measure, an empty list would wrap the unsigned `size() - 1`
    // below.
    if (indexNodes.empty()) return;
    const bool horizontal = direction_ == Direction::Horizontal;
    const Size dotSize = indexNodes.front()->size();
    const float pitch = (horizontal ? dotSize.width : dotSize.height) + space_;
    // Half the row's length before the origin: three dots 20 wide with a space of 55 have a pitch
    // of 75 and stand at -75, 0 and 75.
    float along = -pitch * static_cast<float>(indexNodes.size() - 1) / 2;
    for (Sprite* dot : indexNodes) {
        dot->setPosition(horizontal ? Vec2{along, dotSize.height / 2} : Vec2{dotSize.width / 2, -along});
        along += pitch;
    }
}

void MyPageViewIndicator::clear() {
    reset(0);
}

void MyPageViewIndicator::indicateByRatio(float ratio) {
    if (indexNodes.empty()) return;
    currentIndexNode->setPosition(lerp(indexNodes.front()->position(), indexNodes.back()->position(), ratio));
}

void MyPageViewIndicator::indicate(std::size_t index) {
    if (index < indexNodes.size()) currentIndexNode->setPosition(indexNodes[index]->position());
}
