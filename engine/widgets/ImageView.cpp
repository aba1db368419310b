/*
 * Wraps one sprite as a widget and keeps the two at the same size, which is the picture's own
 * until a fixed one is set.
 */
#include "engine/widgets/ImageView.h"

#include "engine/render/Sprite.h"

namespace engine {

ImageView::ImageView() : sprite_(Sprite::create()) {
    addPart(sprite_, -1);
}

ImageView* ImageView::create(const std::string& name, ImageSource source) {
    auto* view = make<ImageView>();
    view->setImage(name, source);
    return view;
}

void ImageView::setImage(const std::string& name, ImageSource source) {
    if (!name.empty()) sprite_->setImage(name, source);
    fit();
}

void ImageView::setSlice(const Rect& slice) {
    sprite_->setSlice(slice);
}

void ImageView::setSize(Size size) {
    fixedSize_ = size;
    fit();
}

void ImageView::fit() {
    // Calling the override here instead would store the size as fixed and enter `fit` again.
    Widget::setSize(fixedSize_.value_or(sprite_->imageSize()));
    sprite_->setSize(size());
    sprite_->setPosition(size().center());
}

}  // namespace engine
