#pragma once

#include "engine/widgets/Panel.h"

namespace engine {

class ScrollBar;

/// A scrolling column (or row) of items, which it lays out one after another from the top (or the left).
///
/// The items live in an inner container. In a column its y runs from (view height - content height) at
/// the top to 0 at the bottom; in a row its x runs from 0 to (view width - content width). A drag
/// scrolls, also one that began on an item, and cancels that item's click. Hiding an item does not
/// lay the list out again. It clips and takes touches from the start.
class ListView : public Panel {
public:
    enum class Direction { Vertical = 1, Horizontal = 2 };

    ListView();
    static ListView* create() { return make<ListView>(); }

    /// Whenever the inner container has moved or the items have been laid out anew.
    Callback onScroll;
    /// A click on an item, or on a widget inside it.
    std::function<void(int index)> onItemClick;

    Direction direction() const { return direction_; }
    void setDirection(Direction direction);
    /// The gap between neighbouring items.
    void setItemMargin(float margin);
    /// Whether a drag may pull the content past its ends, from where it springs back.
    void setBounce(bool bounce) { bounce_ = bounce; }
    void setScrollBarEnabled(bool enabled);
    /// Whether the bar fades while the list rests; true at first.
    void setScrollBarAutoHide(bool autoHide);
    void setScrollBarColor(Color color);
    void setSize(Size size) override;
    /// A new, empty list with the same size, place and settings; backgrounds and callbacks are not copied.
    ListView* emptyCopy() const;

    // --- Items

    const std::vector<Ptr<Node>>& items() const { return items_; }
    int itemCount() const { return static_cast<int>(items_.size()); }
    /// Null outside the list.
    Node* item(int index) const;
    void addItem(Node* item);
    /// The model that `addDefaultItem` makes items from.
    void setItemModel(std::function<Node*()> makeItem) { makeItem_ = std::move(makeItem); }
    void addDefaultItem();
    void removeItem(int index);
    void removeLastItem() { removeItem(itemCount() - 1); }
    void removeAllItems();
    /// Lays the items out again; for when one has changed its size.
    void requestLayout() { layoutStale_ = true; }

    // --- Scrolling

    Node* innerContainer();
    Size innerSize();
    Vec2 innerPosition();
    /// 0 is the top or the left end, 100 the other. `attenuated` slows down towards the end; a time of
    /// 0 jumps.
    void scrollToPercent(float percent, float seconds, bool attenuated);
    void jumpToStart() { scrollToPercent(0, 0, false); }
    void jumpToEnd() { scrollToPercent(100, 0, false); }
    /// Brings the item's point `itemAnchor` to the view's point `viewAnchor` (both as fractions), as far
    /// as the ends allow. An index outside the list does nothing.
    void scrollToItem(int index, Vec2 viewAnchor, Vec2 itemAnchor, float seconds = 1);
    void jumpToItem(int index, Vec2 viewAnchor, Vec2 itemAnchor) {
        scrollToItem(index, viewAnchor, itemAnchor, 0);
    }
    /// The points that a timed scroll has yet to cover, positive away from the start; 0 without one.
    float scrollStillToCome() const;

    void onDraw() override;

protected:
    void handleTouch(TouchPhase phase) override;

private:
    friend class Widget;

    /// Follows a touch that `source`, the list itself or a widget in it, has taken.
    void followTouch(TouchPhase phase, Widget& source);
    bool isDragging() const { return dragging_; }
    void drag(const Touch& touch);
    void release();
    void coast(float seconds);
    void reportItemClick(const Node& source);

    void layOutIfStale();
    bool isVertical() const { return direction_ == Direction::Vertical; }
    float lengthOf(Size size) const { return isVertical() ? size.height : size.width; }
    float maxOffset() const;
    float clamped(float offset) const;
    void setOffset(float offset);
    void scrollToOffset(float offset, float seconds, bool attenuated);
    void stopScrolling();

    Node* inner_ = nullptr;
    ScrollBar* bar_ = nullptr;
    std::vector<Ptr<Node>> items_;
    std::function<Node*()> makeItem_;
    Direction direction_ = Direction::Vertical;
    float margin_ = 0;
    bool bounce_ = false;
    bool layoutStale_ = true;

    /// How far the content has scrolled from its start, in points.
    float offset_ = 0;
    /// The offset at which the latest timed scroll ends.
    float glideEnd_ = 0;
    /// Points a second, in the direction of the offset.
    float speed_ = 0;
    Weak<Widget> touchSource_;
    bool dragging_ = false;
};

}  // namespace engine
