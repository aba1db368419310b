/*
 * Builds a number on a sliced background and lays both out again when a setter runs. `setNum` does
 * that work: `create`, `setMaxNum` and `setHideWhenZero` store their value and then call it. The
 * picture's own size, taken in `init`, is the smallest size and the measure for the type and the
 * label's shift.
 */
#include "Classes/ui/Badge.h"

#include <algorithm>

#include "Classes/ui/Fonts.h"
#include "engine/text/Label.h"
#include "engine/widgets/ImageView.h"

using namespace engine;

namespace {

constexpr float kFontSizePerHeight = 0.77f;
/// The digits look centred a little left of the middle.
constexpr float kLabelShiftPerWidth = 0.04f;

}  // namespace

Badge* Badge::create(const std::string& backgroundImage, int num, int maxNum) {
    auto* badge = engine::create<Badge>(backgroundImage);
    if (!badge) return nullptr;
    badge->maxNum = maxNum;
    badge->setNum(num);
    return badge;
}

bool Badge::init(const std::string& backgroundImage) {
    if (!Node::init()) return false;
    setAnchor({0.5f, 0.5f});
    setCascadeOpacity(true);

    background = ImageView::create(backgroundImage, sourceOf(backgroundImage));
    minSize_ = background->size();
    // Only the two units around the centre stretch, so the ends keep their shape in a wider badge.
    background->setSlice({minSize_.center() - Vec2(1, 1), {2, 2}});
    addChild(background);

    label = Label::create("0", Fonts::kBold, kFontSizePerHeight * minSize_.height, {}, HAlign::Center,
                          VAlign::Center);
    addChild(label);
    return true;
}

void Badge::setNum(int count) {
    num = count;
    if (!label) return;
    const bool shown = count >= 1 || !bHideWhenZero;
    label->setVisible(shown);
    background->setVisible(shown);
    if (!shown) return;

    label->setText(count > maxNum ? std::to_string(maxNum) + "+" : std::to_string(count));
    // With a picture 40 wide, a label of 12 leaves 40 and a label of 30 gives 20 + 30 = 50.
    setSize({std::max(minSize_.width, minSize_.width / 2 + label->size().width), minSize_.height});
    background->setSize(size());
    background->setPosition(size().center());
    label->setPosition(size().center() - Vec2(kLabelShiftPerWidth * minSize_.width, 0));
}

void Badge::setMaxNum(int maximum) {
    maxNum = maximum;
    setNum(num);
}

void Badge::setHideWhenZero(bool hide) {
    bHideWhenZero = hide;
    setNum(num);
}
