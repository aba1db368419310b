/*
 * Shows one of three stacked pictures according to the button's state, with an optional title
 * centred over them. A new picture, size or title goes through `fit`, which sizes and centres the
 * parts, while `refreshLook` picks the visible picture and its scale.
 */
#include "engine/widgets/Button.h"

#include "engine/render/Sprite.h"
#include "engine/text/Label.h"

namespace engine {
namespace {

constexpr int kImageZ = -2;
constexpr int kTitleZ = -1;
constexpr float kSunkScale = 0.96f;

}  // namespace

Button::Button() : normal_(Sprite::create()), down_(Sprite::create()), disabled_(Sprite::create()) {
    for (Sprite* image : {normal_, down_, disabled_}) addPart(image, kImageZ);
    setTouchEnabled(true);
    Button::refreshLook();
}

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       ImageSource source) {
    auto* button = make<Button>();
    button->setImages(normal, pressed, disabled, source);
    return button;
}

void Button::setImages(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       ImageSource source) {
    if (!normal.empty()) normal_->setImage(normal, source);
    if (!pressed.empty()) down_->setImage(pressed, source);
    if (!disabled.empty()) disabled_->setImage(disabled, source);
    fit();
    refreshLook();
}

void Button::setSlice(const Rect& slice) {
    for (Sprite* image : {normal_, down_, disabled_}) image->setSlice(slice);
}

void Button::setSize(Size size) {
    fixedSize_ = size;
    fit();
}

void Button::setTitle(const std::string& text) {
    titleLabel()->setText(text);
    fit();
}

Label* Button::titleLabel() {
    if (!title_) {
        title_ = make<Label>();
        addPart(title_, kTitleZ);
        title_->setPosition(size().center());
    }
    return title_;
}

void Button::refreshLook() {
    // The normal picture is the fallback, so a state without a picture of its own still shows
    // something.
    Sprite* shown = normal_;
    if (!isBright() && disabled_->frame()) shown = disabled_;
    if (isBright() && isPressed() && down_->frame()) shown = down_;
    for (Sprite* image : {normal_, down_, disabled_}) image->setVisible(image == shown);

    normal_->setGray(!isBright());
    // Only the normal picture sinks, standing in for a missing pressed one. The title sinks with
    // it.
    const float scale = isPressed() && shown == normal_ ? kSunkScale : 1;
    normal_->setScale(scale);
    if (title_) title_->setScale(scale);
}

void Button::fit() {
    // The title decides the size only when there is a title and no normal picture.
    const Size natural = normal_->frame() || !title_ ? normal_->imageSize() : title_->size();
    // The base class's version is named because a plain `setSize` would reach this class's
    // override, which calls `fit` again without end.
    Widget::setSize(fixedSize_.value_or(natural));
    for (Sprite* image : {normal_, down_, disabled_}) {
        image->setSize(fixedSize_.value_or(image->imageSize()));
        image->setPosition(size().center());
    }
    if (title_) title_->setPosition(size().center());
}

}  // namespace engine
