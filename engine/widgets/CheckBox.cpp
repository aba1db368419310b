/*
 * Keeps a mark over a background picture and flips it when a touch ends on the box. The mark's
 * visibility is itself the checked state, so hiding the mark by other means also unchecks the box.
 */
#include "engine/widgets/CheckBox.h"

#include "engine/render/Sprite.h"

namespace engine {

CheckBox::CheckBox() : background_(Sprite::create()), mark_(Sprite::create()) {
    addPart(background_, -2);
    addPart(mark_, -1);
    setChecked(false);
    setTouchEnabled(true);
}

CheckBox* CheckBox::create(const std::string& background, const std::string& mark, ImageSource source) {
    auto* box = make<CheckBox>();
    box->setImages(background, mark, source);
    return box;
}

void CheckBox::setImages(const std::string& background, const std::string& mark, ImageSource source) {
    if (!background.empty()) background_->setImage(background, source);
    if (!mark.empty()) mark_->setImage(mark, source);
    // The box takes its size from the background alone; the mark is centred on it at whatever size
    // it has.
    setSize(background_->size());
    background_->setPosition(size().center());
    mark_->setPosition(size().center());
}

bool CheckBox::isChecked() const {
    return mark_->isVisible();
}

void CheckBox::setChecked(bool checked) {
    mark_->setVisible(checked);
}

void CheckBox::refreshLook() {
    background_->setGray(!isBright());
    mark_->setGray(!isBright());
}

void CheckBox::handleTouch(TouchPhase phase) {
    if (phase != TouchPhase::Ended) return;
    // The state changes before the callback runs, so a handler that asks `isChecked` sees the new
    // value.
    setChecked(!isChecked());
    notify(onChange, isChecked());
}

}  // namespace engine
