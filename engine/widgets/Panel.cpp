/*
 * Stretches a picture and a colour behind the children. The picture part is made on first use, the
 * colour part anew for each colour, and setSize keeps both as large as the panel.
 */
#include "engine/widgets/Panel.h"

#include "engine/render/ColorRect.h"
#include "engine/widgets/ImageView.h"

namespace engine {
namespace {

// Behind any child, whatever its order.
constexpr int kFillZ = -1'000'001;
// One above the fill, so the picture covers the colour.
constexpr int kImageZ = -1'000'000;

}  // namespace

Panel::Panel() {
    setAnchor({});
}

void Panel::setBackgroundImage(const std::string& name, ImageSource source) {
    backgroundImage()->setImage(name, source);
    // Setting an unchanged size still matters, since it stretches the picture over the panel.
    setSize(size().isEmpty() ? image_->size() : size());
}

void Panel::setBackgroundSlice(const Rect& slice) {
    backgroundImage()->setSlice(slice);
}

void Panel::setBackgroundColor(Color color) {
    removeChild(fill_);
    fill_ = ColorRect::create(color, size());
    addPart(fill_, kFillZ);
}

void Panel::setSize(Size size) {
    Widget::setSize(size);
    if (image_) image_->setSize(size);
    if (fill_) fill_->setSize(size);
}

ImageView* Panel::backgroundImage() {
    if (!image_) {
        image_ = ImageView::create();
        image_->setAnchor({});
        addPart(image_, kImageZ);
    }
    return image_;
}

}  // namespace engine
