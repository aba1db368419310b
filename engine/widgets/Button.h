#pragma once

#include <optional>

#include "engine/widgets/Widget.h"

namespace engine {

class Label;
class Sprite;

/// A push button with a picture for each state and an optional title. It is as large as its normal
/// picture unless `setSize` stretches it.
///
/// Without a pressed picture the normal one sinks a little; without a disabled one it is drawn grey
/// while the button is not bright.
class Button : public Widget {
public:
    Button();
    static Button* create(const std::string& normal = {}, const std::string& pressed = {},
                          const std::string& disabled = {}, ImageSource source = ImageSource::File);

    /// An empty name leaves that picture as it is.
    void setImages(const std::string& normal, const std::string& pressed, const std::string& disabled,
                   ImageSource source);
    /// The part of the pictures that stretches, from their top left.
    void setSlice(const Rect& slice);
    void setSize(Size size) override;

    /// The state pictures; they take children.
    Sprite* normalImage() const { return normal_; }
    Sprite* pressedImage() const { return down_; }
    Sprite* disabledImage() const { return disabled_; }

    /// A button without a picture takes the size of its title.
    void setTitle(const std::string& text);
    /// Made on first use; style it directly.
    Label* titleLabel();

protected:
    void refreshLook() override;

private:
    void fit();

    Sprite* normal_ = nullptr;
    Sprite* down_ = nullptr;
    Sprite* disabled_ = nullptr;
    Label* title_ = nullptr;
    std::optional<Size> fixedSize_;
};

}  // namespace engine
