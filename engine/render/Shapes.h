#pragma once

#include <array>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

/// A node that keeps and draws lines and filled shapes, given in its own space.
class Shapes : public Node {
public:
    static Shapes* create(float lineWidth = 2);

    /// Applies to the lines added from then on.
    void setLineWidth(float width) { lineWidth_ = width; }
    void addLine(Vec2 from, Vec2 to, ColorF color);
    void addRect(const Rect& rect, ColorF color);
    void addCircle(Vec2 center, float radius, int segments, ColorF color);
    void addFilledRect(const Rect& rect, ColorF color);
    void clear() { pieces_.clear(); }
    bool isEmpty() const { return pieces_.empty(); }

protected:
    void draw(Renderer& renderer, const Transform& toScreen) override;

private:
    struct Piece {
        std::array<Vec2, 4> corners;
        Color color;
    };

    std::vector<Piece> pieces_;
    float lineWidth_ = 2;
};

}  // namespace engine
