#pragma once

#include <vector>

#include "engine/scene/Node.h"

class Ball;

namespace engine {
class Sprite;
class TouchListener;
}  // namespace engine

/// The gutter beside the table that potted balls roll into, with simple motion of its own. Where there is no
/// room for it, it slides out of sight while nothing rolls, and a swipe brings it back.
/// Positions are points of the gutter's picture, whose children the balls become.
class Basket : public engine::Node {
public:
    enum class PlaceMode {
        Left = 0,
        Right = 1,
        Bottom = 2,  ///< Below the table; it hides behind it.
        Over = 3     ///< Over the table's lower edge; it hides downwards.
    };

    static Basket* create();
    bool init() override;
    void update(float seconds) override;

    void setPlaceMode(PlaceMode mode);
    PlaceMode getPlaceMode() const { return placeMode_; }
    engine::Vec2 convertPosToPlaceMode(PlaceMode mode, engine::Vec2 point) const;
    engine::Vec2 convertPosToBottomPlaceMode(PlaceMode mode, engine::Vec2 point) const;
    engine::Vec2 convertPos(PlaceMode from, PlaceMode to, engine::Vec2 point) const;

    /// Where the gutter stands in its parent when it is shown.
    void setDestPos(engine::Vec2 position) { destPos_ = position; }
    void setAutoDisplayEnabled(bool enabled);
    void show();
    void hide();
    bool isHidden() const { return hidden_; }
    void runAnimation();
    void stopAnimation();

    void addBall(Ball* ball);
    /// Hands the ball back to the table's ball layer; those behind it close the gap.
    void removeBall(Ball* ball);
    void removeAllBalls();

private:
    struct Entry {
        Ball* ball = nullptr;
        std::size_t heading = 0;  ///< The point of the track that it rolls to.
        bool stopped = false;
    };

    void bindTouchEvent();
    engine::Rect swipeArea() const;
    void roll(Entry& entry, const Entry* ahead, float seconds);

    engine::Sprite* rail_ = nullptr;
    std::vector<engine::Vec2> track_;
    std::vector<Entry> entries_;
    bool animating_ = false;
    bool autoDisplay_ = false;
    bool hidden_ = false;
    engine::TouchListener* listener_ = nullptr;
    PlaceMode placeMode_ = PlaceMode::Bottom;
    engine::Vec2 destPos_;
    engine::Vec2 hideDir_;
};
