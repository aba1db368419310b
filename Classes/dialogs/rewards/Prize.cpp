/*
 * Lays out one wedge of a wheel by turning the whole node, so that the picture and the label need
 * only a fixed distance along its own axis. Both are created on first use and then reused, and
 * each is fitted to the wedge after its content changes.
 */
#include "Classes/dialogs/rewards/Prize.h"

#include <cmath>

#include "Classes/platform/Tool.h"
#include "Classes/state/LanguageUtils.h"
#include "Classes/ui/Fonts.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"

using namespace engine;

namespace {

constexpr float kPictureRadius = 180;
constexpr float kLabelRadius = 120;
/// The one value whose picture carries words.
constexpr int kWordedValue = 1;

}  // namespace

Prize* Prize::create(int index, int value, const std::string& text, const std::string& picture,
                     ImageSource source) {
    auto* prize = engine::create<Prize>();
    if (prize) prize->setParam(index, value, text, picture, source);
    return prize;
}

// The value has to be set before the picture, because setPic reads it to decide whether to use the
// worded image.
void Prize::setParam(int index, int value, const std::string& text, const std::string& picture,
                     ImageSource source) {
    setIndex(index);
    setValue(value);
    setString(text);
    setPic(picture, source);
}

void Prize::setIndex(int index) {
    // Indexes past the last sector wrap: 12 becomes 2, a turn of 72 degrees.
    index_ = index % kSectorCount;
    setRotation(static_cast<float>(index_) * kSectorDegrees);
}

void Prize::setString(const std::string& text) {
    if (!label_ && text.empty()) return;
    if (!label_) createLbl();
    label_->setText(text);
    adapt(label_, 1);
}

void Prize::setPic(const std::string& name, ImageSource source) {
    if (name.empty()) {
        if (picture_) picture_->setFrame(nullptr);
        return;
    }
    if (!picture_) createPic();
    picture_->setImage(name, source);
    if (value_ == kWordedValue) LanguageUtils::setSpriteForMuiltLanguage(picture_, "kelto_wheel_coins_1");
    adapt(picture_, 1);
}

void Prize::createPic() {
    picture_ = Sprite::create();
    picture_->setPosition({0, kPictureRadius});
    addChild(picture_);
}

void Prize::createLbl() {
    label_ = Tool::createLabel("", Fonts::kRegular, 48);
    label_->setPosition({0, kLabelRadius});
    addChild(label_);
}

// Half the wedge's width is the distance times the tangent of half its angle. At 180 with
// 36-degree sectors the room is about 117, so a picture 234 wide gets a scale of 0.5. The check
// for a positive width avoids dividing by zero.
void Prize::adapt(Node* node, float factor) {
    const float width = node->size().width;
    const float room = factor * 2 * node->position().y * std::tan(toRadians(kSectorDegrees / 2));
    if (width > 0 && room < width) node->setScale(room / width);
}
