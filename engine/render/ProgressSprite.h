#pragma once

#include "engine/render/Sprite.h"

namespace engine {

/// A sprite that shows a percentage of its picture, as a bar or as a clock's sweep. It starts at 0.
class ProgressSprite : public Sprite {
public:
    enum class Shape {
        LeftToRight,
        RightToLeft,
        TopToBottom,
        BottomToTop,
        Clockwise,  ///< From twelve o'clock.
        CounterClockwise,
    };

    static ProgressSprite* create(const std::string& name, ImageSource source, Shape shape);

    void setShape(Shape shape) { shape_ = shape; }
    Shape shape() const { return shape_; }
    /// Clamped to 0..100.
    void setPercent(float percent);
    float percent() const { return percent_; }

protected:
    void draw(Renderer& renderer, const Transform& toScreen) override;

private:
    Vertex vertexAt(Vec2 share, const Transform& toScreen) const;
    void drawBar(Renderer& renderer, const Transform& toScreen) const;
    void drawSweep(Renderer& renderer, const Transform& toScreen) const;

    Shape shape_ = Shape::LeftToRight;
    float percent_ = 0;
};

/// For a ProgressSprite; on any other node it only takes its time.
Action progressTo(float seconds, float percent);

}  // namespace engine
