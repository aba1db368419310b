#pragma once

#include "engine/widgets/Widget.h"

namespace engine {

class ColorRect;
class ImageView;

/// A container with an optional background that covers it. Its anchor starts at (0, 0).
class Panel : public Widget {
public:
    Panel();
    static Panel* create() { return make<Panel>(); }

    /// A panel without a size takes the picture's.
    void setBackgroundImage(const std::string& name, ImageSource source);
    /// Nine-slice scaling: the part of the picture that stretches, from its top left.
    void setBackgroundSlice(const Rect& slice);
    void setBackgroundColor(Color color);
    void setSize(Size size) override;

private:
    ImageView* backgroundImage();

    ImageView* image_ = nullptr;
    ColorRect* fill_ = nullptr;
};

}  // namespace engine
