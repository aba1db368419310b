#pragma once

#include <string_view>

#include "engine/core/Geometry.h"
#include "engine/core/Object.h"

namespace engine {

class Texture;

/// Whether an image name is the path of a file or the name of a sheet's frame.
enum class ImageSource { File = 0, Frame = 1 };

/// A name with a slash is a file's.
constexpr ImageSource sourceOf(std::string_view name) {
    return name.find('/') == std::string_view::npos ? ImageSource::Frame : ImageSource::File;
}

/// A rectangle of a texture, which it keeps alive.
class SpriteFrame : public Object {
public:
    /// `rect` is in points of the texture, from its top left. An empty `size` is the rectangle's.
    SpriteFrame(Texture* texture, Rect rect, Size size = {});
    /// The whole texture.
    explicit SpriteFrame(Texture* texture);

    Texture* texture() const { return texture_; }
    Rect rect() const { return rect_; }
    /// The size at which it is shown.
    Size size() const { return size_; }

private:
    Ptr<Texture> texture_;
    Rect rect_;
    Size size_;
};

}  // namespace engine
