#pragma once

#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Object.h"
#include "engine/render/Image.h"
#include "engine/render/OpacityMap.h"

namespace engine {

/// A picture that can be drawn. It needs no drawing context until then, and outlives the loss of one.
class Texture : public Object {
public:
    enum class Filter {
        Nearest,
        Linear,  ///< The default.
        Mipmap,  ///< For pictures drawn at less than half their pixel size.
    };

    /// With the `fullPath` that it came from, the pixels are not kept in memory but read again at need.
    explicit Texture(Image image, std::string fullPath = {});
    ~Texture() override;

    /// In points.
    Size size() const { return pixelSize_ / density_; }
    Size pixelSize() const { return pixelSize_; }
    float density() const { return density_; }
    bool isOpaque() const { return opaque_; }
    /// A rectangle of points from the top left, as texture coordinates.
    Rect toUv(const Rect& points) const;

    /// A part of `uv` that is surely opaque, as texture coordinates; it may be empty.
    Rect opaqueCore(const Rect& uv) const;

    void setFilter(Filter filter);
    /// Whether the picture repeats beyond its edges, in both directions.
    void setRepeating(bool repeating);

    /// Makes it the texture of the active unit. For the renderer.
    void bind();

private:
    void upload();
    void applySampling();

    Image image_;
    std::string fullPath_;
    Size pixelSize_;
    float density_ = 1;
    bool opaque_ = false;
    /// Made along with the upload, which a run that draws nothing is spared.
    OpacityMap opacity_;
    Filter filter_ = Filter::Linear;
    bool repeating_ = false;
    bool samplingStale_ = true;
    unsigned handle_ = 0;
    int contextId_ = 0;
};

}  // namespace engine
