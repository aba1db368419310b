#pragma once

#include <optional>

#include "engine/widgets/Widget.h"

namespace engine {

class Sprite;

/// A picture as a widget. It is as large as its picture until `setSize` stretches it.
class ImageView : public Widget {
public:
    ImageView();
    static ImageView* create(const std::string& name = {}, ImageSource source = ImageSource::File);
    /// A nine-slice picture of that size; a name with a slash is a file's.
    static ImageView* createSliced(const std::string& name, const Rect& slice, Size size) {
        ImageView* view = create(name, sourceOf(name));
        view->setSlice(slice);
        view->setSize(size);
        return view;
    }

    /// An empty name changes nothing.
    void setImage(const std::string& name, ImageSource source);
    /// Nine-slice scaling: the part of the picture that stretches, from its top left.
    void setSlice(const Rect& slice);
    void setSize(Size size) override;
    Sprite* sprite() const { return sprite_; }

private:
    void fit();

    Sprite* sprite_ = nullptr;
    std::optional<Size> fixedSize_;
};

}  // namespace engine
